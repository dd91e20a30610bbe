// tesuji_pictures.cpp: drawing the Go problem service's pictures and choosing its sounds' notes.
#include "tesuji_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace tesuji_pictures {

namespace {

// The ten board woods: base colour and grain colour.
const QColor kWoods[10][2] = {
    {{222, 178, 104}, {196, 148, 80}},  {{232, 196, 128}, {205, 164, 100}}, {{210, 160, 90}, {180, 130, 70}},
    {{240, 210, 150}, {214, 180, 120}}, {{200, 150, 96}, {170, 120, 72}},   {{226, 186, 118}, {190, 150, 96}},
    {{236, 204, 160}, {210, 176, 132}}, {{190, 140, 80}, {160, 112, 60}},   {{218, 170, 110}, {186, 136, 84}},
    {{244, 220, 172}, {222, 192, 140}},
};

// Paints one square wood tile. The pattern is an index into kWoods and must be 0 to 9; it selects
// the two colours and also how many waves the grain makes. The full tiles, the previews and the
// message picture all start from this.
QImage Wood(int pattern, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kWoods[pattern][0]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kWoods[pattern][1], 1));
    // Wavy grain lines that meet their own start at the tile's edges, so the tiles join.
    for (int line = 0; line < 12; ++line) {
        // The half step leaves the same gap across a joint as inside the tile: at size 128 the
        // lines lie about 10.67 apart, the first at 5.33 and the last at 122.67, which is 5.33
        // from the edge.
        const double y0 = (line + 0.5) * size / 12.0;
        QPainterPath grain;
        // A size divisible by 4, such as 128, 40 or 32, puts the last point exactly on the right
        // edge.
        for (int x = 0; x <= size; x += 4) {
            // The factor must stay a whole number, so that the sine ends at the height where it
            // began. Pattern 5 gives 1 + 5 % 3 = 3 full waves. Adding line shifts the phase, so
            // neighbouring lines do not run parallel.
            const double y = y0 + 2.0 * std::sin((x * 2 * M_PI / size) * (1 + pattern % 3) + line);
            if (x == 0) {
                grain.moveTo(x, y);
            } else {
                grain.lineTo(x, y);
            }
        }
        painter.drawPath(grain);
    }
    return image;
}

QImage Background() {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(70, 46, 24));
    QPainter painter(&image);
    painter.setPen(QColor(86, 58, 30));
    // Since 48 is a multiple of 6, the lines keep their spacing when the picture is repeated: rows
    // at 0 to 42, columns at 3 to 45.
    for (int i = 0; i < 48; i += 6) {
        painter.drawLine(0, i, 48, i);
        painter.drawLine(i + 3, 0, i + 3, 48);
    }
    return image;
}

// Stone pictures for masking: the mask is black where the stone is, white around it; the stone
// picture is black around the stone.
QImage Stone(int size, bool black, int picture) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(picture == 1 ? Qt::white : Qt::black);
    QPainter painter(&image);
    // The mask is drawn without smoothing so that it holds pure black and white only; a grey edge
    // pixel would be neither stone nor surroundings.
    painter.setRenderHint(QPainter::Antialiasing, picture != 1);
    // Mask and stone share this box, which keeps their outlines together.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    if (picture == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(box);
        return image;
    }
    // The highlight sits up and left of the centre by a sixth of the size, about 4.7 pixels for a
    // 28-pixel stone, so the light seems to come from the top left.
    QRadialGradient shade(box.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
    shade.setColorAt(0, black ? QColor(100, 100, 100) : Qt::white);
    shade.setColorAt(1, black ? QColor(8, 8, 8) : QColor(196, 196, 196));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(box);
    // Picture 3 is picture 2 with a red dot in the middle.
    if (picture == 3) {
        painter.setBrush(QColor(220, 40, 40));
        painter.drawEllipse(box.center(), size / 6.0, size / 6.0);
    }
    return image;
}

// Any width other than 640 or 800 gets the largest size.
QSize OutcomeSize(int screen) {
    return screen == 640 ? QSize(100, 50) : screen == 800 ? QSize(125, 62) : QSize(160, 80);
}

// Draws either the label or its mask. Both fill the same rounded box, so they line up; the text
// appears in the label only, since it lies inside the area the mask already covers. At 640 the box
// is cut from 100 x 50 and the letters are 25 pixels high.
QImage Outcome(int screen, const QString& text, QColor colour, bool mask) {
    const QSize size = OutcomeSize(screen);
    QImage image(size, QImage::Format_RGB32);
    image.fill(mask ? Qt::white : Qt::black);
    QPainter painter(&image);
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mask ? QColor(Qt::black) : colour);
    painter.drawRoundedRect(box, size.height() / 5.0, size.height() / 5.0);
    if (!mask) {
        QFont font("NanumGothic");
        font.setPixelSize(size.height() / 2);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    return image;
}

