// animations.cpp: the frames of the connect dialog's animation, of the bar's logo and of the
// advertisement bar's login picture.
#include "art.h"
#include "pictures.h"

#include <QPainterPath>

namespace pictures {

namespace {

using namespace art;

// Builds three looping picture sequences in memory and returns each as a vector of QImage frames
// in playing order. The builders share one pattern: start a fresh image with NewImage, open a
// painter on it, call Prepare because render hints belong to the painter, draw the scene for that
// frame number, and append the image. Nothing carries over from one frame to the next, so a frame
// depends on its number and the picture size alone.
constexpr int kLoginFrames = 10;
constexpr int kDots = 5;
constexpr int kLogoFrames = 16;
constexpr int kLoginAdvFrames = 12;

// Reaches 20 px to either side of centre, 17 above it and 20 below. The painter keeps the pen and
// brush set here, so whatever is drawn next has to set its own.
void DrawComputer(QPainter& painter, QPointF centre) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawRoundedRect(QRectF(centre.x() - 20, centre.y() - 17, 40, 28), 4, 4);
    painter.setBrush(kBlueLight);
    painter.drawRect(QRectF(centre.x() - 16.5, centre.y() - 13.5, 33, 21));
    painter.setBrush(kInk);
    painter.drawRect(QRectF(centre.x() - 4, centre.y() + 11, 8, 6));
    painter.drawRoundedRect(QRectF(centre.x() - 12, centre.y() + 16, 24, 4), 2, 2);
}

} // namespace

std::vector<QImage> LoginAnimation() {
    const int w = kLoginAnimationSize.width();
    const int h = kLoginAnimationSize.height();
    const QPointF computer(28, h / 2.0);
    const QPointF mark(w - 30, h / 2.0);
    std::vector<QImage> frames;
    for (int frame = 0; frame < kLoginFrames; ++frame) {
        QImage image = NewImage(w, h, kPaper);
        QPainter painter(&image);
        Prepare(painter);
        DrawComputer(painter, computer);

        // The signal runs along the dots to the service; then the service answers with a ring.
        const int lit = frame < kDots ? frame : -1;
        // In frame 3, dot 3 is large and blue, dot 2 trails it in light blue and the others stay
        // pale. From frame 5 on lit is -1, which matches no dot, so the whole row rests.
        for (int i = 0; i < kDots; ++i) {
            const QPointF at(56 + i * 12, h / 2.0 - 4);
            QColor colour = kSky;
            qreal radius = 3;
            if (i == lit) {
                colour = kBlue;
                radius = 4.2;
            } else if (i == lit - 1) {
                colour = kBlueLight;
                radius = 3.5;
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(at, radius, radius);
        }
        if (frame >= kDots) {
            const int step = frame - kDots; // 0 .. kLoginFrames - kDots - 1
            QColor ring = kOrange;
            // Steps 0 to 4 take the alpha from 230 down to 50 while the radius grows from 20 to
            // 28. Two more ring frames would push the alpha below zero, so raising kLoginFrames
            // needs a gentler fade.
            ring.setAlpha(230 - step * 45);
            painter.setPen(QPen(ring, 2.5));
            painter.setBrush(Qt::NoBrush);
            const qreal radius = 20 + step * 2.0;
            painter.drawEllipse(mark, radius, radius);
        }
        DrawMark(painter, QRectF(mark.x() - 18, mark.y() - 18, 36, 36));
        frames.push_back(image);
    }
    return frames;
}

std::vector<QImage> LogoAnimation(QSize size) {
    std::vector<QImage> frames;
    // Leaves 3 px free on each side along the shorter edge: a 46 px edge gives a 40 px mark.
    const qreal side = std::min(size.width(), size.height()) - 6;
    const QRectF box((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    for (int frame = 0; frame < kLogoFrames; ++frame) {
        QImage image = NewImage(size.width(), size.height(), kFace);
        QPainter painter(&image);
        Prepare(painter);
        // Each frame advances 22.5 degrees and the last stops at 337.5, so the loop returns to
        // frame 0 without showing the resting position twice.
        DrawMark(painter, box, frame * 360.0 / kLogoFrames);
        frames.push_back(image);
    }
    return frames;
}

std::vector<QImage> LoginAdvAnimation() {
    const int w = kLoginAdvSize.width();
    const int h = kLoginAdvSize.height();
    // "벡스카로에 오신 것을 환영합니다"
    const QString welcome = QString::fromUtf8("\xEB\xB2\xA1\xEC\x8A\xA4\xEC\xB9\xB4\xEB\xA1\x9C\xEC\x97\x90 "
                                              "\xEC\x98\xA4\xEC\x8B\xA0 \xEA\xB2\x83\xEC\x9D\x84 "
                                              "\xED\x99\x98\xEC\x98\x81\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4");
    std::vector<QImage> frames;
    for (int frame = 0; frame < kLoginAdvFrames; ++frame) {
        QImage image = NewImage(w, h, kSky);
        QPainter painter(&image);
        Prepare(painter);
        // A band of light sweeps across the banner once per loop.
        const qreal sweep = -80 + frame * (w + 160.0) / kLoginAdvFrames;
        // Beyond its two ends the gradient stays fully transparent, so filling the whole banner
        // changes just the 120 px band. In frame 0 the band ends at x = -20, still off the
        // picture.
        QLinearGradient light(sweep - 60, 0, sweep + 60, 0);
        light.setColorAt(0, QColor(255, 255, 255, 0));
        light.setColorAt(0.5, QColor(255, 255, 255, 170));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(QRectF(0, 0, w, h), light);
        DrawMark(painter, QRectF(8, (h - 36) / 2.0, 36, 36), frame * 360.0 / kLoginAdvFrames);
        DrawText(painter, QRectF(54, 0, 110, h), QStringLiteral("Veskaro"), WordmarkFont(22), kBlueDark,
                 Qt::AlignLeft | Qt::AlignVCenter);
        DrawText(painter, QRectF(170, 0, w - 178, h), welcome, TextFont(14, true), kInk,
                 Qt::AlignLeft | Qt::AlignVCenter);
        frames.push_back(image);
    }
    return frames;
}

} // namespace pictures
