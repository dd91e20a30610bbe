// notice_pictures.cpp: simple drawings for the start page and the file room (notice_pictures.h).
#include "notice_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace notice_pictures {
namespace {

// Paints small raster pictures in code and lists them in two tables, one of single pictures and
// one of frame sequences, each entry tied to its output path. The entries hold functions, so
// nothing is painted until a caller runs one. Each run paints on new images, so the runs share
// only the constant colours and can come in any order. The titles, mail icons and close picture
// start from an opaque image, while the tool-bar strips start transparent and are filled cell by
// cell by PdsCell.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 170);
const QColor kOrange(240, 140, 30);

// A new QImage holds undefined pixels, so the fill must come before any painting. RGB32 carries no
// transparency, so every picture begun here is opaque.
QImage Blank(int width, int height, QColor fill = Qt::white) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The first title: a word mark on a gradient with a spark that moves along it.
std::vector<QImage> Title1Frames() {
    std::vector<QImage> frames;
    // Each step repaints the whole picture on a new image, so the spark leaves no trail.
    for (int step = 0; step < 6; ++step) {
        QImage image = Blank(190, 58);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 190, 58);
        gradient.setColorAt(0, QColor(40, 110, 200));
        gradient.setColorAt(1, QColor(120, 190, 250));
        p.fillRect(image.rect(), gradient);
        QFont font("Sans", 20, QFont::Bold);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 4, 190, 40), Qt::AlignCenter, QStringLiteral("Veskaro"));
        p.setBrush(QColor(255, 240, 120));
        p.setPen(Qt::NoPen);
        // The centre runs from x = 25 at step 0 to 25 + 5 * 28 = 165 at step 5, so the spark, of
        // radius 4, stays within the width of 190. It covers y 44 to 52, just below the text box,
        // which ends at 44.
        p.drawEllipse(QPointF(25 + step * 28, 48), 4, 4);
        frames.push_back(image);
    }
    return frames;
}

// The second title: five tab tops over the page's tab regions, the first highlighted in turn.
std::vector<QImage> Title2Frames() {
    std::vector<QImage> frames;
    // Frame 0 shows five pale tabs; frame 1 differs only in tab 0, which turns orange.
    for (int lit = 0; lit < 2; ++lit) {
        QImage image = Blank(395, 44);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (int tab = 0; tab < 5; ++tab) {
            // Five tabs of 79 pixels fill the width of 395 exactly. The slanted shape keeps 2
            // pixels free on both sides: tab 1 starts at 79 and runs from 81 to 156.
            const int left = tab * 79;
            QPainterPath path;
            path.moveTo(left + 2, 44);
            path.lineTo(left + 10, 14);
            path.lineTo(left + 69, 14);
            path.lineTo(left + 77, 44);
            path.closeSubpath();
            p.fillPath(path, tab == 0 && lit ? kOrange : QColor(200, 220, 245));
            p.setPen(QPen(kBlue, 1));
            p.drawPath(path);
        }
        frames.push_back(image);
    }
    return frames;
}

// A 20 x 20 icon: an envelope (or a globe for internet mail) that flashes.
std::vector<QImage> MailFrames(bool internet) {
    std::vector<QImage> frames;
    for (int flash = 0; flash < 2; ++flash) {
        QImage image = Blank(20, 20);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor body = flash ? kOrange : QColor(250, 230, 160);
        if (internet) {
            p.setBrush(flash ? kOrange : QColor(150, 200, 250));
            p.setPen(QPen(kBlue, 1.2));
            p.drawEllipse(QRectF(2, 2, 16, 16));
            p.drawLine(QPointF(2, 10), QPointF(18, 10));
            p.drawEllipse(QRectF(6, 2, 8, 16));
        } else {
            p.setBrush(body);
            p.setPen(QPen(kInk, 1.2));
            p.drawRect(QRectF(2, 5, 16, 11));
            p.drawLine(QPointF(2, 5), QPointF(10, 11));
            p.drawLine(QPointF(18, 5), QPointF(10, 11));
        }
        frames.push_back(image);
    }
    return frames;
}

// The close picture: a red round button with a cross.
QImage Close() {
    QImage image = Blank(34, 34);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 50, 40));
    p.setPen(QPen(QColor(120, 20, 20), 1.5));
    // The margin of 2 pixels leaves room for the outer half of the border. The cross below runs
    // from 11 to 23 on both axes, centred on the disc's middle at (17, 17).
    p.drawEllipse(QRectF(2, 2, 30, 30));
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(11, 11), QPointF(23, 23));
    p.drawLine(QPointF(23, 11), QPointF(11, 23));
    return image;
}

