// skin.cpp: drawing the skin's bodies, buttons, button strips, information marks and spare tiles.
// Bodies are shaped by the control's outlines; outside them lies palette entry 0 (black), the
// colour the player keys out.
#include "skin.h"

#include "art.h"

#include <QPolygon>
#include <algorithm>

namespace pictures {
namespace {

// Draws one skin bitmap from its description. SkinBitmap starts with a canvas made with palette
// entry 0 and chooses the drawing by kind; plain buttons and strip cells share DrawButtonFace, and
// bodies go to DrawBody. Base colours are looked up through Entry, mostly by way of the ramp
// helpers. A kind that the switch does not list leaves the canvas as it was made.
constexpr int kWhite = skin::kPaletteEntries - 1;

QColor Entry(int index) {
    const auto rgb = skin::PaletteEntry(index);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Ramps of the palette: blues from 1, greys from 59, ambers from 117, greens from 175; 0-57 light.
QColor Blue(int shade) {
    // The shade is not checked: 58 would already land on entry 59, the first grey.
    return Entry(1 + shade);
}
QColor Grey(int shade) {
    return Entry(59 + shade);
}
QColor Amber(int shade) {
    return Entry(117 + shade);
}

void DrawBody(QPainter& painter, const skin::Bitmap& bitmap) {
    // State 0 takes outline 0 and every other state outline 1. The windows below sit at fixed
    // pixel positions and do not follow the bitmap's size, so they must be changed together with
    // the outlines.
    const auto outline = skin::BodyOutline(bitmap.state == 0 ? 0 : 1);
    QPolygon shape;
    for (const auto& [x, y] : outline) {
        shape << QPoint(x, y);
    }
    QLinearGradient face(0, 0, 0, bitmap.height);
    face.setColorAt(0, Blue(40));
    face.setColorAt(1, Blue(12));
    painter.setPen(QPen(Blue(4), 1));
    painter.setBrush(face);
    painter.drawPolygon(shape);
    painter.setPen(Qt::NoPen);
    if (bitmap.state == 0) {
        painter.setBrush(Entry(0));
        painter.drawRoundedRect(QRect(23, 28, 150, 100), 4, 4); // the screen
        painter.setBrush(Grey(8));
        painter.drawRoundedRect(QRect(16, 168, 170, 63), 3, 3); // the status window
        painter.setBrush(Grey(14));
        painter.drawRect(QRect(15, 234, 147, 14)); // the navigation window
    } else {
        painter.setBrush(Grey(8));
        painter.drawRoundedRect(QRect(9, 8, 100, 50), 3, 3);
    }
}

void DrawButtonFace(QPainter& painter, const QRect& cell, int state) {
    const QColor faces[] = {Blue(50), Blue(30), Blue(55), Grey(40)};
    // The clamp keeps an unexpected state from reading outside the four faces.
    const QColor face = faces[std::clamp(state, 0, 3)];
    painter.setPen(QPen(state == 2 ? Amber(50) : Blue(6), 1));
    painter.setBrush(face);
    // The half-pixel inset keeps the 1-pixel outline wholly inside the cell, so neighbours in a
    // strip do not paint over each other.
    painter.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state == 3 ? Grey(20) : Entry(kWhite));
    // The mark is a third of the shorter side, so a 24 x 18 cell gives 6 and a radius of 3. The
    // minimum of 2 keeps the radius at 1 or more.
    const int side = std::max(2, std::min(cell.width(), cell.height()) / 3);
    const QPoint centre = cell.center() + (state == 1 ? QPoint(1, 1) : QPoint());
    painter.drawEllipse(centre, side / 2, side / 2);
}

} // namespace

QImage SkinBitmap(const skin::Bitmap& bitmap) {
    QImage image = art::NewImage(bitmap.width, bitmap.height, Entry(0));
    QPainter painter(&image);
    art::Prepare(painter);
    switch (bitmap.kind) {
    case skin::kBody:
        DrawBody(painter, bitmap);
        break;
    case skin::kButton:
        DrawButtonFace(painter, image.rect(), bitmap.state);
        break;
    case skin::kStrip: {
        // Cells are taken as roughly square: 110 x 20 gives 5 cells, each 22 wide. The inner max
        // avoids dividing by zero, the outer one gives a strip narrower than its height one cell.
        const int cells = std::max(1, bitmap.width / std::max(1, bitmap.height));
        const int width = bitmap.width / cells;
        for (int i = 0; i < cells; ++i) {
            DrawButtonFace(painter, QRect(i * width, 0, width, bitmap.height), bitmap.state);
        }
        break;
    }
    case skin::kInfo:
        painter.setPen(Qt::NoPen);
        painter.setBrush(bitmap.state == 0 ? Amber(52) : Grey(24));
        painter.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 2, 2);
        break;
    case skin::kSpare:
        painter.setPen(Qt::NoPen);
        // The remainder keeps the shade between 20 and 49, inside the blue ramp; id 65 gives shade
        // 25.
        painter.setBrush(Blue(20 + bitmap.id % 30));
        painter.drawRect(QRect(2, 2, bitmap.width - 4, bitmap.height - 4));
        break;
    }
    return image;
}

} // namespace pictures
