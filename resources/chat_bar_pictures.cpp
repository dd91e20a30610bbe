// chat_bar_pictures.cpp: drawing the quick-phrase bar's buttons and the club-user icons.
#include "chat_bar_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace chat_bar_pictures {
namespace {

// A raised (or pressed) grey button face of the bar's 22 x 16 unit buttons.
QImage ButtonFace(bool pressed) {
    QImage image(30, 24, QImage::Format_ARGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setPen(pressed ? QColor(128, 128, 128) : Qt::white);
    painter.drawLine(0, 0, 29, 0);
    painter.drawLine(0, 0, 0, 23);
    painter.setPen(pressed ? Qt::white : QColor(64, 64, 64));
    painter.drawLine(29, 0, 29, 23);
    painter.drawLine(0, 23, 29, 23);
    return image;
}

// A note with lines and a pencil: registering phrases.
QImage Register(bool pressed) {
    QImage image = ButtonFace(pressed);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int d = pressed ? 1 : 0;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 223));
    painter.drawRect(QRectF(6.5 + d, 4.5 + d, 13, 15));
    for (int y = 8; y <= 16; y += 4) {
        painter.drawLine(9 + d, y + d, 17 + d, y + d);
    }
    painter.setPen(QPen(QColor(200, 60, 40), 2));
    painter.drawLine(17 + d, 18 + d, 25 + d, 8 + d);
    return image;
}

// Two pages with an arrow (free) or a bar across (held).
QImage Scroll(bool held) {
    QImage image = ButtonFace(held);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 3.5, 13, 17));
    painter.setPen(QPen(held ? QColor(200, 40, 40) : QColor(40, 110, 200), 2));
    if (held) {
        painter.drawLine(6, 12, 24, 12);
    } else {
        painter.drawLine(15, 6, 15, 17);
        painter.drawLine(11, 13, 15, 17);
        painter.drawLine(19, 13, 15, 17);
    }
    return image;
}

// Two 16-pixel people on blue: green (invitations allowed) and red with a bar (refused).
QImage ClubIcons() {
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        const QColor colour = i == 0 ? QColor(60, 170, 80) : QColor(200, 60, 60);
        painter.setPen(QPen(colour.darker(160), 1));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(i * 16 + 5.5, 1.5, 5, 5));
        QPainterPath body;
        body.addRoundedRect(QRectF(i * 16 + 3.5, 7.5, 9, 7), 3, 3);
        painter.drawPath(body);
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(18, 14, 30, 2);
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    const auto file = [](int id) { return QStringLiteral("BIN/res/CHAT/bitmap-%1.png").arg(id); };
    return {
        {file(1009), ClubIcons},
        {file(1019), [] { return Register(false); }},
        {file(1020), [] { return Register(true); }},
        {file(1021), [] { return Scroll(false); }},
        {file(1022), [] { return Scroll(true); }},
    };
}

} // namespace chat_bar_pictures
