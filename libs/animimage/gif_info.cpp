// gif_info.cpp: the GIF header and logical screen descriptor, and the frame count through Qt's reader.
#include "animimage/gif_info.h"

#include "animimage/picture_file.h"

#include <QBuffer>
#include <QImageReader>

namespace animimage {

namespace {

// Reads the fixed start of a GIF by byte offset and leaves counting frames to Qt; ReadGifScreen
// also serves as the signature test before Qt is asked.
constexpr int kHeaderSize = 6;
constexpr int kScreenSize = 7;

int Byte(const QByteArray& data, int at) {
    return static_cast<unsigned char>(data[at]);
}

} // namespace

std::optional<GifScreen> ReadGifScreen(const QByteArray& data) {
    if (data.size() < kHeaderSize + kScreenSize ||
        (!data.startsWith("GIF87a") && !data.startsWith("GIF89a"))) {
        return std::nullopt;
    }
    GifScreen screen;
    // Sizes are stored low byte first: 0x40 0x01 is 320.
    screen.size = QSize(Byte(data, 6) | Byte(data, 7) << 8, Byte(data, 8) | Byte(data, 9) << 8);
    const int flags = Byte(data, 10);
    const int backgroundIndex = Byte(data, 11);
    const bool hasGlobalTable = (flags & 0x80) != 0;
    // The low three bits give the table size: 7 means 2 << 7 = 256 entries.
    const int tableEntries = 2 << (flags & 7);
    const int entry = kHeaderSize + kScreenSize + 3 * backgroundIndex;
    // An index outside the table, or a table cut short by the end of the data, leaves the
    // background unset.
    if (hasGlobalTable && backgroundIndex < tableEntries && entry + 3 <= data.size()) {
        screen.background = qRgb(Byte(data, entry), Byte(data, entry + 1), Byte(data, entry + 2));
    }
    return screen;
}

bool IsMultiFramePicture(const std::filesystem::path& path) {
    std::optional<QByteArray> data = ReadFileBytes(path);
    if (!data || !ReadGifScreen(*data)) {
        return false;
    }
    QBuffer buffer(&*data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    return reader.imageCount() > 1;
}

} // namespace animimage