// One 16 x 16 cell of the file room's tool bar.
void PdsCell(QPainter& p, int index) {
    // Coordinates are relative to the cell, 0 to 15; the caller moves the origin. No brush is set,
    // so rectangles and ellipses come out as outlines and solid parts use fillRect.
    p.setPen(QPen(kInk, 1.2));
    switch (index) {
    case 0: // view
        p.drawRect(3, 2, 10, 12);
        p.drawLine(5, 6, 11, 6);
        p.drawLine(5, 9, 11, 9);
        break;
    case 1: // archive contents: a box with a list
        p.drawRect(2, 5, 12, 9);
        p.drawLine(2, 5, 8, 2);
        p.drawLine(14, 5, 8, 2);
        p.drawLine(5, 9, 11, 9);
        break;
    case 2: // register: an arrow up
    case 5: // download: an arrow down
    {
        // Both arrows share the shaft and the base line; only the head moves. Up has its tip at y
        // = 2 and its wings ending at 6, down has its tip at 13 and its wings ending at 9.
        const bool up = index == 2;
        p.drawLine(8, 2, 8, 13);
        p.drawLine(4, up ? 6 : 9, 8, up ? 2 : 13);
        p.drawLine(12, up ? 6 : 9, 8, up ? 2 : 13);
        p.drawLine(2, 14, 14, 14);
        break;
    }
    case 3: // search
        p.drawEllipse(QPoint(7, 7), 4, 4);
        p.drawLine(10, 10, 14, 14);
        break;
    case 4: // FTP copy: two pages
        p.drawRect(2, 2, 8, 10);
        p.drawRect(6, 5, 8, 10);
        break;
    case 6: // go
        p.fillRect(3, 6, 7, 4, kBlue);
        p.drawLine(10, 3, 14, 8);
        p.drawLine(10, 13, 14, 8);
        break;
    case 7: // first page
        p.drawLine(3, 3, 13, 3);
        p.drawLine(8, 5, 8, 14);
        break;
    case 8: // next page
        p.drawLine(8, 2, 8, 12);
        p.drawLine(3, 13, 13, 13);
        break;
    case 9: // capture: a disk
        p.drawRect(3, 3, 10, 10);
        p.fillRect(5, 3, 6, 4, kBlue);
        break;
    // Index 10 lands here, both as the last cell of the long strip and as the only cell of the
    // short one.
    default: // close
        p.setPen(QPen(QColor(190, 40, 30), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    }
}

// Draws a run of PdsCell pictures beginning at firstCell: Strip(11, 0) holds indices 0 to 10,
// Strip(1, 10) just the close cross.
QImage Strip(int cells, int firstCell) {
    QImage image(16 * cells, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int cell = 0; cell < cells; ++cell) {
        // Translations add up, so each cell undoes its own. Without the restore, cell 2 would
        // start at 16 + 32 = 48 instead of 32.
        p.save();
        p.translate(16 * cell, 0);
        PdsCell(p, firstCell + cell);
        p.restore();
    }
    return image;
}

} // namespace

// The transparent strips are listed as PNG, which keeps their alpha; the close picture is opaque
// and loses none as JPG.
std::vector<Still> Stills() {
    return {
        {QStringLiteral("IMAGE/CLOSE_NW.JPG"), Close, "JPG"},
        {QStringLiteral("BIN/res/BOARDKIT/bitmap-11.png"), [] { return Strip(11, 0); }, "PNG"},
        {QStringLiteral("BIN/res/BOARDKIT/bitmap-10.png"), [] { return Strip(1, 10); }, "PNG"},
    };
}

// The last number is the time per frame, not per cycle: the first title takes 6 * 150 = 900 ms to
// go round, the second 2 * 600 = 1200 ms.
std::vector<Animation> Animations() {
    return {
        {QStringLiteral("IMAGE/NTITLE1.GIF"), Title1Frames, 150},
        {QStringLiteral("IMAGE/NTITLE2.GIF"), Title2Frames, 600},
        {QStringLiteral("IMAGE/MAIL.GIF"), [] { return MailFrames(false); }, 400},
        {QStringLiteral("IMAGE/EMAIL.GIF"), [] { return MailFrames(true); }, 400},
    };
}

} // namespace notice_pictures
