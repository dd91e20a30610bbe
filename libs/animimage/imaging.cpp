// imaging.cpp: picture information, whole loads and conversion over Qt's image readers, fed from
// the file's bytes (CP949 paths are not Qt file names).
#include "animimage/imaging.h"

#include "animimage/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <fstream>
#include <system_error>

namespace animimage {
namespace {

// Reads picture files through Qt's readers to describe, load, paint or convert them.
// ReadPictureInfo and LoadBitmap both fetch the file's bytes first and put a QBuffer over them,
// under the same allocation limit. ConvertToBmp builds on LoadBitmap and replaces its target only
// after the whole BMP has been written beside it.
int FormatCode(const QByteArray& format) {
    if (format == "gif") {
        return kFormatGif;
    }
    if (format == "jpeg" || format == "jpg") {
        return kFormatJpeg;
    }
    if (format == "bmp") {
        return kFormatBmp;
    }
    if (format == "png") {
        return kFormatPng;
    }
    return kFormatOther;
}

} // namespace

bool IsMultiFrameGif(const PictureInfo& info) {
    return (info.format == kFormatGif || info.format == kFormatGifAlt) && info.pages >= 2;
}

std::optional<PictureInfo> ReadPictureInfo(const std::filesystem::path& path) {
    std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    // The buffer works on the bytes held by the optional, so they must outlive both it and the
    // reader.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!reader.canRead()) {
        return std::nullopt;
    }
    // Asked of the reader without decoding; a format that cannot tell its size this way yields no
    // information.
    const QSize size = reader.size();
    if (!size.isValid()) {
        return std::nullopt;
    }
    PictureInfo info;
    info.format = FormatCode(reader.format());
    info.width = size.width();
    info.height = size.height();
    // Qt gives 0 when a format cannot count its images, so a readable picture reports at least one
    // page.
    info.pages = std::max(1, reader.imageCount());
    return info;
}

QImage LoadBitmap(const std::filesystem::path& path, int bitsPerPixel) {
    std::optional<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes || bytes->isEmpty()) {
        return {};
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMb);
    QImage picture = reader.read();
    if (picture.isNull()) {
        return {};
    }
    // Only 8 selects the colour table; any other depth, including 0, gives 32-bit pixels.
    return picture.convertToFormat(bitsPerPixel == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
}

void PaintBitmap(QPainter& painter, const QImage& picture, const QRect& source, const QRect& destination) {
    if (picture.isNull() || source.isEmpty() || destination.isEmpty()) {
        return;
    }
    painter.drawImage(destination, picture, source);
}

bool ConvertToBmp(const std::filesystem::path& source, const std::filesystem::path& target) {
    const QImage picture = LoadBitmap(source, 0);
    if (picture.isNull()) {
        return false;
    }
    // Encoded in memory first, so a failed encoding touches no file.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) {
        return false;
    }
    std::filesystem::path temporary = target;
    // Appended to the full name, as in a.bmp.part, which keeps it in the target's directory for
    // the rename.
    temporary += ".part";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bmp.constData(), bmp.size());
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace animimage
