// chat_faces.cpp: drawing the chat room's characters (a bust on a coloured ground, short hair for
// the men and long hair for the women, each with its own colours), the 24 action smileys (one
// expression each, matching the action menu's order) and the start notice's background.
#include "chat_faces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace chat_faces {
namespace {

// Character and Smiley place their shapes with literal coordinates that suit 60 x 48, so new
// values here only crop the drawings or add bare ground and do not scale them.
constexpr int kWidth = 60;
constexpr int kHeight = 48;

// Walks the colour wheel by step degrees per index and wraps at 360: index 8 with step 47 gives
// 376, which becomes hue 16. The index must not be negative, because % would then give a negative
// hue.
QColor Hue(int index, int step, int saturation, int value) {
    return QColor::fromHsv((index * step) % 360, saturation, value);
}

// Paints from back to front (ground, shoulders, long hair, head, top hair, face), since each layer
// covers part of the one before. The index only feeds modulo sums, so it needs no upper limit, and
// the same index and sex give the same picture every time.
QImage Character(int index, bool woman) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kHeight);
    // Women start three hue steps further on, so a man and a woman of one index get different
    // grounds: for index 0 the hues are 0 and 3 * 47 = 141.
    ground.setColorAt(0, Hue(index + (woman ? 3 : 0), 47, 60, 255));
    ground.setColorAt(1, Hue(index + (woman ? 3 : 0), 47, 110, 230));
    // A new QImage holds undefined pixels, so this fill has to cover the whole picture before
    // anything else is drawn.
    painter.fillRect(image.rect(), ground);
    // The modulo keeps saturation within 70 to 129 and brightness within 196 to 235. Index 5 gives
    // 70 + 65 % 60 = 75 and 235 - 35 = 200.
    const QColor skin = QColor::fromHsv(25, 70 + (index * 13) % 60, 235 - (index * 7) % 40);
    const QColor hair = QColor::fromHsv((index * 29) % 60, 160, 40 + (index * 23) % 120);
    const QColor shirt = Hue(index, woman ? 71 : 53, 170, 210);
    // Shoulders.
    painter.setPen(QPen(shirt.darker(150), 1));
    painter.setBrush(shirt);
    // The shape runs down to y 56, eight pixels below the picture, so the bust is cut off by the
    // lower edge.
    painter.drawRoundedRect(QRectF(12, 36, 36, 20), 10, 10);
    // Long hair behind the head.
    if (woman) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(hair);
        // The hair ends at y 40, 42 or 44 depending on index % 3. It falls over the shirt but must
        // come before the head, which would otherwise be hidden behind it.
        painter.drawRoundedRect(QRectF(17, 8, 26, 32 + (index % 3) * 2), 10, 10);
    }
    painter.setPen(QPen(skin.darker(140), 1));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(20, 9, 20, 24));
    // Hair on top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(hair);
    QPainterPath top;
    top.moveTo(19, 20);
    top.cubicTo(18, 4, 42, 4, 41, 20);
    // The return curve forms the fringe. Its two control heights vary by index % 3 and index % 4,
    // so the hairline tilts differently from one index to the next.
    top.cubicTo(36, 12 + index % 3, 26, 12 + index % 4, 19, 20);
    painter.drawPath(top);
    // Eyes and mouth.
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(25, 19, 2.5, 2.5));
    painter.drawEllipse(QRectF(32.5, 19, 2.5, 2.5));
    painter.setPen(QPen(QColor(170, 40, 40), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 200
    // to 340 degrees is the lower part of the oval: a smile.
    painter.drawArc(QRectF(26, 22, 8, 6), 200 * 16, 140 * 16);
    if (woman) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Hue(index, 97, 200, 240));
        painter.drawEllipse(QRectF(36, 8, 6, 6));
    }
    return image;
}

// The expression of each action: mouth curve (-1 frown .. 1 smile), mouth open, eye style and a
// mark beside the face.
struct Expression {
    // Smiley moves the middle control point of the mouth by 10 * smile pixels. With 1.0 it lies at
    // y 39 for corners at y 29, and the lip itself dips halfway, to y 34.
    double smile;
    bool open;
    int eyes; // 0 dots, 1 wink, 2 closed arcs, 3 wide, 4 crosses
    int mark; // 0 none, 1 heart, 2 tear, 3 anger, 4 sweat, 5 sparkle, 6 rose, 7 note
};

