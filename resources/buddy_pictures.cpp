// buddy_pictures.cpp: drawing the ID tree's icons, its drag cursor, the balloon cursor and the
// banner buttons' icons.
#include "buddy_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace buddy_pictures {

namespace {

// Draws small icons and cursors in code and offers them as a list of file names paired with
// drawing functions. All builds that list without drawing anything; a picture is made when its
// function is called. Each drawing starts from a transparent square made by Canvas, 16 px for the
// tree icons and 32 px for cursors and button icons. The numeric id both selects the drawing and
// becomes part of the file name, so the ids in All and the switch cases have to agree.
QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Drawn without antialiasing on whole coordinates, which keeps the outline crisp at this size. The
// tab's lower edge falls on the same pixel row as the body's top edge, so the two read as one
// shape.
void Folder(QPainter& p, QColor colour) {
    p.setPen(colour.darker(170));
    p.setBrush(colour);
    p.drawRect(1, 4, 13, 10);
    p.setBrush(colour.lighter(120));
    p.drawRect(1, 2, 6, 2);
}

// Head and shoulders are both centred on x = 8, the middle of the 16 px canvas. Antialiasing stays
// on for the painter afterwards.
void Person(QPainter& p, QColor colour) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
}

// An id with no case comes back as a blank transparent icon, not as an error.
QImage TreeIcon(int id) {
    QImage image = Canvas(16);
    QPainter p(&image);
    switch (id) {
    case 269:
        Folder(p, QColor(200, 200, 200));
        break;
    case 272: { // a small balloon on its string
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(140, 20, 40));
        p.setBrush(QColor(235, 60, 80));
        p.drawEllipse(QRectF(3, 0.5, 10, 11));
        p.drawLine(QPointF(8, 11.5), QPointF(8, 15.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(9, 2.5, 2, 3));
        break;
    }
    case 271: // two envelopes
        // The second envelope sits 4 px further right and down and is filled, so it hides part of
        // the first. In each, the two flap lines meet at x = 6 + offset, halfway between the top
        // corners.
        for (int offset : {0, 4}) {
            p.setPen(QColor(60, 80, 140));
            p.setBrush(offset ? QColor(250, 250, 235) : QColor(210, 220, 245));
            p.drawRect(1 + offset, 2 + offset, 10, 7);
            p.drawLine(1 + offset, 2 + offset, 6 + offset, 6 + offset);
            p.drawLine(11 + offset, 2 + offset, 6 + offset, 6 + offset);
        }
        break;
    case 274:
        Folder(p, QColor(245, 200, 70));
        break;
    case 275:
        Person(p, QColor(90, 140, 220));
        break;
    case 282:
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(2, 2, 11, 11);
        p.drawLine(5, 8, 10, 8);
        break;
    default:
        break;
    }
    return image;
}

QImage Arrow(bool withBox) {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(8, 2);
    arrow.lineTo(8, 19);
    arrow.lineTo(12, 15);
    arrow.lineTo(15, 22);
    arrow.lineTo(17, 21);
    arrow.lineTo(14, 14);
    arrow.lineTo(20, 14);
    arrow.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    if (withBox) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // The half-pixel coordinates let the 1 px pen cover whole pixels under antialiasing. The
        // box starts below the arrow's lowest point at y = 22, so the two don't overlap.
        p.drawRect(QRectF(16.5, 22.5, 12, 7));
    }
    return image;
}

// A pointing hand: the balloon's cursor.
QImage Hand() {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 235, 200));
    p.drawRoundedRect(QRectF(6.5, 2.5, 4, 14), 2, 2);
    // The palm comes after the finger so that its fill hides most of the finger's lower end and
    // the two join into one hand.
    p.drawRoundedRect(QRectF(6.5, 12.5, 14, 12), 4, 4);
    for (int x : {10, 14}) {
        p.drawLine(QPointF(x + 0.5, 13), QPointF(x + 0.5, 17));
    }
    return image;
}

QImage ButtonIcon(int id) {
    QImage image = Canvas(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case 287: // memo: an envelope
        p.setPen(QPen(QColor(50, 70, 130), 1.5));
        p.setBrush(QColor(250, 250, 230));
        p.drawRect(QRectF(3.5, 8.5, 22, 15));
        p.drawLine(QPointF(3.5, 8.5), QPointF(14.5, 17.5));
        p.drawLine(QPointF(25.5, 8.5), QPointF(14.5, 17.5));
        break;
    case 288: // talk: two speech bubbles
        p.setPen(QPen(QColor(30, 100, 60), 1.5));
        p.setBrush(QColor(200, 240, 210));
        p.drawRoundedRect(QRectF(2.5, 5.5, 16, 11), 4, 4);
        // Only the fill changes; the second bubble keeps the green outline and is painted over the
        // corner of the first.
        p.setBrush(QColor(255, 245, 190));
        p.drawRoundedRect(QRectF(10.5, 13.5, 16, 11), 4, 4);
        break;
    case 289: { // confirm: a check mark
        // No brush is set, so the open path is stroked and not filled.
        p.setPen(QPen(QColor(20, 130, 40), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath check;
        check.moveTo(5, 16);
        check.lineTo(12, 23);
        check.lineTo(25, 7);
        p.drawPath(check);
        break;
    }
    default:
        break;
    }
    return image;
}

// Gives a relative path: File("icon", 269) is BIN/res/MEMO/icon-269.png.
QString File(const char* kind, int id) {
    return QStringLiteral("BIN/res/MEMO/%1-%2.png").arg(QLatin1String(kind)).arg(id);
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    std::vector<std::pair<QString, std::function<QImage()>>> all;
    for (int id : {269, 271, 272, 274, 275, 282}) {
        // id is captured by value because the function runs after the loop variable is gone.
        all.emplace_back(File("icon", id), [id] { return TreeIcon(id); });
    }
    all.emplace_back(File("cursor", 279), [] { return Arrow(true); });
    all.emplace_back(File("cursor", 290), [] { return Hand(); });
    for (int id : {287, 288, 289}) {
        all.emplace_back(File("icon", id), [id] { return ButtonIcon(id); });
    }
    return all;
}

} // namespace buddy_pictures
