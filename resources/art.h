// art.h: the look shared by every picture the generator draws: one small palette of flat colours,
// the Nanum faces, the brand mark, and a few painting helpers. Pictures are drawn with QPainter
// on QImage at their final pixel size.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace art {

// Palette.
inline const QColor kBlue{0x1F, 0x5F, 0xD9};      // brand
inline const QColor kBlueDark{0x17, 0x3E, 0x9E};  // brand, shaded
inline const QColor kBlueLight{0x5B, 0x93, 0xF5}; // brand, light
inline const QColor kSky{0xDC, 0xE8, 0xFC};       // brand, pale
inline const QColor kOrange{0xF5, 0x9E, 0x0B};    // accent: the mark's node, stars
inline const QColor kGreen{0x1F, 0xA0, 0x6A};
inline const QColor kRed{0xE5, 0x48, 0x4D};
inline const QColor kTeal{0x14, 0xA3, 0xB8};
inline const QColor kInk{0x26, 0x31, 0x45};   // text and outlines
inline const QColor kGrey{0x8A, 0x94, 0xA6};  // secondary text, disabled
inline const QColor kLine{0xC9, 0xD2, 0xE0};  // hairlines
inline const QColor kPanel{0xF4, 0xF6, 0xFA}; // dialog panels
inline const QColor kPaper{0xFF, 0xFF, 0xFF}; // white
inline const QColor kFace{0xEC, 0xF0, 0xF6};  // bar faces: band background and logo frames

// Faces from fonts-nanum. LoadFonts makes them available and reports whether they are.
bool LoadFonts(QString* error);
QFont WordmarkFont(qreal pixelSize);                // NanumSquareRound Bold
QFont TitleFont(qreal pixelSize);                   // NanumSquare Bold
QFont TextFont(qreal pixelSize, bool bold = false); // NanumGothic

// A blank image of the size, filled with fill (transparent when fill has alpha 0).
QImage NewImage(int width, int height, const QColor& fill);

// A painter with antialiasing for shapes and text.
void Prepare(QPainter& painter);

// The brand mark in box (kept square, centred): a rounded tile in the brand blue carrying a white
// "V" whose right arm ends in the orange node. For the animations the node can run a small circle
// that starts and ends at its resting place: nodeOrbitDegrees is how far along it is (0 = resting).
void DrawMark(QPainter& painter, const QRectF& box, qreal nodeOrbitDegrees = 0);
// The mark for the brand blue itself: a white tile with a blue "V".
void DrawMarkOnBrand(QPainter& painter, const QRectF& box);

// text in font and colour, centred in rect (or aligned by flags).
void DrawText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
              const QColor& colour, int flags = Qt::AlignCenter);

} // namespace art