// Row n belongs to the file numbered n + 1, and the last row also serves SMILEY25. Moving a row
// therefore changes which expression a file shows.
constexpr Expression kExpressions[24] = {
    {1.0, false, 0, 5},  {1.0, true, 2, 7},  {0.8, false, 1, 0},  {0.9, false, 2, 1},  {0.9, false, 2, 5},
    {-0.8, false, 3, 3}, {-0.2, true, 3, 3}, {0.3, false, 1, 0},  {-0.5, false, 0, 4}, {-0.3, true, 3, 4},
    {0.4, false, 2, 1},  {-0.1, true, 3, 4}, {-0.9, false, 0, 2}, {-1.0, true, 2, 2},  {-0.7, true, 3, 4},
    {-0.6, false, 0, 4}, {0.0, true, 3, 5},  {-0.2, true, 2, 0},  {0.0, false, 2, 0},  {-0.3, false, 0, 4},
    {0.7, true, 1, 0},   {0.5, true, 0, 2},  {-0.4, true, 4, 0},  {1.0, false, 2, 6},
};

// Leaves its own pen and brush set on the painter, so Smiley calls it last. Filled marks use the
// outline switched off here, while stroked ones set a pen of their own. A mark of 0 draws nothing.
void Mark(QPainter& painter, int mark) {
    painter.setPen(Qt::NoPen);
    switch (mark) {
    case 1: {
        painter.setBrush(QColor(230, 40, 80));
        QPainterPath heart;
        heart.moveTo(52, 12);
        heart.cubicTo(48, 7, 44, 11, 52, 18);
        heart.cubicTo(60, 11, 56, 7, 52, 12);
        painter.drawPath(heart);
        break;
    }
    case 2:
        painter.setBrush(QColor(80, 160, 240));
        painter.drawEllipse(QRectF(17, 24, 4, 7));
        break;
    case 3:
        painter.setPen(QPen(QColor(220, 30, 30), 2));
        painter.drawLine(48, 6, 54, 12);
        painter.drawLine(54, 6, 48, 12);
        break;
    case 4:
        painter.setBrush(QColor(140, 200, 250));
        painter.drawEllipse(QRectF(44, 8, 4, 6));
        break;
    case 5:
        painter.setPen(QPen(QColor(250, 200, 0), 1.5));
        painter.drawLine(52, 4, 52, 14);
        painter.drawLine(47, 9, 57, 9);
        break;
    case 6:
        painter.setBrush(QColor(210, 20, 50));
        painter.drawEllipse(QRectF(47, 28, 9, 9));
        painter.setPen(QPen(QColor(30, 130, 40), 2));
        painter.drawLine(QPointF(51, 37), QPointF(49, 46));
        break;
    case 7:
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(48, 12, 5, 4));
        painter.setPen(QPen(Qt::black, 1.2));
        painter.drawLine(QPointF(52.5, 14), QPointF(52.5, 4));
        break;
    default:
        break;
    }
}

