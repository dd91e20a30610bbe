// memo_pictures.cpp: the memo module's icons and its splitter cursor: sender faces in the slot
// colours, rounded letter tiles for the notifiers and buttons, an hourglass for the wait box.
#include "memo_pictures.h"

#include "art.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_settings.h"

#include <QPainter>
#include <QPainterPath>

namespace memo_pictures {

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue, the reverse of the usual RGB
// notation. 0xC86432 gives red 0x32 = 50, green 0x64 = 100 and blue 0xC8 = 200.
QColor FromRef(memo::COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QImage Canvas() {
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without this fill the unpainted corners would show
    // noise.
    image.fill(Qt::transparent);
    return image;
}

// A small face: the sender icons.
QImage Face(QColor colour) {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(4, 2, 24, 24));
    p.setBrush(Qt::white);
    // Without this the eyes would get the dark outline that is still set from the head.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 9, 4, 5));
    p.drawEllipse(QRectF(18, 9, 4, 5));
    p.setPen(QPen(Qt::white, 2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 200 and spanning 140 degrees ends at 340, which is the lower part of the oval: a smile.
    p.drawArc(QRectF(10, 12, 12, 9), 200 * 16, 140 * 16);
    return image;
}

QImage Letter(QColor back, const QString& text) {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(back.darker(150), 1));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    p.setPen(Qt::white);
    // Text of three or more characters gets the smaller size so that it fits the 28 pixel tile:
    // "1:1" is drawn at 11, "++" and "ID" at 16.
    p.setFont(art::TextFont(text.size() > 2 ? 11 : 16, true));
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, text);
    return image;
}

QImage Hourglass() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 70, 0), 2));
    p.setBrush(QColor(250, 220, 120));
    // One outline that passes through the waist at (16, 16) twice, so the two triangles meet there
    // and are filled and stroked together.
    QPainterPath glass;
    glass.moveTo(8, 3);
    glass.lineTo(24, 3);
    glass.lineTo(16, 16);
    glass.lineTo(24, 29);
    glass.lineTo(8, 29);
    glass.lineTo(16, 16);
    glass.closeSubpath();
    p.drawPath(glass);
    return image;
}

// Two bars with arrows to either side: the splitter's cursor, its hot spot in the middle.
QImage SplitCursor() {
    QImage image = Canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Bars and arrows are gathered in one path and painted in one go. They mirror each other about
    // x = 16.5: the bars span 13.5 to 15.5 and 17.5 to 19.5, the arrow tips lie at 3.5 and 29.5.
    QPainterPath shape;
    shape.addRect(QRectF(13.5, 6.5, 2, 19));
    shape.addRect(QRectF(17.5, 6.5, 2, 19));
    QPainterPath left;
    left.moveTo(3.5, 16);
    left.lineTo(10.5, 10);
    left.lineTo(10.5, 22);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(29.5, 16);
    right.lineTo(22.5, 10);
    right.lineTo(22.5, 22);
    right.closeSubpath();
    shape.addPath(left);
    shape.addPath(right);
    // The white edge keeps the black shape visible on a dark background.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(shape);
    p.drawLine(QPointF(10.5, 16), QPointF(22.5, 16));
    // PNG has no field for a hot spot, so it travels as a text entry in the file. This relies on
    // the cursor being saved as PNG, which main does for this list.
    image.setText(QStringLiteral("hotspot"), QStringLiteral("16,16"));
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    const auto icon = [](int id) { return QStringLiteral("BIN/res/MEMO/icon-%1.png").arg(id); };
    std::vector<std::pair<QString, std::function<QImage()>>> all;
    // Twelve consecutive ids from kIconFirstSlot on, one per default colour. The colour table
    // needs at least twelve entries, and another icon with an id in this range would write to the
    // same file.
    for (int slot = 0; slot < 12; ++slot) {
        const QColor colour = FromRef(memo::kDefaultSlotColours[static_cast<std::size_t>(slot)]);
        all.emplace_back(icon(memoid::kIconFirstSlot + slot), [colour] { return Face(colour); });
    }
    all.emplace_back(icon(memoid::kIconOwn), [] { return Face(QColor(40, 40, 40)); });
    all.emplace_back(icon(memoid::kIconOther), [] { return Face(FromRef(memo::kDefaultOtherColour)); });
    // The ticker's lit letter, also the transfer board's mark, and its unlit one.
    all.emplace_back(icon(memoid::kIconNoticeA), [] { return Letter(QColor(230, 120, 0), "M"); });
    all.emplace_back(icon(memoid::kIconTickerOff), [] { return Letter(QColor(170, 170, 170), "M"); });
    // Notes: a buddy connected, a buddy left, the plain note; the wait box.
    all.emplace_back(icon(memoid::kIconNoteKind1), [] { return Face(QColor(0, 160, 60)); });
    all.emplace_back(icon(memoid::kIconNoteKind2), [] { return Face(QColor(150, 150, 150)); });
    all.emplace_back(icon(memoid::kIconNote), [] { return Letter(QColor(30, 90, 200), "i"); });
    all.emplace_back(icon(memoid::kIconWait), Hourglass);
    // The small buttons.
    const std::pair<int, std::pair<QColor, QString>> buttons[] = {
        {301, {QColor(60, 130, 60), "+"}},
        {302, {QColor(60, 130, 60), "++"}},
        {303, {QColor(170, 50, 50), "-"}},
        {304, {QColor(40, 90, 170), "1:1"}},
        {305, {QColor(40, 90, 170), QString(QChar(0x2192))}},
        {memoid::kIconToIdList, {QColor(100, 100, 160), "m"}},
        {memoid::kIconToMemo, {QColor(100, 100, 160), "ID"}},
        {memoid::kIconRefused, {QColor(190, 40, 40), "X"}},
        {memoid::kIconAllowed, {QColor(40, 150, 70), "O"}},
    };
    for (const auto& [id, look] : buttons) {
        // Copies colour and text out of the local table, so the lambda owns them when it draws
        // after All has returned.
        const auto [back, text] = look;
        all.emplace_back(icon(id), [back, text] { return Letter(back, text); });
    }
    all.emplace_back(QStringLiteral("BIN/res/MEMO/cursor-%1.png").arg(memoid::kSplitterCursor), SplitCursor);
    return all;
}

} // namespace memo_pictures
