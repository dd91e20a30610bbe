// picture_file.cpp: whole-file reads and decoding from memory.
#include "animimage/picture_file.h"

#include <fstream>
#include <iterator>

namespace animimage {

// Reads a file's bytes whole and lets Qt decode them from memory; an empty file yields an empty
// array, whereas one that fails to open or read yields no value.
std::optional<QByteArray> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QImage LoadPicture(const std::filesystem::path& path) {
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    // The format is recognised from the content, not the file name.
    return bytes ? QImage::fromData(*bytes) : QImage();
}

} // namespace animimage