QImage MessagePicture() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, Wood(0, 32));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 40, 20));
    for (int i = 6; i < 32; i += 10) {
        painter.drawLine(i, 0, i, 32);
        painter.drawLine(0, i, 32, i);
    }
    // The board lines run at 6, 16 and 26, so a 10-pixel stone placed at 1 is centred on the
    // crossing at 6, and one placed at 11 on the crossing at 16.
    painter.drawImage(QRect(1, 1, 10, 10), Stone(10, true, 2));
    painter.drawImage(QRect(11, 11, 10, 10), Stone(10, false, 2));
    return image;
}

QImage Preview(int pattern) {
    QImage image = Wood(pattern, 40);
    QPainter painter(&image);
    painter.setPen(QColor(50, 30, 10));
    for (int i = 5; i < 40; i += 10) {
        painter.drawLine(i, 0, i, 40);
        painter.drawLine(0, i, 40, i);
    }
    return image;
}

// The nine tool-bar glyphs, 16 x 15 each: restart, previous, next, next list, answer, hint,
// score, settings, exit.
QImage ToolStrip() {
    // There is no translation or clipping per cell: each glyph adds its own cell offset, 16 times
    // its position, and has to stay within its 16 pixels.
    QImage image(16 * 9, 15, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 120), 1.6));
    painter.setBrush(Qt::NoBrush);
    // Restart: a circling arrow.
    painter.drawArc(QRectF(2, 2, 11, 11), 60 * 16, 290 * 16);
    // Arc angles count in sixteenths of a degree. The arc runs from 60 to 350 degrees, and this
    // stroke marks the head at the opening on the right.
    painter.drawLine(QPointF(12, 2), QPointF(12, 6));
    // Previous and next: triangles.
    painter.setBrush(QColor(20, 40, 120));
    painter.drawPolygon(QPolygonF({QPointF(16 + 12, 2), QPointF(16 + 4, 7.5), QPointF(16 + 12, 13)}));
    painter.drawPolygon(QPolygonF({QPointF(32 + 4, 2), QPointF(32 + 12, 7.5), QPointF(32 + 4, 13)}));
    // Next list: lines and an arrow.
    painter.setBrush(Qt::NoBrush);
    for (int y : {3, 7, 11}) {
        painter.drawLine(48 + 2, y, 48 + 9, y);
    }
    painter.drawLine(48 + 13, 2, 48 + 13, 13);
    painter.drawLine(48 + 11, 10, 48 + 13, 13);
    // Answer: a check mark.
    painter.drawPolyline(QPolygonF({QPointF(64 + 2, 8), QPointF(64 + 6, 12), QPointF(64 + 14, 3)}));
    // Hint: a stone with a question.
    painter.drawEllipse(QRectF(80 + 2, 1, 12, 12));
    painter.drawText(QRectF(80 + 2, 1, 12, 12), Qt::AlignCenter, "?");
    // Score: bars.
    painter.setBrush(QColor(20, 40, 120));
    // The three bars stand on one base line: 8 + 6, 4 + 10 and 1 + 13 all end at y = 14.
    painter.drawRect(QRectF(96 + 2, 8, 3, 6));
    painter.drawRect(QRectF(96 + 7, 4, 3, 10));
    painter.drawRect(QRectF(96 + 12, 1, 3, 13));
    // Settings: a gear-like ring.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(112 + 3, 2.5, 10, 10));
    painter.drawEllipse(QRectF(112 + 6.5, 6, 3, 3));
    // Exit: a door and arrow.
    painter.drawRect(QRectF(128 + 2, 1, 7, 13));
    painter.drawLine(128 + 8, 7, 128 + 15, 7);
    painter.drawLine(128 + 12, 4, 128 + 15, 7);
    painter.drawLine(128 + 12, 10, 128 + 15, 7);
    return image;
}

// Works in two steps, because Stone returns opaque squares: first both squares are painted, then
// everything outside the two circles is cut away. The tab form places the stones at heights 4 and
// 2, the other at 0 and 6.
QImage StonesIcon(bool tab) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QRect(0, tab ? 4 : 0, 10, 10), Stone(10, true, 2), QRect(0, 0, 10, 10));
    painter.drawImage(QRect(6, tab ? 2 : 6, 10, 10), Stone(10, false, 2));
    // From here on, drawing keeps what is already in the image only as far as the new source is
    // opaque. It must come after the stones, which would otherwise be masked against an empty
    // image.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QImage shape(16, 16, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    QPainter mask(&shape);
    mask.setRenderHint(QPainter::Antialiasing);
    mask.setBrush(Qt::black);
    mask.setPen(Qt::NoPen);
    // These circles have to repeat the positions of the stones above, or the cut would miss them.
    mask.drawEllipse(QRectF(0, tab ? 4 : 0, 10, 10));
    mask.drawEllipse(QRectF(6, tab ? 2 : 6, 10, 10));
    // Painting on the shape is finished before it serves as a source.
    mask.end();
    painter.drawImage(0, 0, shape);
    return image;
}

// A cross-hair over a small stone outline, its hot spot in the middle.
QImage BoardCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide white strokes go first and leave a rim around the thin black ones, so the cross
    // shows on dark and light ground alike.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(16, 4, 16, 28);
    painter.drawLine(4, 16, 28, 16);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(16, 4, 16, 28);
    painter.drawLine(4, 16, 28, 16);
    painter.drawEllipse(QRectF(10, 10, 12, 12));
    return image;
}

} // namespace

