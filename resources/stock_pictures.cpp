// stock_pictures.cpp: the stock module's pictures, drawn from the shared glyphs and a few shapes.
#include "stock_pictures.h"

#include "icons.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace stock_pictures {
namespace {

// Draws the stock module's toolbar strips, emblem, add and remove buttons and hand cursor. All
// pairs each output path with a function that draws on demand. Strips are built by Strip, which
// lays shared glyphs side by side on a Keyed canvas; the other pictures are painted from simple
// shapes on canvases of their own.
const QColor kKey(192, 192, 192); // the mask colour of the module's image lists

// The format has no alpha channel, so the parts meant to be see-through must carry the mask colour
// exactly.
QImage Keyed(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kKey);
    return image;
}

// A rising price line over bars on blue.
QImage Emblem() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(102, 102, 204));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 90));
    const int heights[] = {5, 8, 6, 11, 14};
    for (int i = 0; i < 5; ++i) {
        // The bars stand on y 18 and grow upwards: height 11 starts at y 7. A step of 3.4 with a
        // width of 2.4 leaves a gap of 1, and the fifth bar ends at x 18.
        painter.drawRect(QRectF(2 + i * 3.4, 18 - heights[i], 2.4, heights[i]));
    }
    painter.setPen(QPen(Qt::white, 1.6));
    painter.drawPolyline(
        QPolygonF({QPointF(2, 12), QPointF(6, 9), QPointF(10, 11), QPointF(14, 5), QPointF(18, 2)}));
    return image;
}

// An arrow down (add) or a cross (remove), raised or pressed.
QImage Button(bool cross, bool pressed) {
    QImage image(18, 18, QImage::Format_RGB32);
    image.fill(QColor(212, 208, 200));
    QPainter painter(&image);
    // Light edges at the top and left with dark ones at the bottom and right look raised; pressed
    // swaps the two colours. The edges are drawn before antialiasing is switched on, which keeps
    // them one sharp pixel wide.
    painter.setPen(pressed ? QColor(64, 64, 64) : Qt::white);
    painter.drawLine(0, 0, 17, 0);
    painter.drawLine(0, 0, 0, 17);
    painter.setPen(pressed ? Qt::white : QColor(64, 64, 64));
    painter.drawLine(17, 0, 17, 17);
    painter.drawLine(0, 17, 17, 17);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sign moves one pixel right and down with the press, so the arrow's tip goes from (9, 13)
    // to (10, 14).
    const qreal shift = pressed ? 1 : 0;
    if (cross) {
        painter.setPen(QPen(QColor(200, 30, 30), 2.2));
        painter.drawLine(QPointF(5 + shift, 5 + shift), QPointF(13 + shift, 13 + shift));
        painter.drawLine(QPointF(13 + shift, 5 + shift), QPointF(5 + shift, 13 + shift));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 90, 200));
        painter.drawPolygon(QPolygonF(
            {QPointF(4 + shift, 6 + shift), QPointF(14 + shift, 6 + shift), QPointF(9 + shift, 13 + shift)}));
    }
    return image;
}

QImage Strip(const std::vector<icons::Glyph>& glyphs, QSize cell) {
    // The width follows from the number of glyphs, so eight cells of 16 x 15 make a 128 x 15
    // strip. A glyph's place in the list is its image index.
    QImage strip = Keyed(QSize(cell.width() * static_cast<int>(glyphs.size()), cell.height()));
    QPainter painter(&strip);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        icons::DrawGlyph(painter, glyphs[i],
                         QRectF(static_cast<qreal>(i) * cell.width(), 0, cell.width(), cell.height()));
    }
    return strip;
}

// A pointing hand, its finger's tip at (5, 0).
QImage HandCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(3, 0, 4.5, 13), 2, 2);
    hand.addRoundedRect(QRectF(2, 9, 14, 11), 3, 3);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    // Finger and palm overlap between y 9 and 13; simplified merges them into one outline, so no
    // line crosses the hand where they meet.
    painter.drawPath(hand.simplified());
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    using icons::Glyph;
    // These paths have a folder of their own, so cursor-1701 here does not clash with the file of
    // the same name under RERIV.
    const QString folder = QStringLiteral("BIN/res/STOCK/");
    return {
        // auto view, code search, auto refresh, next, next list, get codes, save, close
        {folder + "bitmap-1001.png",
         [] {
             // The order must match the button order given above, because a strip holds nothing
             // but pictures in sequence.
             return Strip({Glyph::Favorite, Glyph::Search, Glyph::Refresh, Glyph::Forward, Glyph::Top,
                           Glyph::Archive, Glyph::FileView, Glyph::Disconnect},
                          {16, 15});
         }},
        {folder + "bitmap-1002.png", [] { return Emblem(); }},
        {folder + "bitmap-1003.png", [] { return Button(false, false); }},
        {folder + "bitmap-1004.png", [] { return Button(false, true); }},
        {folder + "bitmap-1005.png", [] { return Button(true, false); }},
        {folder + "bitmap-1006.png", [] { return Button(true, true); }},
        {folder + "bitmap-1007.png",
         [] {
             return Strip({Glyph::Stock}, {16, 16});
         }},
        {folder + "bitmap-1008.png",
         [] {
             return Strip({Glyph::Search}, {17, 18});
         }},
        {folder + "bitmap-1009.png",
         [] {
             QImage pressed = Strip({Glyph::Search}, {17, 18});
             // The pressed picture is the negative of bitmap 1008, so the two keep the same size
             // and shape. The background is inverted as well: grey 192 becomes 63 and is no longer
             // the mask colour.
             pressed.invertPixels();
             return pressed;
         }},
        {folder + "bitmap-1010.png",
         [] {
             // Two images in one strip, 32 x 15 in all: index 0 is the stock glyph and index 1 the
             // favourite.
             return Strip({Glyph::Stock, Glyph::Favorite}, {16, 15});
         }},
        {folder + "cursor-1701.png", [] { return HandCursor(); }},
    };
}

} // namespace stock_pictures
