// chat_pictures.cpp: drawing the chat module's pictures. Icons are 16 x 16 cells on the mask
// colour their windows name: light grey RGB(192,192,192) for the participant and waiting-user
// icons, white for the room-state icons.
#include "chat_pictures.h"

#include "icons.h"

#include <QPainter>
#include <QPainterPath>

namespace chat_pictures {
namespace {

const QColor kGrey(192, 192, 192);

// Fills every pixel at once, since a new QImage starts with undefined contents and the drawings
// here leave much of the ground bare.
QImage Canvas(int width, int height, QColor background) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

// A round face in colour at cell x of the painter's image.
void Face(QPainter& painter, int x, QColor colour) {
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(colour);
    // With its one-pixel outline the circle covers x + 1 to x + 15, which leaves a free pixel on
    // each side so that faces in neighbouring cells do not touch.
    painter.drawEllipse(QRectF(x + 1.5, 1.5, 13, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(x + 5, 5, 2, 2);
    painter.drawRect(x + 9, 5, 2, 2);
    painter.setPen(QPen(Qt::black, 1));
    // Face ends with a black pen and no brush. A caller that goes on drawing has to set its own,
    // as ParticipantStrip does after the grey face.
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(x + 4.5, 6.5, 7, 5), 200 * 16, 140 * 16);
}

// Ten faces of one hue family, then the stranger, the system line and the audience member.
QImage ParticipantStrip(int hueBase) {
    // The strip is 13 cells or 208 pixels wide: cells 0 to 9 hold the coloured faces, 10 the
    // stranger, 11 the system line and 12 the audience member.
    QImage image = Canvas(13 * 16, 16, kGrey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 36 degrees go once round the colour wheel from hueBase, and odd cells are
        // more saturated to set neighbours further apart. With hueBase 40, cell 3 gets hue 148 and
        // saturation 210, and cell 9 wraps from 364 to 4.
        Face(painter, i * 16, QColor::fromHsv((hueBase + i * 36) % 360, 150 + (i % 2) * 60, 245));
    }
    Face(painter, 10 * 16, QColor(150, 150, 150));
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    // An exclamation mark in the middle of cell 11, at x 184: the stroke here and the dot three
    // pixels below its end.
    painter.drawLine(11 * 16 + 8, 3, 11 * 16 + 8, 10);
    painter.drawPoint(11 * 16 + 8, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 90, 170));
    painter.drawEllipse(QRectF(12 * 16 + 5, 2, 6, 6));
    painter.drawRoundedRect(QRectF(12 * 16 + 3, 9, 10, 6), 2, 2);
    return image;
}

// A door of colour, with a mark: 0 none, 1 key, 2 star, 3 stage, 4 seats.
void Door(QPainter& painter, int x, QColor colour, int mark) {
    // The door is drawn first and the mark over it, all by offsets from x that stay within the
    // 16-pixel cell. An unknown mark leaves a plain door.
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawRect(x + 3, 2, 10, 13);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x + 10, 8, 2, 2));
    painter.setPen(QPen(Qt::black, 1));
    switch (mark) {
    case 1:
        painter.setBrush(QColor(240, 200, 0));
        painter.drawEllipse(QRectF(x + 5, 4, 5, 5));
        painter.drawLine(x + 7, 9, x + 7, 13);
        break;
    case 2:
        painter.setBrush(QColor(255, 230, 0));
        // This mark sticks out past the door's left edge at x + 3 but still starts inside the
        // cell.
        painter.drawEllipse(QRectF(x + 1, 1, 5, 5));
        break;
    case 3:
        painter.setBrush(QColor(220, 30, 30));
        painter.drawRect(x + 4, 10, 8, 4);
        break;
    case 4:
        painter.setBrush(QColor(40, 60, 200));
        painter.drawRect(x + 4, 5, 3, 3);
        painter.drawRect(x + 9, 5, 3, 3);
        painter.drawRect(x + 4, 10, 3, 3);
        painter.drawRect(x + 9, 10, 3, 3);
        break;
    default:
        break;
    }
}

// The position in the strip tells the states apart, so the order of the seven doors must stay as
// it is. Antialiasing is left off, which keeps blended shades out of the white mask colour around
// the doors.
QImage RoomStates() {
    QImage image = Canvas(7 * 16, 16, Qt::white);
    QPainter painter(&image);
    const QColor green(60, 170, 80);
    const QColor orange(230, 150, 40);
    Door(painter, 0, green, 0);
    Door(painter, 16, orange, 1);
    Door(painter, 32, QColor(140, 140, 140), 0);
    Door(painter, 48, green, 2);
    Door(painter, 64, orange, 2);
    Door(painter, 80, QColor(170, 60, 170), 3);
    Door(painter, 96, QColor(70, 120, 200), 4);
    return image;
}

