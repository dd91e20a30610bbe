// image_magick.h: picture fixtures made at test time by ImageMagick's convert (Debian imagemagick),
// and its decode of a picture as the reference that a decoder's pixels are compared with.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

namespace lumo::test {

// Runs convert with the arguments; the error text when it fails, else empty.
inline std::string RunConvert(const QStringList& arguments) {
    QProcess convert;
    convert.start("convert", arguments);
    if (!convert.waitForFinished(60000)) {
        return "convert did not finish";
    }
    if (convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0) {
        return "convert failed: " + convert.readAllStandardError().toStdString();
    }
    return {};
}

inline QString MagickPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// ImageMagick's decode of the file's first picture, as 8-bit RGB; a null image when it fails.
inline QImage MagickDecode(const std::filesystem::path& file, int width, int height) {
    QProcess convert;
    convert.start("convert", {MagickPath(file) + "[0]", "-depth", "8", "rgb:-"});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0) {
        return {};
    }
    const QByteArray rgb = convert.readAllStandardOutput();
    if (rgb.size() != static_cast<qsizetype>(width) * height * 3) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 3) {
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    }
    return image;
}

// The largest difference of one colour channel between two pictures of one size; -1 when the sizes
// differ.
inline int MaxChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

// A picture with colour gradients and noise, so that compressed forms of it are many kilobytes.
inline QImage NoisyPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            image.setPixel(x, y, qRgb((y * 255) / height, (x * 255) / width, (noise >> 16) & 0xFF));
        }
    }
    return image;
}

} // namespace lumo::test
