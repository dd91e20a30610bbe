// picture_file.h: reading a picture file whole. Paths are the system's CP949 byte names, so the file is
// read by its bytes and decoded from memory rather than opened by Qt under a Unicode name.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <optional>

namespace animimage {

// The whole file; empty when it cannot be opened or read.
std::optional<QByteArray> ReadFileBytes(const std::filesystem::path& path);

// The first picture of a JPEG, GIF or BMP file (any format Qt reads); a null image when the file
// cannot be read or decoded.
QImage LoadPicture(const std::filesystem::path& path);

} // namespace animimage
