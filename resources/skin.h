// skin.h: the media player skin's bitmaps (the skin control's resources), drawn from the sizes and
// kinds of controls/tealface/skin_bitmaps.h in the skin's own palette.
#pragma once

#include "controls/tealface/skin_bitmaps.h"

#include <QImage>

namespace pictures {

QImage SkinBitmap(const skin::Bitmap& bitmap);

} // namespace pictures
