// zvs_pictures.cpp: the engine's frame icon and cursors, black outlines on white with the art's accent.
#include "zvs_pictures.h"

#include "art.h"

#include <QPainter>
#include <QPainterPath>

namespace zvs_pictures {

namespace {

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the areas no shape covers would hold
    // garbage instead of being transparent.
    image.fill(Qt::transparent);
    return image;
}

// Takes the image by value and stores the point in its text metadata, so the pixels stay as drawn;
// Pencil's result, for example, carries "1,26".
QImage WithHotspot(QImage image, int x, int y) {
    image.setText(QStringLiteral("hotspot"), QStringLiteral("%1,%2").arg(x).arg(y));
    return image;
}

// Leaves its pen and brush set on the painter, and Hand relies on that for its knuckle lines.
void Outline(QPainter& p, const QPainterPath& path, const QColor& fill = Qt::white) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawPath(path);
}

QImage Icon() {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 250, 250));
    // The half-pixel origin lets the one-wide antialiased pen fill whole pixels: the left edge at
    // 3.5 covers column 3 exactly, where 3.0 would smear it over columns 2 and 3.
    p.drawRect(QRectF(3.5, 5.5, 25, 21));
    p.setBrush(QColor(60, 110, 190));
    p.drawRect(QRectF(3.5, 5.5, 25, 5));
    p.setBrush(QColor(240, 170, 60));
    p.drawRect(QRectF(7.5, 14.5, 8, 8));
    p.setBrush(QColor(90, 170, 90));
    p.drawEllipse(QRectF(18.5, 14.5, 7, 7));
    return image;
}

// The fingertip is the edge from x 6 to 9 at y 1, and All() puts the hot spot 7,1 on it, so the
// two must move together.
QPainterPath PointingHand() {
    QPainterPath hand;
    hand.moveTo(6, 1);
    hand.lineTo(9, 1);
    hand.lineTo(9, 10);
    hand.lineTo(17, 11);
    hand.lineTo(17, 21);
    hand.lineTo(14, 25);
    hand.lineTo(6, 25);
    hand.lineTo(2, 16);
    hand.lineTo(6, 15);
    hand.closeSubpath();
    return hand;
}

QImage Hand(bool closed) {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (closed) {
        QPainterPath fist;
        fist.addRoundedRect(QRectF(4.5, 8.5, 16, 14), 4, 4);
        Outline(p, fist);
        for (int x = 8; x <= 16; x += 4) {
            p.drawLine(x, 9, x, 14);
        }
    } else {
        QPainterPath palm;
        palm.addRoundedRect(QRectF(5.5, 12.5, 14, 12), 3, 3);
        for (int i = 0; i < 4; ++i) {
            // The outer fingers start 3 lower than the middle ones, at y 6.5 against 3.5. Being 11
            // tall, they end at 17.5 and 14.5, below the palm's top at 12.5, so each overlaps it.
            palm.addRoundedRect(QRectF(5.5 + i * 3.5, 3.5 + (i == 0 || i == 3 ? 3 : 0), 3, 11), 1.5, 1.5);
        }
        // Merges palm and fingers into one outline. Unmerged, the path's default odd-even rule
        // would leave the overlaps unfilled and stroke the edges inside the hand.
        Outline(p, palm.simplified());
    }
    return image;
}

QImage Pencil() {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pen;
    pen.moveTo(1, 22);
    pen.lineTo(17, 6);
    pen.lineTo(21, 10);
    pen.lineTo(5, 26);
    pen.lineTo(1, 26);
    pen.closeSubpath();
    Outline(p, pen, QColor(240, 200, 90));
    return image;
}

QImage Magnifier(bool plus) {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    // Drawn before the lens, whose white fill hides the handle's inner end: the pen's square cap
    // reaches back to about 13.9, just inside the rim at about 14.3 on the diagonal.
    p.drawLine(15, 15, 24, 24);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(5, 9, 13, 9);
    if (plus) {
        p.drawLine(9, 5, 9, 13);
    }
    return image;
}

QImage Arrow(QChar mark) {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(11, 19);
    arrow.lineTo(8, 12);
    arrow.lineTo(13, 12);
    arrow.closeSubpath();
    Outline(p, arrow);
    p.setFont(art::TextFont(12, true));
    p.setPen(Qt::black);
    // The box starts at x 14, clear of the arrow's rightmost point at 13. Drawing text needs a
    // running QGuiApplication, so All() needs one too.
    p.drawText(QRect(14, 14, 16, 16), Qt::AlignCenter, QString(mark));
    return image;
}

QImage NoEntry() {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 4.5, 22, 22));
    p.drawLine(8, 8, 23, 23);
    return image;
}

QImage Target() {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // No brush is set, and a new painter has none, so the circle stays hollow.
    p.drawEllipse(QRectF(8.5, 8.5, 14, 14));
    p.drawLine(15, 2, 15, 28);
    p.drawLine(2, 15, 28, 15);
    return image;
}

} // namespace

// Each hot spot repeats a coordinate from its drawing function, such as the lens centre 9,9, so
// changing a shape means checking its pair here.
std::vector<std::pair<QString, QImage>> All() {
    const auto file = [](const char* kind, int id) {
        return QStringLiteral("BIN/res/ZVSCORE/%1-%2.png").arg(QLatin1String(kind)).arg(id);
    };
    QImage pointing = Canvas(32);
    {
        QPainter p(&pointing);
        p.setRenderHint(QPainter::Antialiasing);
        Outline(p, PointingHand());
    }
    return {
        {file("icon", 129), Icon()},
        {file("cursor", 129), WithHotspot(pointing, 7, 1)},
        {file("cursor", 130), WithHotspot(Hand(false), 12, 12)},
        {file("cursor", 131), WithHotspot(Hand(true), 12, 12)},
        {file("cursor", 132), WithHotspot(Pencil(), 1, 26)},
        {file("cursor", 133), WithHotspot(Magnifier(true), 9, 9)},
        {file("cursor", 134), WithHotspot(Magnifier(false), 9, 9)},
        {file("cursor", 135), WithHotspot(Arrow(QLatin1Char('?')), 1, 1)},
        {file("cursor", 136), WithHotspot(NoEntry(), 15, 15)},
        {file("cursor", 137), WithHotspot(Arrow(QLatin1Char('+')), 1, 1)},
        {file("cursor", 138), WithHotspot(Target(), 15, 15)},
    };
}

std::pair<QString, QImage> QuickPicture() {
    // JPEG has no alpha channel, so the picture is opaque and filled edge to edge.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(236, 242, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 190));
    p.drawRect(0, 0, 160, 24);
    p.setBrush(QColor(240, 170, 60));
    p.drawRoundedRect(QRectF(20, 44, 52, 52), 8, 8);
    p.setBrush(QColor(90, 170, 90));
    p.drawEllipse(QRectF(90, 44, 52, 52));
    return {QStringLiteral("IMAGE/98QUICKDEF.JPG"), image};
}

std::pair<QString, QImage> BackTile() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(246, 244, 238));
    QPainter p(&image);
    // Only two diagonal quarters are painted; the fill supplies the others. The 16-pixel checks
    // therefore keep alternating across the seams when the tile repeats, and two colours fit a GIF
    // palette without loss.
    p.fillRect(0, 0, 16, 16, QColor(238, 234, 224));
    p.fillRect(16, 16, 16, 16, QColor(238, 234, 224));
    return {QStringLiteral("IMAGE/BACK/BLOGO.GIF"), image};
}

} // namespace zvs_pictures
