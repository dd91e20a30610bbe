// gif_info.h: what the player needs to know of a GIF file before decoding it: that it is one, its
// logical screen size and background colour, and whether it holds more than one frame.
#pragma once

#include <QByteArray>
#include <QRgb>
#include <QSize>
#include <filesystem>
#include <optional>

namespace animimage {

struct GifScreen {
    QSize size;
    // The background colour of the logical screen, when the file has a global colour table.
    std::optional<QRgb> background;
};

// The logical screen of a GIF ("GIF87a" or "GIF89a"); empty for anything else or a short header.
std::optional<GifScreen> ReadGifScreen(const QByteArray& data);

// The multi-frame test: TRUE for a readable GIF file that holds more than one frame.
bool IsMultiFramePicture(const std::filesystem::path& path);

} // namespace animimage
