// picture_packets.h: the host's side of a picture transfer for the terminal's tests: packets with
// their checksum and escapes, a whole picture as packets, and a JPEG made at test time.
#pragma once

#include "controls/term/core/tests/picture_packet_bytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <deque>
#include <string>

namespace term::test {

inline QImage TestPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 60, 200));
    gradient.setColorAt(1, QColor(240, 200, 40));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(QPoint(width / 2, height / 2), width / 4, height / 4);
    return image;
}

inline std::string Jpeg(const QImage& image, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

// The picture as the host sends it: header, data in packets of at most 1,024 bytes, end.
inline std::deque<std::string> PicturePackets(const std::string& header, const std::string& jpeg) {
    std::deque<std::string> packets{Packet('A', header)};
    for (std::size_t at = 0; at < jpeg.size(); at += 1024) {
        packets.push_back(Packet('D', jpeg.substr(at, 1024)));
    }
    packets.push_back(Packet('Z', ""));
    return packets;
}

} // namespace term::test