// Lists every picture as a path, a drawing function and a format name, without painting any. The
// functions run later, so the lambdas capture loop values by copy; a reference would outlive its
// variable.
std::vector<Picture> All() {
    std::vector<Picture> pictures;
    pictures.push_back({QStringLiteral("IMAGE/Reriv/BgPat.bmp"), Background, "BMP"});
    for (int pattern = 0; pattern < 10; ++pattern) {
        pictures.push_back({QStringLiteral("IMAGE/Reriv/Tile%1.bmp").arg(pattern),
                            [pattern] { return Wood(pattern, 128); }, "BMP"});
    }
    // Gives 18 entries: three sizes, three pictures and two colours. B22-1 is the mask of the
    // small black stone, B22-2 the plain stone and B22-3 the marked one.
    for (int size : {22, 28, 37}) {
        for (int picture = 1; picture <= 3; ++picture) {
            pictures.push_back({QStringLiteral("IMAGE/Reriv/B%1-%2.bmp").arg(size).arg(picture),
                                [size, picture] { return Stone(size, true, picture); }, "BMP"});
            pictures.push_back({QStringLiteral("IMAGE/Reriv/W%1-%2.bmp").arg(size).arg(picture),
                                [size, picture] { return Stone(size, false, picture); }, "BMP"});
        }
    }
    const struct {
        const char* name;
        const char* text;
        QColor colour;
    } outcomes[] = {
        {"Suc", "성공", QColor(0, 110, 200)},
        {"Fail", "실패", QColor(190, 30, 30)},
        {"Sol", "정답", QColor(0, 140, 80)},
        {"End", "종료", QColor(110, 70, 160)},
    };
    // Each outcome yields a mask and a label for three screen widths. The M after the number marks
    // the mask, as in Suc640M beside Suc640.
    for (const auto& outcome : outcomes) {
        for (int screen : {640, 800, 1024}) {
            const QString text = QString::fromUtf8(outcome.text);
            const QColor colour = outcome.colour;
            pictures.push_back({QStringLiteral("IMAGE/Reriv/%1%2M.bmp").arg(outcome.name).arg(screen),
                                [screen, text, colour] { return Outcome(screen, text, colour, true); },
                                "BMP"});
            pictures.push_back({QStringLiteral("IMAGE/Reriv/%1%2.bmp").arg(outcome.name).arg(screen),
                                [screen, text, colour] { return Outcome(screen, text, colour, false); },
                                "BMP"});
        }
    }
    pictures.push_back({QStringLiteral("BIN/res/TESUJI/bitmap-203.png"), MessagePicture, "PNG"});
    // Previews of patterns 0-9 are bitmaps 213, 205-212 and 204.
    const int previews[10] = {213, 205, 206, 207, 208, 209, 210, 211, 212, 204};
    for (int pattern = 0; pattern < 10; ++pattern) {
        pictures.push_back({QStringLiteral("BIN/res/TESUJI/bitmap-%1.png").arg(previews[pattern]),
                            [pattern] { return Preview(pattern); }, "PNG"});
    }
    pictures.push_back({QStringLiteral("BIN/res/TESUJI/bitmap-220.png"), ToolStrip, "PNG"});
    pictures.push_back(
        {QStringLiteral("BIN/res/TESUJI/icon-201.png"), [] { return StonesIcon(false); }, "PNG"});
    pictures.push_back(
        {QStringLiteral("BIN/res/TESUJI/icon-222.png"), [] { return StonesIcon(true); }, "PNG"});
    pictures.push_back({QStringLiteral("BIN/res/TESUJI/cursor-214.png"), BoardCursor, "PNG"});
    return pictures;
}

// Returns the notes as data beside each path; no audio is made here.
std::vector<std::pair<QString, std::vector<sounds::Note>>> Sounds() {
    return {
        {QStringLiteral("VOICE/Chimes.wav"), {{0, 659.3, 0.5}, {0.15, 784.0, 0.5}, {0.3, 1046.5, 0.7}}},
        {QStringLiteral("VOICE/Stone.wav"), {{0, 1568.0, 0.06}, {0.01, 392.0, 0.08}}},
        {QStringLiteral("VOICE/Ding.wav"), {{0, 1174.7, 0.5}}},
        {QStringLiteral("VOICE/End.wav"),
         {{0, 784.0, 0.3}, {0.12, 987.8, 0.3}, {0.24, 1174.7, 0.3}, {0.36, 1568.0, 0.6}}},
    };
}

// This and the next two functions give other code the same painters that fill the files, so a
// board drawn at another size matches them.
QImage BoardTile(int pattern, int size) {
    return Wood(pattern, size);
}

// Picture 1 is the mask, which is the same for both colours, 2 the plain stone and 3 the marked
// one.
QImage BoardStone(int size, bool black, int picture) {
    return Stone(size, black, picture);
}

QImage BoardPreview(int pattern) {
    return Preview(pattern);
}

} // namespace tesuji_pictures
