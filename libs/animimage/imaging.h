// imaging.h: the still-picture operations that the start page, mail, chat and the list controls use
// beside progressive and animated loading: a file's information (format code, pages, size) read
// without decoding its pixels, a whole load at a colour depth, a scaled paint and the conversion of
// a picture into a BMP file. Every decode keeps to one allocation limit, so a header that claims a
// huge picture fails instead of exhausting memory.
#pragma once

#include <QImage>
#include <QRect>
#include <filesystem>
#include <optional>

class QPainter;

namespace animimage {

// Format codes of the file information. GIF files read as kFormatGif; kFormatGifAlt is the second
// code callers accept as GIF (both mark a multi-frame picture when it has two pages or more).
constexpr int kFormatGif = 2;
constexpr int kFormatGifAlt = 59;
constexpr int kFormatBmp = 6;
constexpr int kFormatJpeg = 10;
constexpr int kFormatPng = 75;
constexpr int kFormatOther = 1;

// The largest picture decoded, in megabytes of pixel data.
constexpr int kAllocationLimitMb = 64;

struct PictureInfo {
    int format = 0;
    int pages = 0;
    int width = 0;
    int height = 0;
};

bool IsMultiFrameGif(const PictureInfo& info);

// The file's information; none when it is no picture that can be read.
std::optional<PictureInfo> ReadPictureInfo(const std::filesystem::path& path);

// The first picture of the file, at 8 bits per pixel (a colour table) or, for 0, at the screen's
// depth; a null image when the file does not load or is over the allocation limit.
QImage LoadBitmap(const std::filesystem::path& path, int bitsPerPixel);

// Paints the source rectangle of the picture scaled into the destination.
void PaintBitmap(QPainter& painter, const QImage& picture, const QRect& source, const QRect& destination);

// Writes the file's first picture to target as a BMP file; FALSE when it does not load or the target
// cannot be written (the target is then left as it was).
bool ConvertToBmp(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace animimage
