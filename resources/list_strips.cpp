// list_strips.cpp: simple line drawings for the list controls' tool bar and row images, one 16 x 16
// cell each, in the order of the text tool bar's buttons: previous, next, next picture, fax, write,
// agree, disagree, reply, forward, archive view, FTP, download, delete, order, move, capture, save
// picture, close.
#include "list_strips.h"

#include <QPainter>
#include <QPainterPath>

namespace list_strips {
namespace {

constexpr int kCell = 16;

void Arrow(QPainter& p, bool right) {
    QPainterPath path;
    path.moveTo(right ? 4 : 12, 3);
    path.lineTo(right ? 12 : 4, 8);
    path.lineTo(right ? 4 : 12, 13);
    path.closeSubpath();
    p.fillPath(path, QColor(30, 90, 170));
}

} // namespace

void DrawTextToolbarCell(QPainter& p, int index) {
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.2));
    switch (index) {
    case 0:
        Arrow(p, false);
        break;
    case 1:
        Arrow(p, true);
        break;
    case 2: // next picture: a frame with a small arrow
        p.drawRect(2, 3, 9, 9);
        p.drawLine(4, 10, 7, 6);
        p.drawLine(7, 6, 9, 10);
        p.drawLine(12, 6, 14, 8);
        p.drawLine(14, 8, 12, 10);
        break;
    case 3: // fax
        p.drawRect(3, 7, 10, 6);
        p.drawRect(5, 2, 6, 5);
        break;
    case 4: // write: a pen over a line
        p.drawLine(3, 13, 12, 4);
        p.drawLine(12, 4, 13, 5);
        p.drawLine(2, 14, 14, 14);
        break;
    case 5: // agree
        p.setPen(QPen(QColor(20, 130, 40), 2));
        p.drawLine(8, 3, 8, 13);
        p.drawLine(3, 8, 13, 8);
        break;
    case 6: // disagree
        p.setPen(QPen(QColor(190, 40, 30), 2));
        p.drawLine(3, 8, 13, 8);
        break;
    case 7: // reply: an envelope with a back arrow
    case 8: // forward: an envelope with an arrow on
        p.drawRect(2, 5, 12, 8);
        p.drawLine(2, 5, 8, 10);
        p.drawLine(8, 10, 14, 5);
        p.drawLine(index == 7 ? 1 : 11, 2, index == 7 ? 5 : 15, 2);
        break;
    case 9: // archive view: a box with a band
        p.drawRect(3, 3, 10, 10);
        p.drawLine(8, 3, 8, 13);
        break;
    case 10: // FTP: a folder
        p.drawRect(2, 5, 12, 8);
        p.drawLine(2, 5, 5, 3);
        p.drawLine(5, 3, 8, 5);
        break;
    case 11: // download: an arrow down onto a tray
        p.drawLine(8, 2, 8, 11);
        p.drawLine(4, 7, 8, 11);
        p.drawLine(12, 7, 8, 11);
        p.drawLine(2, 14, 14, 14);
        break;
    case 12: // delete
    case 17: // close
        p.setPen(QPen(index == 12 ? QColor(190, 40, 30) : ink, 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case 13: // order: a cart
        p.drawLine(1, 3, 4, 3);
        p.drawLine(4, 3, 6, 10);
        p.drawLine(6, 10, 13, 10);
        p.drawLine(13, 10, 14, 5);
        p.drawLine(14, 5, 5, 5);
        p.drawEllipse(QPoint(7, 13), 1, 1);
        p.drawEllipse(QPoint(12, 13), 1, 1);
        break;
    case 14: // move: a bent arrow
        p.drawLine(3, 12, 3, 6);
        p.drawLine(3, 6, 12, 6);
        p.drawLine(9, 3, 12, 6);
        p.drawLine(9, 9, 12, 6);
        break;
    case 15: // capture: a disk
        p.drawRect(2, 2, 12, 12);
        p.drawRect(5, 2, 6, 4);
        p.drawRect(4, 9, 8, 5);
        break;
    case 16: // save picture: a frame with a mountain
        p.drawRect(2, 3, 12, 10);
        p.drawLine(3, 12, 7, 7);
        p.drawLine(7, 7, 10, 10);
        p.drawLine(10, 10, 13, 7);
        break;
    default:
        break;
    }
}

QImage TextToolbarStrip() {
    constexpr int kCells = 18;
    QImage strip(kCell * kCells, kCell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kCells; ++i) {
        painter.save();
        painter.translate(i * kCell, 0);
        DrawTextToolbarCell(painter, i);
        painter.restore();
    }
    return strip;
}

QImage RowImages() {
    // White is the list's mask colour: an unread row shows nothing.
    QImage strip(2 * kCell, kCell, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 120, 60), 2));
    painter.drawLine(3, 8, 6, 12);
    painter.drawLine(6, 12, 13, 4);
    return strip;
}

} // namespace list_strips