QImage TitlePicture() {
    QImage image = Canvas(20, 20, QColor(0, 128, 128));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 60, 60), 1));
    painter.setBrush(QColor(255, 240, 120));
    painter.drawEllipse(QRectF(2, 3, 12, 9));
    QPainterPath tail;
    tail.moveTo(5, 10);
    tail.lineTo(3, 15);
    tail.lineTo(9, 11);
    // The tail's path stays open on the side that meets the bubble. Qt still fills it as if closed
    // but strokes only the two outer edges, so no line separates the tail from the bubble.
    painter.drawPath(tail);
    painter.setBrush(Qt::white);
    // Drawn last, so the white bubble lies in front of the yellow one.
    painter.drawEllipse(QRectF(8, 8, 10, 8));
    return image;
}

// Takes the ground as a parameter, so that a caller can supply the mask colour it needs; bitmaps
// 1005 and 1008 differ only in the figure's colour.
QImage Person(QColor background, QColor colour) {
    QImage image = Canvas(16, 16, background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5, 1, 6, 6));
    painter.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
    return image;
}

// The phrase bar's participants toggle: people shown (two faces) or hidden (one, greyed).
QImage PaneToggle(bool shown) {
    QImage image = Canvas(20, 18, kGrey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Face(painter, 0, shown ? QColor(250, 200, 80) : QColor(160, 160, 160));
    if (shown) {
        // Face works in cell coordinates, so the shift has to come from the painter. The second
        // face lands 4 pixels right and 2 down, partly covering the first and still inside the 20
        // x 18 picture.
        painter.translate(4, 2);
        Face(painter, 0, QColor(120, 200, 250));
    }
    return image;
}

// One picture per button: create, join, invite, find room, room list, next page, commands,
// information search, settings, help, leave.
QImage ToolbarStrip() {
    using icons::Glyph;
    // The order here is the order of the buttons. The count of 11 appears again in the canvas
    // width and in the loop limit, so adding a picture means changing all three.
    static constexpr Glyph kGlyphs[] = {Glyph::ChatRoom,  Glyph::Connect, Glyph::Buddy, Glyph::Search,
                                        Glyph::Navigator, Glyph::Forward, Glyph::Memo,  Glyph::MemberInfo,
                                        Glyph::Font,      Glyph::Help,    Glyph::Back};
    QImage image = Canvas(11 * 22, 20, kGrey);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 11; ++i) {
        // Each 20-pixel glyph sits in a 22-pixel cell with one free pixel on either side: glyph 3
        // covers x 67 to 87.
        icons::DrawGlyph(painter, kGlyphs[i], QRectF(i * 22 + 1, 0, 20, 20));
    }
    return image;
}

QImage Hand(bool plus) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(6, 1);
    hand.lineTo(8, 1);
    hand.lineTo(8, 10);
    hand.lineTo(15, 11);
    hand.lineTo(15, 20);
    hand.lineTo(12, 24);
    hand.lineTo(5, 24);
    hand.lineTo(2, 15);
    hand.lineTo(5, 14);
    // Closing the path adds the last edge from (5, 14) back to (6, 1); without it the outline
    // would have a gap along the finger.
    hand.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    if (plus) {
        painter.setPen(QPen(Qt::black, 2));
        // The plus spans x 22 to 30, clear of the hand, which ends at x 15.
        painter.drawLine(22, 20, 30, 20);
        painter.drawLine(26, 16, 26, 24);
    }
    return image;
}

} // namespace

// Lists the fixed pictures first and then adds the numbered participant strips. Each entry holds a
// function, so a picture is drawn only when its entry is called.
std::vector<std::pair<QString, std::function<QImage()>>> All() {
    const auto file = [](const char* kind, int id) {
        return QStringLiteral("BIN/res/CHAT/%1-%2.png").arg(QLatin1String(kind)).arg(id);
    };
    std::vector<std::pair<QString, std::function<QImage()>>> all = {
        {file("bitmap", 1001), ToolbarStrip},
        {file("bitmap", 1002), TitlePicture},
        {file("bitmap", 1003), RoomStates},
        {file("bitmap", 1004), [] { return ParticipantStrip(0); }},
        {file("bitmap", 1005), [] { return Person(kGrey, QColor(250, 160, 60)); }},
        {file("bitmap", 1006), [] { return PaneToggle(true); }},
        {file("bitmap", 1007), [] { return PaneToggle(false); }},
        {file("bitmap", 1008), [] { return Person(kGrey, QColor(60, 120, 200)); }},
        {file("cursor", 1701), [] { return Hand(false); }},
        {file("cursor", 1702), [] { return Hand(true); }},
    };
    // Each id moves the starting hue on by 40 degrees: 1010 starts at 40 and 1017 at 320. For 1018
    // the sum reaches 360, which the modulo in ParticipantStrip wraps to 0.
    for (int id = 1010; id <= 1018; ++id) {
        all.push_back({file("bitmap", id), [id] { return ParticipantStrip((id - 1009) * 40); }});
    }
    return all;
}

} // namespace chat_pictures
