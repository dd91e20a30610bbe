// classic_look.h: the system frame-control look the engine draws its window objects with, the same
// whatever the desktop style: raised and pressed push frames, check boxes, radio marks, scroll arrows
// and thumbs, the size grip, 3-D edges, dotted focus rectangles and the darkened drop shadow.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace classic {

// The classic system colours.
inline const QColor kButtonFace(192, 192, 192);
inline const QColor kButtonShadow(128, 128, 128);
inline const QColor kButtonHighlight(255, 255, 255);
inline const QColor kDarkShadow(0, 0, 0);
inline const QColor kScrollBar(224, 224, 224);
inline const QColor kActiveCaption(0, 0, 128);
// The system's edge width and height.
constexpr int kEdge = 2;

enum class Arrow { Up, Down, Left, Right };

void DrawPushFrame(QPainter& p, const QRect& r, bool pressed);
void DrawCheckMark(QPainter& p, const QRect& r, bool checked, bool flat, bool inactive);
void DrawRadioMark(QPainter& p, const QRect& r, bool checked, bool flat, bool inactive);
void DrawScrollArrow(QPainter& p, const QRect& r, Arrow direction, bool pressed, bool inactive);
void DrawSizeGrip(QPainter& p, const QRect& r);
void DrawEdge(QPainter& p, const QRect& r, bool raised);
void DrawFocusRect(QPainter& p, const QRect& r);
// Darkens what is painted under the rectangle by 20 %, as the imaging library's intensity -200 does.
void Darken(QPainter& p, const QRect& r);

} // namespace classic
