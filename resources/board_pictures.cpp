// board_pictures.cpp: simple line drawings for the board's list tool bar (board_pictures.h).
#include "board_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace board_pictures {
namespace {

constexpr int kCell = 16;
constexpr int kCells = 9;

void Cell(QPainter& p, int index) {
    const QColor ink(40, 40, 40);
    const QColor blue(30, 90, 170);
    p.setPen(QPen(ink, 1.2));
    switch (index) {
    case 0: // view: a page with lines
        p.drawRect(3, 2, 10, 12);
        for (int y = 5; y <= 11; y += 3) {
            p.drawLine(5, y, 11, y);
        }
        break;
    case 1: // write: a pen over a line
        p.drawLine(3, 13, 12, 4);
        p.drawLine(12, 4, 13, 5);
        p.drawLine(2, 14, 14, 14);
        break;
    case 2: // search: a magnifier
        p.drawEllipse(QPoint(7, 7), 4, 4);
        p.setPen(QPen(ink, 2));
        p.drawLine(10, 10, 14, 14);
        break;
    case 3: // delete
        p.setPen(QPen(QColor(190, 40, 30), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case 4: { // go: an arrow to a number
        QPainterPath path;
        path.moveTo(3, 5);
        path.lineTo(9, 5);
        path.lineTo(9, 2);
        path.lineTo(14, 8);
        path.lineTo(9, 14);
        path.lineTo(9, 11);
        path.lineTo(3, 11);
        path.closeSubpath();
        p.fillPath(path, blue);
        break;
    }
    case 5: // first page: a bar and an arrow up
        p.drawLine(3, 3, 13, 3);
        p.drawLine(8, 5, 8, 14);
        p.drawLine(4, 9, 8, 5);
        p.drawLine(12, 9, 8, 5);
        break;
    case 6: // next page: an arrow down
        p.drawLine(8, 2, 8, 12);
        p.drawLine(4, 8, 8, 12);
        p.drawLine(12, 8, 8, 12);
        p.drawLine(3, 14, 13, 14);
        break;
    case 7: // capture: a disk
        p.drawRect(2, 2, 12, 12);
        p.drawRect(5, 2, 6, 4);
        p.drawRect(4, 9, 8, 5);
        break;
    case 8: // close: a door
        p.drawRect(4, 2, 8, 12);
        p.drawEllipse(QPoint(10, 8), 1, 1);
        break;
    default:
        break;
    }
}

} // namespace

QImage ListToolbarStrip() {
    QImage strip(kCell * kCells, kCell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kCells; ++i) {
        painter.save();
        painter.translate(i * kCell, 0);
        Cell(painter, i);
        painter.restore();
    }
    return strip;
}

} // namespace board_pictures
