// reriv_pictures.cpp: drawing the Go module's pictures.
#include "reriv_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace reriv_pictures {

namespace {

// A 64 x 64 corner of a wooden board: grid lines, a star point and three stones.
QImage WelcomeBoard() {
    constexpr int kSize = 64;
    constexpr int kStep = 12;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(222, 178, 104));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 40, 20), 1));
    for (int i = 0; i < 5; ++i) {
        const int at = 8 + i * kStep;
        painter.drawLine(8, at, kSize, at);
        painter.drawLine(at, 8, at, kSize);
    }
    painter.setBrush(QColor(60, 40, 20));
    painter.drawEllipse(QPointF(8 + 3 * kStep, 8 + 3 * kStep), 2, 2);
    const auto stone = [&painter](QPointF centre, bool black) {
        QRadialGradient shade(centre - QPointF(2, 2), 6);
        shade.setColorAt(0, black ? QColor(110, 110, 110) : Qt::white);
        shade.setColorAt(1, black ? Qt::black : QColor(200, 200, 200));
        painter.setPen(QPen(black ? Qt::black : QColor(120, 120, 120), 1));
        painter.setBrush(shade);
        painter.drawEllipse(centre, 5.5, 5.5);
    };
    stone(QPointF(8 + 2 * kStep, 8 + kStep), true);
    stone(QPointF(8 + 3 * kStep, 8 + 2 * kStep), false);
    stone(QPointF(8 + kStep, 8 + 3 * kStep), true);
    return image;
}

// A pointing hand, its finger tip at (6, 0).
QImage Hand() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(5, 1);
    hand.lineTo(8, 1);
    hand.lineTo(8, 9);
    hand.lineTo(16, 10);
    hand.lineTo(16, 19);
    hand.lineTo(13, 24);
    hand.lineTo(6, 24);
    hand.lineTo(1, 14);
    hand.lineTo(5, 13);
    hand.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.drawLine(QPointF(10.5, 10), QPointF(10.5, 15));
    painter.drawLine(QPointF(13.5, 10.5), QPointF(13.5, 15));
    return image;
}

// A small Go board with two stones, 20 x 20, for the teal header bands.
QImage SmallBoard() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(222, 178, 104));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 40, 20), 1));
    for (int at = 3; at < 20; at += 5) {
        painter.drawLine(3, at, 18, at);
        painter.drawLine(at, 3, at, 18);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(13, 13), 2.5, 2.5);
    return image;
}

// Two 16 x 16 padlocks on white: 0 open (a public room), 1 closed.
QImage Padlocks() {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 2; ++i) {
        const int x = i * 16;
        painter.setPen(QPen(QColor(90, 90, 90), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRect(x + 4, i == 0 ? 0 : 2, 8, 10), 0, 180 * 16);
        if (i == 1) {
            painter.drawLine(x + 4, 7, x + 4, 8);
        }
        painter.drawLine(x + 12, i == 0 ? 5 : 7, x + 12, 8);
        painter.setPen(QPen(QColor(120, 80, 0), 1));
        painter.setBrush(i == 0 ? QColor(240, 200, 60) : QColor(200, 140, 20));
        painter.drawRect(x + 2, 8, 12, 7);
    }
    return image;
}

// A round face of colour with eyes and a smile, on a 16 x 16 cell at x.
void Face(QPainter& painter, int x, QColor colour) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x + 1.5, 1.5, 13, 13));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(x + 5.5, 6), 1, 1);
    painter.drawEllipse(QPointF(x + 10.5, 6), 1, 1);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(x + 4.5, 6.5, 7, 5), 200 * 16, 140 * 16);
}

// Thirteen 16 x 16 cells on the grey mask colour: faces of ten colours, two blank cells and a
// Go board with stones (12).
QImage MemberFaces() {
    QImage image(13 * 16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    const QColor colours[] = {QColor(255, 220, 0),   QColor(255, 140, 0),   QColor(255, 90, 90),
                              QColor(230, 110, 200), QColor(160, 110, 230), QColor(90, 140, 255),
                              QColor(0, 190, 220),   QColor(60, 200, 110),  QColor(160, 200, 40),
                              QColor(200, 160, 110)};
    for (int i = 0; i < 10; ++i) {
        Face(painter, i * 16, colours[i]);
    }
    QImage board = SmallBoard().scaled(14, 14);
    painter.drawImage(12 * 16 + 1, 1, board);
    return image;
}

// Two 16 x 16 cells on the grey mask colour: a smiling face and a plain one.
QImage WaitingFaces() {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    Face(painter, 0, QColor(255, 220, 0));
    Face(painter, 16, QColor(220, 220, 220));
    return image;
}

// The cursor over a member's picture: a stone in a cross hair (hot spot at the centre).
QImage PictureCursor() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(7, 0, 7, 15);
    painter.drawLine(0, 7, 15, 7);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(7.5, 7.5), 4, 4);
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    return {
        {QStringLiteral("BIN/res/RERIV/bitmap-1018.png"), WelcomeBoard},
        {QStringLiteral("BIN/res/RERIV/cursor-1701.png"), Hand},
        {QStringLiteral("BIN/res/RERIV/cursor-1702.png"), PictureCursor},
        {QStringLiteral("BIN/res/RERIV/bitmap-1052.png"), SmallBoard},
        {QStringLiteral("BIN/res/RERIV/bitmap-1053.png"), Padlocks},
        {QStringLiteral("BIN/res/RERIV/bitmap-1054.png"), MemberFaces},
        {QStringLiteral("BIN/res/RERIV/bitmap-1057.png"), WaitingFaces},
    };
}

} // namespace reriv_pictures
