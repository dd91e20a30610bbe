// term_pictures.cpp: the terminal's tool-bar images, drawn with simple strokes (term_pictures.h).
#include "term_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <vector>

namespace pictures {
namespace {

// Paints a strip of equal cells side by side, one for each entry in the list that Drawings holds.
// TermToolBarStrip moves the origin to each cell in turn and clips to it, so a drawing works in
// local coordinates and knows nothing of its neighbours. The position in the list is the position
// in the strip, so inserting or reordering entries changes which image a button shows. Page and
// Arrow are shapes the entries share.
constexpr int kWidth = 16;
constexpr int kHeight = 15;

// Callers pass corners at half pixels, such as 1.5, so that the antialiased one-pixel outline
// covers whole pixels instead of blurring over two.
void Page(QPainter& p, QRectF r, QColor fill) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawRect(r);
}

// The down arrow is the up arrow mirrored about y = 7: each y becomes 14 - y, so the tip at 1
// moves to 13.
void Arrow(QPainter& p, bool up, QColor color) {
    QPainterPath path;
    if (up) {
        path.moveTo(8, 1);
        path.lineTo(14, 7);
        path.lineTo(10, 7);
        path.lineTo(10, 13);
        path.lineTo(6, 13);
        path.lineTo(6, 7);
        path.lineTo(2, 7);
    } else {
        path.moveTo(8, 13);
        path.lineTo(14, 7);
        path.lineTo(10, 7);
        path.lineTo(10, 1);
        path.lineTo(6, 1);
        path.lineTo(6, 7);
        path.lineTo(2, 7);
    }
    path.closeSubpath();
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawPath(path);
}

const std::vector<std::function<void(QPainter&)>>& Drawings() {
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const std::vector<std::function<void(QPainter&)>> drawings = {
        [](QPainter& p) { Arrow(p, true, QColor(40, 150, 60)); },  // send
        [](QPainter& p) { Arrow(p, false, QColor(40, 90, 200)); }, // receive
        [](QPainter& p) {                                          // chat bar: a speech bubble
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(255, 240, 150));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 9), 3, 3);
            p.drawLine(QPointF(4, 10.5), QPointF(3, 14));
            p.drawLine(QPointF(3, 14), QPointF(7.5, 10.5));
        },
        [](QPainter& p) { // copy: two pages
            Page(p, QRectF(1.5, 1.5, 8, 9), Qt::white);
            Page(p, QRectF(6.5, 4.5, 8, 9), Qt::white);
        },
        [](QPainter& p) { // paste: a clipboard with a page
            Page(p, QRectF(2.5, 2.5, 10, 11), QColor(190, 140, 80));
            Page(p, QRectF(5.5, 5.5, 8, 8), Qt::white);
            p.fillRect(QRectF(5, 1, 5, 3), QColor(120, 120, 120));
        },
        [](QPainter& p) { // paste from file: a page with text lines
            Page(p, QRectF(3.5, 1.5, 9, 12), Qt::white);
            p.setPen(QColor(40, 90, 200));
            for (int y = 4; y <= 11; y += 2) {
                p.drawLine(5, y, 11, y);
            }
        },
        [](QPainter& p) { // macro bar: keys
            for (int i = 0; i < 3; ++i) {
                Page(p, QRectF(0.5 + i * 5, 5.5, 4, 4), QColor(220, 220, 220));
            }
        },
        [](QPainter& p) { // settings: a gear
            p.setPen(QPen(QColor(70, 70, 70), 2));
            // Four strokes through the centre, at 0, 45, 90 and 135 degrees, give eight teeth.
            // Without the save and restore the turns would add up to 0, 45, 135 and 270.
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.translate(8, 7.5);
                p.rotate(45.0 * i);
                p.drawLine(QPointF(-7, 0), QPointF(7, 0));
                p.restore();
            }
            p.setBrush(QColor(170, 170, 170));
            p.drawEllipse(QPointF(8, 7.5), 4.2, 4.2);
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor(70, 70, 70), 1));
            p.drawEllipse(QPointF(8, 7.5), 1.6, 1.6);
        },
        [](QPainter& p) { // capture: a disk
            Page(p, QRectF(1.5, 1.5, 12, 12), QColor(60, 80, 160));
            p.fillRect(QRectF(4, 2, 7, 4), Qt::white);
            p.fillRect(QRectF(4, 9, 7, 4), QColor(200, 200, 200));
        },
        [](QPainter& p) { // close: a red cross
            p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 2.5), QPointF(13, 12.5));
            p.drawLine(QPointF(13, 2.5), QPointF(3, 12.5));
        },
    };
    return drawings;
}

} // namespace

QImage TermToolBarStrip() {
    const auto& drawings = Drawings();
    QImage strip(kWidth * static_cast<int>(drawings.size()), kHeight, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        painter.save();
        painter.translate(static_cast<qreal>(i) * kWidth, 0);
        // Set after the translation, so the clip is in cell coordinates. It keeps wide strokes out
        // of the next cell, and restore drops both before the next drawing.
        painter.setClipRect(0, 0, kWidth, kHeight);
        drawings[i](painter);
        painter.restore();
    }
    return strip;
}

} // namespace pictures
