// image_paint.h: painting a picture record that may be only partly decoded: the rows not ready yet
// are clipped away, the picture is painted at its own size or stretched, and optionally with one
// colour keyed out (transparent). Backs, images and bitmap buttons paint their pictures with these.
#pragma once

#include "zvscore/zvs_types.h"

class CDC;
class QImage;
struct tagIMAGEHANDLE;

// 1 when painted, or when nothing of it is visible in the clip box yet; -1 when there is nothing to
// paint (no record, no picture, no row ready, or an animation that has rendered nothing yet).
int PaintImageBitmap(CDC* dc, const tagIMAGEHANDLE* image, const RECT* dest, int stretch, int transparent,
                     COLORREF colour);
// Paints source of the bitmap into dest, within clip, leaving the pixels of the colour (its low 24
// bits; palette black included) unpainted. 1, or 0 when there is no bitmap.
int PaintTransparentBitmap(CDC* dc, const QImage& bitmap, const RECT* source, const RECT* dest,
                           const RECT* clip, COLORREF colour);
