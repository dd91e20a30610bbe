// karaoke_pictures.cpp: drawing the karaoke pictures: night-stage backgrounds, soft colour slides
// and flat buttons with arrows and Korean captions.
#include "karaoke_pictures.h"

#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace karaoke_pictures {

namespace {

// Builds the list of karaoke pictures, each entry pairing a file path and format with a function
// that draws the image. All and AddButtons only store these functions, so drawing happens when an
// entry's function is called. Their captures are copies, because the tables they come from are
// gone by then. Stage paints the night scene shared by the backgrounds and the default slide,
// while the other helpers draw their own canvas. Nothing is random: variety comes from a layout,
// seed or slide number, so equal arguments repeat the same picture.
const QString kFolder = QStringLiteral("IMAGE/SINGBOX/");
const QString kRes = QStringLiteral("BIN/res/SINGBOX2/");

// Paints a vertical gradient, three light beams and forty dots. The seed shifts the beam widths
// and dot positions, and callers pass small non-negative values.
QImage Stage(int width, int height, const QColor& top, const QColor& bottom, int seed) {
    QImage image = art::NewImage(width, height, bottom);
    QPainter painter(&image);
    art::Prepare(painter);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    painter.fillRect(image.rect(), sky);
    // Spotlights.
    for (int i = 0; i < 3; ++i) {
        // Places the beams at 20, 50 and 80 percent of the width.
        const double x = width * (0.2 + 0.3 * i);
        QRadialGradient light(QPointF(x, height * 0.15), height * 0.6);
        light.setColorAt(0, QColor(255, 255, 220, 70));
        light.setColorAt(1, QColor(255, 255, 220, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        QPainterPath beam;
        beam.moveTo(x - width * 0.02, 0);
        beam.lineTo(x + width * 0.02, 0);
        // Each foot spreads by 12, 14 or 16 percent of the width. The left edge steps by 2 * i
        // instead of i, so the beams are not all symmetrical.
        beam.lineTo(x + width * (0.12 + 0.02 * ((seed + i) % 3)), height);
        beam.lineTo(x - width * (0.12 + 0.02 * ((seed + 2 * i) % 3)), height);
        painter.drawPath(beam);
    }
    // Stars of light.
    painter.setBrush(QColor(255, 255, 255, 160));
    for (int i = 0; i < 40; ++i) {
        // Large steps wrapped by the width scatter the dots: with seed 0 and width 640, dot 7
        // lands at 679 - 640 = 39. Heights wrap at half the image, which keeps the dots in the
        // upper part. They have no outline because the pen is still off from the beams.
        const double x = std::fmod(i * 97.0 + seed * 31.0, width);
        const double y = std::fmod(i * 53.0 + seed * 17.0, height * 0.5);
        painter.drawEllipse(QPointF(x, y), 1.2, 1.2);
    }
    return image;
}

QImage Background(int width, int height, int layout) {
    // The layout number doubles as the seed, so each screen size gets slightly different beams and
    // dots.
    QImage image = Stage(width, height, QColor(16, 18, 60), QColor(60, 16, 70), layout);
    QPainter painter(&image);
    art::Prepare(painter);
    // The control panel and the captions over the bars.
    const double scale = width / 640.0;
    const QRectF panel(0, height - 44 * scale, width, 44 * scale);
    // Partly transparent, so the stage shows through the panel.
    painter.fillRect(panel, QColor(10, 10, 30, 200));
    const QFont font = art::TextFont(9 * scale, true);
    const struct {
        double x;
        const char* text;
    } captions[] = {{190, "음높이"}, {296, "속도"}, {404, "소리크기"}};
    for (const auto& caption : captions) {
        // Captions take the top 12 units of the 44-unit panel, leaving the space below them free.
        art::DrawText(painter, QRectF(caption.x * scale, panel.top() + 2 * scale, 60 * scale, 12 * scale),
                      QString::fromUtf8(caption.text), font, QColor(230, 230, 255),
                      Qt::AlignLeft | Qt::AlignVCenter);
    }
    art::DrawText(painter, QRectF(0, 6 * scale, width, 24 * scale), QStringLiteral("Veskaro"),
                  art::WordmarkFont(18 * scale), QColor(255, 255, 255, 200));
    return image;
}

QImage LyricsBand(int width, int height) {
    QImage image = art::NewImage(width, height, QColor(8, 8, 24));
    QPainter painter(&image);
    QLinearGradient band(0, 0, 0, height);
    band.setColorAt(0, QColor(20, 20, 60));
    band.setColorAt(1, QColor(4, 4, 16));
    painter.fillRect(image.rect(), band);
    painter.setPen(QColor(80, 80, 160));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the reduction the right and bottom edges would fall off the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QImage DefaultSlide() {
    QImage image = Stage(640, 480, QColor(20, 40, 110), QColor(10, 10, 40), 5);
    QPainter painter(&image);
    art::Prepare(painter);
    // A microphone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 200, 210));
    painter.drawRoundedRect(QRectF(300, 220, 40, 150), 10, 10);
    painter.setBrush(QColor(120, 120, 135));
    // Drawn after the handle: the head reaches down to y 248 and covers the handle's top, which
    // starts at 220.
    painter.drawEllipse(QPointF(320, 200), 48, 48);
    art::DrawText(painter, QRectF(0, 380, 640, 60), QString::fromUtf8("노래방"), art::TitleFont(40),
                  Qt::white);
    return image;
}

// Draws a sky and three hills for a slide number that starts at 1. Zero would index before the
// colour table.
QImage Slide(int number) {
    static const QColor colours[8][2] = {
        {{120, 180, 240}, {240, 240, 255}}, {{20, 90, 160}, {40, 160, 200}},
        {{30, 30, 60}, {220, 120, 60}},     {{10, 10, 30}, {60, 40, 120}},
        {{90, 160, 60}, {230, 230, 140}},   {{200, 80, 120}, {250, 200, 200}},
        {{40, 40, 40}, {160, 160, 160}},    {{240, 140, 40}, {250, 230, 150}},
    };
    // Numbers past 8 wrap round, so 9 would reuse the first pair of colours.
    const QColor top = colours[(number - 1) % 8][0];
    const QColor bottom = colours[(number - 1) % 8][1];
    QImage image = art::NewImage(640, 480, bottom);
    QPainter painter(&image);
    art::Prepare(painter);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    painter.fillRect(image.rect(), sky);
    // Rolling hills.
    painter.setPen(Qt::NoPen);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        hill.moveTo(0, 480);
        // Steps of 16 divide 640 exactly, so the last sample falls on the right edge and the
        // outline drops straight down from it.
        for (int x = 0; x <= 640; x += 16) {
            // Each layer lies 45 pixels lower than the one before and swings 25 either way, so the
            // first stays between 305 and 355. The slide number and the layer shift the wave,
            // giving each its own outline.
            hill.lineTo(x, 330 + layer * 45 + 25 * std::sin((x + number * 70 + layer * 110) / 90.0));
        }
        hill.lineTo(640, 480);
        // Nearer hills are painted later and darker, with factors of 140, 170 and 200.
        painter.setBrush(top.darker(140 + layer * 30));
        painter.drawPath(hill);
    }
    return image;
}

// A step button: an arrow to the left (down) or right (up), pressed faces shifted and darker.
QImage StepButton(QSize size, bool up, bool pressed) {
    QImage image =
        art::NewImage(size.width(), size.height(), pressed ? QColor(60, 60, 110) : QColor(90, 90, 160));
    QPainter painter(&image);
    art::Prepare(painter);
    painter.setPen(QColor(200, 200, 240));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel line on the border pixels instead of straddling
    // their edges.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    const double shift = pressed ? 1 : 0;
    // A pressed face moves its arrow one pixel right and down.
    const double cx = size.width() / 2.0 + shift;
    const double cy = size.height() / 2.0 + shift;
    const double r = size.height() * 0.3;
    QPainterPath arrow;
    if (up) {
        // The tip is a full r from the centre and the base 0.8 r. On a 15 by 13 button r is 3.9,
        // so the unpressed arrow runs from x 4.38 to 11.4.
        arrow.moveTo(cx + r, cy);
        arrow.lineTo(cx - r * 0.8, cy - r);
        arrow.lineTo(cx - r * 0.8, cy + r);
    } else {
        arrow.moveTo(cx - r, cy);
        arrow.lineTo(cx + r * 0.8, cy - r);
        arrow.lineTo(cx + r * 0.8, cy + r);
    }
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    return image;
}

// A wide button with its caption; `accent` colours the face.
QImage WideButton(QSize size, const char* caption, const QColor& accent, bool pressed) {
    QImage image = art::NewImage(size.width(), size.height(), pressed ? accent.darker(140) : accent);
    QPainter painter(&image);
    art::Prepare(painter);
    painter.setPen(QColor(255, 255, 255, 180));
    // No brush is set, so this draws only the border and leaves the face colour in place.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    const double shift = pressed ? 1 : 0;
    // The text box keeps its size and moves by one pixel when pressed, so the caption shifts
    // without being laid out afresh.
    art::DrawText(painter, QRectF(shift, shift, size.width(), size.height()), QString::fromUtf8(caption),
                  art::TextFont(size.height() * 0.6, true), Qt::white);
    return image;
}

// Adds 36 pictures: six kinds of face, in three layouts, each up and pressed. The numbers become
// file names, so a number used twice would give two entries the same path.
void AddButtons(std::vector<Picture>& out) {
    // Indexed by layout, as are the number tables below; a new layout needs a row in each of them
    // and a higher loop limit.
    const QSize step[3] = {{15, 13}, {16, 14}, {19, 16}};
    const QSize wide[3] = {{77, 19}, {89, 22}, {92, 28}};
    // (up, down) bitmap numbers by layout: step down, step up.
    const int stepDown[3][2] = {{202, 203}, {234, 231}, {232, 229}};
    const int stepUp[3][2] = {{204, 205}, {240, 237}, {238, 235}};
    // The caption names what a press will do, not the current state: the playing faces say pause
    // and the paused ones say play. The stop faces keep one caption and change only in colour.
    const int playing[3][2] = {{257, 254}, {214, 255}, {256, 253}};
    const int paused[3][2] = {{221, 218}, {222, 219}, {220, 217}};
    const int stopPlaying[3][2] = {{227, 224}, {228, 225}, {226, 223}};
    const int stopPaused[3][2] = {{251, 248}, {252, 249}, {250, 247}};
    auto add = [&out](int id, std::function<QImage()> draw) {
        out.push_back({kRes + QStringLiteral("bitmap-%1.png").arg(id), std::move(draw), "PNG"});
    };
    for (int layout = 0; layout < 3; ++layout) {
        for (int face = 0; face < 2; ++face) {
            const bool pressed = face == 1;
            // Copies the size into the function, since the table is a local that ends with this
            // call. The captions are string literals and can be kept as plain pointers.
            add(stepDown[layout][face],
                [s = step[layout], pressed] { return StepButton(s, false, pressed); });
            add(stepUp[layout][face], [s = step[layout], pressed] { return StepButton(s, true, pressed); });
            add(playing[layout][face], [s = wide[layout], pressed] {
                return WideButton(s, "일시정지", QColor(40, 120, 200), pressed);
            });
            add(paused[layout][face],
                [s = wide[layout], pressed] { return WideButton(s, "연주", QColor(30, 150, 90), pressed); });
            add(stopPlaying[layout][face],
                [s = wide[layout], pressed] { return WideButton(s, "그만", QColor(200, 60, 70), pressed); });
            add(stopPaused[layout][face],
                [s = wide[layout], pressed] { return WideButton(s, "그만", QColor(150, 60, 90), pressed); });
        }
    }
}

} // namespace

std::vector<Picture> All() {
    std::vector<Picture> out;
    out.push_back({kFolder + "SINGBOX.JPG", [] { return DefaultSlide(); }, "JPG"});
    // These three tables run in parallel. Layout 1 gives AV800.JPG at 800 by 600 and song800.jpg
    // at 578 by 98.
    const QSize screens[3] = {{640, 480}, {800, 600}, {1024, 768}};
    const QSize bands[3] = {{462, 78}, {578, 98}, {738, 126}};
    const char* sizes[3] = {"640", "800", "1024"};
    for (int layout = 0; layout < 3; ++layout) {
        const QSize screen = screens[layout];
        const QSize band = bands[layout];
        out.push_back({kFolder + "AV" + sizes[layout] + ".JPG",
                       [screen, layout] { return Background(screen.width(), screen.height(), layout); },
                       "JPG"});
        out.push_back({kFolder + "song" + sizes[layout] + ".jpg",
                       [band] { return LyricsBand(band.width(), band.height()); }, "JPG"});
    }
    const char* slides[] = {"01sky",   "01sky2",  "02sea",  "03dusk", "04night",
                            "05field", "06bloom", "07mist", "08sun"};
    for (const char* name : slides) {
        // The first two characters must be digits, because they select the picture: "03dusk" gives
        // 3. The rest of the name appears only in the path, so 01sky and 01sky2 hold the same
        // drawing.
        const int number = (name[0] - '0') * 10 + (name[1] - '0');
        out.push_back({kFolder + name + ".jpg", [number] { return Slide(number); }, "JPG"});
    }
    AddButtons(out);
    return out;
}

} // namespace karaoke_pictures
