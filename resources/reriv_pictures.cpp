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

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    return {
        {QStringLiteral("BIN/res/RERIV/bitmap-1018.png"), WelcomeBoard},
        {QStringLiteral("BIN/res/RERIV/cursor-1701.png"), Hand},
    };
}

} // namespace reriv_pictures
