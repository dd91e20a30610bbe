// fontsize.h: converting font heights between logical units (a negative height is a character
// height in pixels) and points, at the vertical resolution of a paint device or of the screen.
#pragma once

class QPaintDevice;

// |height| * 72 / dpi, rounded to the nearest integer. A null device means the primary screen
// (96 dpi when there is no GUI application).
int LFHeight2Point(const QPaintDevice* device, int height);
// -(points * dpi / 72), rounded to the nearest integer; the device as above.
int Point2LFHeight(const QPaintDevice* device, int points);