// The index goes straight into kExpressions without a check, so it must lie within 0 to 23.
QImage Smiley(int index) {
    const Expression& e = kExpressions[index];
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient face(28, 20, 24);
    face.setColorAt(0, QColor(255, 240, 120));
    face.setColorAt(1, QColor(245, 190, 20));
    painter.setPen(QPen(QColor(180, 120, 0), 1.5));
    painter.setBrush(face);
    painter.drawEllipse(QRectF(8, 2, 40, 40));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::black);
    for (const double x : {20.0, 34.0}) {
        // Only the right eye, at x 34, passes the test. A wink draws it as the closed arc of style
        // 2, while the left eye keeps style 1 and falls through to the default dot.
        const bool winked = e.eyes == 1 && x > 30;
        switch (winked ? 2 : e.eyes) {
        case 2:
            painter.setBrush(Qt::NoBrush);
            painter.drawArc(QRectF(x - 3, 13, 7, 6), 20 * 16, 140 * 16);
            // The brush goes back to black because the next eye may be a plain dot, as in a wink,
            // and relies on the fill set before the loop.
            painter.setBrush(Qt::black);
            break;
        case 3:
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(x - 3, 11, 7, 8));
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRectF(x, 14, 2, 2));
            break;
        case 4:
            painter.drawLine(QPointF(x - 2, 12), QPointF(x + 3, 18));
            painter.drawLine(QPointF(x + 3, 12), QPointF(x - 2, 18));
            break;
        default:
            painter.drawEllipse(QRectF(x - 1, 13, 3, 4));
            break;
        }
    }
    QPainterPath mouth;
    const double y = 29;
    mouth.moveTo(18, y);
    mouth.quadTo(28, y + 10 * e.smile, 38, y);
    if (e.open) {
        // An open mouth gets a second lip running back to the left corner, bent 6 pixels further
        // in the same direction. For a smile of 1.0 the control points are y 39 and 45; for -0.8
        // they are 21 and 15.
        mouth.quadTo(28, y + 10 * e.smile + (e.smile >= 0 ? 6 : -6), 18, y);
        painter.setBrush(QColor(150, 30, 30));
    } else {
        // Without this the black brush left from the eyes would fill the area between the curve
        // and its chord.
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPath(mouth);
    Mark(painter, e.mark);
    return image;
}

// A light paper ground with soft diagonal bands, under black text.
QImage NoticeBackground() {
    QImage image(312, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 312, 240);
    ground.setColorAt(0, QColor(255, 252, 236));
    ground.setColorAt(1, QColor(232, 242, 255));
    painter.fillRect(image.rect(), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        painter.setBrush(QColor::fromHsv((40 + i * 40) % 360, 30, 255, 90));
        // Seven circles step to the right by 45 pixels while their height cycles through three
        // rows and their radius through four sizes. Circle 4 has its centre at (220, 130) and
        // radius 30. Alpha 90 lets the gradient show through.
        painter.drawEllipse(QPointF(40 + i * 45, 200 - (i % 3) * 70), 30 + (i % 4) * 8, 30 + (i % 4) * 8);
    }
    return image;
}

// Pads the number to two digits, so "MAN" and 3 give IMAGE/MAN03.BMP. The stem may carry a
// subfolder, as "Reriv/MAN" does.
QString Numbered(const char* stem, int number) {
    return QStringLiteral("IMAGE/%1%2.BMP").arg(QLatin1String(stem)).arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// Pairs each path with a drawing function, so nothing is painted until the caller runs that
// function.
std::vector<std::pair<QString, std::function<QImage()>>> Bitmaps() {
    std::vector<std::pair<QString, std::function<QImage()>>> all;
    for (int i = 0; i < 10; ++i) {
        // The index is captured by value, because the function runs after the loop variable is
        // gone.
        all.emplace_back(Numbered("MAN", i + 1), [i] { return Character(i, false); });
    }
    for (int i = 0; i < 24; ++i) {
        all.emplace_back(Numbered("WOMAN", i + 1), [i] { return Character(i, true); });
        all.emplace_back(Numbered("SMILEY", i + 1), [i] { return Smiley(i); });
    }
    // The Go lobby's smileys run one further, and its members have pictures of their own.
    all.emplace_back(Numbered("SMILEY", 25), [] { return Smiley(23); });
    for (int i = 0; i < 10; ++i) {
        // The offsets pick other indices for the same numbers: Reriv/MAN01 draws Character(4), the
        // picture of MAN05, and Reriv/WOMAN01 draws Character(7), that of WOMAN08.
        all.emplace_back(Numbered("Reriv/MAN", i + 1), [i] { return Character(i + 4, false); });
        all.emplace_back(Numbered("Reriv/WOMAN", i + 1), [i] { return Character(i + 7, true); });
    }
    all.emplace_back(QStringLiteral("IMAGE/Reriv/reriver.BMP"), [] { return Character(20, false); });
    return all;
}

// Kept apart from Bitmaps because this entry is named as a PNG under BIN/res/CHAT and not as a BMP
// under IMAGE.
std::vector<std::pair<QString, std::function<QImage()>>> Pngs() {
    return {{QStringLiteral("BIN/res/CHAT/bitmap-1024.png"), NoticeBackground}};
}

} // namespace chat_faces
