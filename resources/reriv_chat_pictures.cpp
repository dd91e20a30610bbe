// reriv_chat_pictures.cpp: drawing the Go lobby's chat and tool bar pictures.
#include "reriv_chat_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace reriv_chat_pictures {

namespace {

constexpr int kCell = 16;
const QColor kMask(192, 192, 192);
const QColor kInk(40, 40, 40);

void Stone(QPainter& p, QPointF centre, double r, bool black) {
    p.setPen(QPen(black ? Qt::black : QColor(110, 110, 110), 1));
    p.setBrush(black ? QColor(20, 20, 20) : Qt::white);
    p.drawEllipse(centre, r, r);
}

void Magnifier(QPainter& p, int x) {
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(x + 6.5, 6.5), 4, 4);
    p.drawLine(QPointF(x + 9.5, 9.5), QPointF(x + 14, 14));
}

// The twelve 16 x 16 button images in command order: records, game request, join, invite, find
// room, rooms, next range, commands, search, settings, help and exit.
QImage ToolbarButtons() {
    QImage image(12 * kCell, kCell, QImage::Format_RGB32);
    image.fill(kMask);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 0 records: a sheet with a stone.
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    Stone(p, QPointF(8, 8), 3, true);
    // 1 game request: a black and a white stone.
    Stone(p, QPointF(kCell + 5.5, 8), 4, true);
    Stone(p, QPointF(kCell + 10.5, 8), 4, false);
    // 2 join: an arrow into a door.
    int x = 2 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 110, 50));
    p.drawRect(QRectF(x + 8.5, 1.5, 6, 13));
    p.setPen(QPen(QColor(0, 120, 0), 2));
    p.drawLine(QPointF(x + 1, 8), QPointF(x + 8, 8));
    p.drawLine(QPointF(x + 5, 5), QPointF(x + 8, 8));
    p.drawLine(QPointF(x + 5, 11), QPointF(x + 8, 8));
    // 3 invite: an envelope.
    x = 3 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(255, 250, 210));
    p.drawRect(QRectF(x + 1.5, 3.5, 13, 9));
    p.drawLine(QPointF(x + 1.5, 3.5), QPointF(x + 8, 9));
    p.drawLine(QPointF(x + 14.5, 3.5), QPointF(x + 8, 9));
    // 4 find room: a magnifier.
    Magnifier(p, 4 * kCell);
    // 5 rooms: a small board.
    x = 5 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(222, 178, 104));
    p.drawRect(QRectF(x + 1.5, 1.5, 13, 13));
    for (int at = 5; at < 14; at += 4) {
        p.drawLine(QPointF(x + 1.5, at + 0.5), QPointF(x + 14.5, at + 0.5));
        p.drawLine(QPointF(x + at + 0.5, 1.5), QPointF(x + at + 0.5, 14.5));
    }
    // 6 next range: a double arrow.
    x = 6 * kCell;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 180));
    p.drawPolygon(QPolygonF({QPointF(x + 2, 3), QPointF(x + 8, 8), QPointF(x + 2, 13)}));
    p.drawPolygon(QPolygonF({QPointF(x + 8, 3), QPointF(x + 14, 8), QPointF(x + 8, 13)}));
    // 7 commands: a slash on a key.
    x = 7 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(x + 1.5, 1.5, 13, 13), 2, 2);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(x + 10, 3.5), QPointF(x + 6, 12.5));
    // 8 search: a magnifier over a sheet.
    x = 8 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 1.5, 1.5, 9, 12));
    Magnifier(p, x + 2);
    // 9 settings: a gear.
    x = 9 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(150, 150, 160));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(x + 8, 8);
        p.rotate(i * 45.0);
        p.drawRect(QRectF(-1.5, -7, 3, 3));
        p.restore();
    }
    p.drawEllipse(QPointF(x + 8, 8), 5, 5);
    p.setBrush(kMask);
    p.drawEllipse(QPointF(x + 8, 8), 2, 2);
    // 10 help: a question mark in a circle.
    x = 10 * kCell;
    p.setPen(QPen(QColor(0, 70, 160), 1));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(x + 8, 8), 6.5, 6.5);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(x, 0, kCell, kCell), Qt::AlignCenter, QStringLiteral("?"));
    // 11 exit: a door with a cross.
    x = 11 * kCell;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 110, 50));
    p.drawRect(QRectF(x + 3.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(QPointF(x + 5, 5), QPointF(x + 11, 11));
    p.drawLine(QPointF(x + 11, 5), QPointF(x + 5, 11));
    return image;
}

// 20 x 20 button faces on the button colour.
QImage Face(const std::function<void(QPainter&)>& draw) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(212, 208, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// A member's picture frame with a head; hidden pictures are crossed out.
QImage Pictures(bool shown) {
    return Face([shown](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 2.5, 13, 15));
        p.setBrush(QColor(255, 210, 150));
        p.drawEllipse(QPointF(10, 8), 3, 3);
        p.drawChord(QRectF(5, 11, 10, 10), 0, 180 * 16);
        if (!shown) {
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(QPointF(3, 3), QPointF(17, 17));
        }
    });
}

// A note with lines and a pencil; pressed, it sits one pixel lower.
QImage Phrases(bool down) {
    return Face([down](QPainter& p) {
        const double d = down ? 1 : 0;
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(255, 250, 200));
        p.drawRect(QRectF(2.5 + d, 2.5 + d, 12, 15));
        for (int y = 6; y < 16; y += 3) {
            p.drawLine(QPointF(4.5 + d, y + 0.5 + d), QPointF(12.5 + d, y + 0.5 + d));
        }
        p.setPen(QPen(QColor(200, 120, 0), 2));
        p.drawLine(QPointF(17 + d, 4 + d), QPointF(10 + d, 15 + d));
    });
}

// A down arrow to a bar (the output follows new lines), or a padlock (scroll lock on).
QImage Scrolling(bool locked) {
    return Face([locked](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        if (locked) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(90, 90, 90), 2));
            p.drawArc(QRectF(6, 2, 8, 10), 0, 180 * 16);
            p.setPen(QPen(QColor(120, 80, 0), 1));
            p.setBrush(QColor(230, 180, 40));
            p.drawRect(QRectF(4.5, 8.5, 11, 9));
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 120, 0));
        p.drawRect(QRectF(8, 2, 4, 8));
        p.drawPolygon(QPolygonF({QPointF(4, 10), QPointF(16, 10), QPointF(10, 16)}));
        p.setBrush(kInk);
        p.drawRect(QRectF(3, 17, 14, 2));
    });
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    return {
        {QStringLiteral("BIN/res/RERIV/bitmap-1051.png"), ToolbarButtons},
        {QStringLiteral("BIN/res/RERIV/bitmap-1055.png"), [] { return Pictures(true); }},
        {QStringLiteral("BIN/res/RERIV/bitmap-1056.png"), [] { return Pictures(false); }},
        {QStringLiteral("BIN/res/RERIV/bitmap-1058.png"), [] { return Phrases(false); }},
        {QStringLiteral("BIN/res/RERIV/bitmap-1059.png"), [] { return Phrases(true); }},
        {QStringLiteral("BIN/res/RERIV/bitmap-1005.png"), [] { return Scrolling(false); }},
        {QStringLiteral("BIN/res/RERIV/bitmap-1006.png"), [] { return Scrolling(true); }},
    };
}

} // namespace reriv_chat_pictures
