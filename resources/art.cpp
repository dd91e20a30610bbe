// art.cpp: the fonts, the brand mark and the painting helpers.
#include "art.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Supplies the fonts, blank images, painter settings and drawing helpers that the picture code
// builds on. LoadFonts has to succeed before text is drawn, because the font functions ask for a
// face by family name and Qt quietly substitutes another when that family is absent. PaintMark
// holds the one drawing of the brand mark, and its two callers differ in colours and in whether
// the node can move.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/nanum";
constexpr const char* kFontFiles[] = {"NanumSquareRoundB.ttf", "NanumSquareB.ttf", "NanumGothic.ttf",
                                      "NanumGothicBold.ttf"};

QFont MakeFont(const char* family, qreal pixelSize, int weight) {
    QFont font(QString::fromLatin1(family));
    // QFont takes whole pixels, so a fractional size is rounded: 13.6 becomes 14.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

// Stops at the first file that fails and writes error only then; faces registered before it stay
// registered. Qt's font database needs the QGuiApplication to exist first.
bool LoadFonts(QString* error) {
    for (const char* file : kFontFiles) {
        const QString path = QDir(QString::fromLatin1(kFontFolder)).filePath(QString::fromLatin1(file));
        if (QFontDatabase::addApplicationFont(path) < 0) {
            *error = QStringLiteral("cannot load %1 (package fonts-nanum)").arg(path);
            return false;
        }
    }
    return true;
}

QFont WordmarkFont(qreal pixelSize) {
    return MakeFont("NanumSquareRound", pixelSize, QFont::Bold);
}

QFont TitleFont(qreal pixelSize) {
    return MakeFont("NanumSquare", pixelSize, QFont::Bold);
}

QFont TextFont(qreal pixelSize, bool bold) {
    return MakeFont("NanumGothic", pixelSize, bold ? QFont::Bold : QFont::Normal);
}

QImage NewImage(int width, int height, const QColor& fill) {
    // A new QImage has uninitialised pixels, so the fill is needed even for a transparent picture.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

namespace {

void PaintMark(QPainter& painter, const QRectF& box, qreal nodeOrbitDegrees, const QColor& tileColour,
               const QColor& vColour) {
    const qreal side = std::min(box.width(), box.height());
    painter.save();
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    // From here the mark is drawn in units of a 100 x 100 tile, pen widths included: in a 36 px
    // box the 15-unit stroke comes out 5.4 px wide.
    painter.scale(side / 100.0, side / 100.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(tileColour);
    painter.drawRoundedRect(QRectF(0, 0, 100, 100), 24, 24);

    QPen stroke(vColour, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    QPainterPath v;
    v.moveTo(24, 30);
    v.lineTo(47, 74);
    v.lineTo(66, 38);
    painter.drawPath(v);

    QPointF node(74, 26);
    const qreal a = qDegreesToRadians(nodeOrbitDegrees);
    // Subtracting 1 from the cosine makes the offset zero at 0 degrees. At 90 degrees the node is
    // at (67, 33) and at 180 at (60, 26), a circle of radius 7 that keeps the node inside the
    // tile. It is painted after the V so that it covers the end of the right arm.
    node += QPointF(7 * (std::cos(a) - 1), 7 * std::sin(a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOrange);
    painter.drawEllipse(node, 11, 11);
    painter.restore();
}

} // namespace

void DrawMark(QPainter& painter, const QRectF& box, qreal nodeOrbitDegrees) {
    PaintMark(painter, box, nodeOrbitDegrees, kBlue, kPaper);
}

void DrawMarkOnBrand(QPainter& painter, const QRectF& box) {
    PaintMark(painter, box, 0, kPaper, kBlue);
}

void DrawText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
              const QColor& colour, int flags) {
    // Saving the state keeps the caller's font and pen as they were.
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
    painter.restore();
}

} // namespace art
