// ad_layout.h: where the advertisement control puts things: the rectangle of each text line in the
// bounds (one line centred vertically, two around the middle, more from the top) and the place of a
// picture in an area (centred on an axis where it is smaller, from 0 where it is not; never scaled).
#pragma once

#include <QRect>
#include <QSize>

// 1 minus the font height of -13.
constexpr int kAdLineHeight = 14;

// Line i of count lines in bounds.
QRect AdLineRect(const QRect& bounds, int count, int index);

// The picture of that size placed in an area of that size, in the area's coordinates.
QRect AdFitRect(const QSize& picture, const QSize& area);
