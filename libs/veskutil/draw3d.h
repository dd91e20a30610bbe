// draw3d.h: raised and sunken edges for the list controls' frames, drawn with a QPainter. A
// rectangle's right and bottom edges lie at x + width and y + height, outside it, as the list
// controls measure them.
#pragma once

class QPainter;
class QRect;

// Edge kinds of Draw3DLine, tested in this order; bit 0 set makes the edge sunken.
constexpr int k3DSunken = 0x01;
constexpr int k3DTop = 0x04;
constexpr int k3DBottom = 0x08;
constexpr int k3DLeft = 0x10;
constexpr int k3DRight = 0x20;

// Four bands of `width` along the inside of the rectangle in the button-face colour.
void Draw3DFaceFrame(QPainter& painter, const QRect& rect, int width);
// The rectangle's four edges; nothing when width is 0 or the rectangle is not visible.
void Draw3DRect(QPainter& painter, const QRect& rect, int width, int flags);
// One edge as a filled four-point polygon, light or grey by its kind and bit 0.
void Draw3DLine(QPainter& painter, int x, int y, int length, int width, int flags);
