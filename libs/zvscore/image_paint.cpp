// image_paint.cpp: the clipping of partly decoded pictures and the keyed copy.
#include "zvscore/image_paint.h"

#include "zvscore/dc.h"
#include "zvscore/image_resource.h"

#include <QPainter>
#include <algorithm>

// Paints a picture record through the device context's QPainter. The clip box is first cut to the
// rows already decoded, then to the destination rectangle, and what is left is drawn directly or
// handed to the keyed copy. Both paths only narrow the painter's clip and wrap that change in save
// and restore, so the caller's painter state survives the call.
int PaintImageBitmap(CDC* dc, const tagIMAGEHANDLE* image, const RECT* dest, int stretch, int transparent,
                     COLORREF colour) {
    if (dc == nullptr || image == nullptr || dest == nullptr || image->Picture().isNull() ||
        image->rowsReady <= 0 || (image->playback && image->update.left == image->update.right)) {
        return -1;
    }
    const QImage& picture = image->Picture();
    const long width = picture.width();
    const long height = picture.height();
    const long ready = std::min(image->rowsReady, height);
    RECT clip = dc->GetClipBox();
    if (ready < height) {
        const long destHeight = dest->bottom - dest->top;
        if (!image->bottomUp) {
            // The first destination row not to be painted. With 25 of 100 rows ready and a
            // destination from 10 to 210, stretching gives 10 + 200 * 25 / 100 = 60, and own size
            // gives 10 + 25 = 35.
            const long limit = stretch ? dest->top + destHeight * ready / height : dest->top + ready;
            clip.bottom = std::min(clip.bottom, static_cast<LONG>(limit));
        } else {
            // Here the ready rows are the lowest, so the top edge moves instead: the same numbers
            // give 10 + 200 * 75 / 100 = 160 when stretched.
            const long limit =
                stretch ? dest->top + destHeight * (height - ready) / height : dest->top + height - ready;
            clip.top = std::max(clip.top, static_cast<LONG>(limit));
        }
        if (IsRectEmpty(clip)) {
            return 1;
        }
    }
    clip = IntersectRect(clip, *dest);
    if (IsRectEmpty(clip)) {
        return 1;
    }
    RECT source;
    RECT target;
    if (stretch) {
        source = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
        // The whole picture is mapped onto the whole destination and the clip does the cutting, so
        // the scale stays the same however little is visible.
        target = *dest;
    } else {
        // At its own size: only the part of the clip box the picture covers.
        target = IntersectRect(clip, RECT{dest->left, dest->top, static_cast<LONG>(dest->left + width),
                                          static_cast<LONG>(dest->top + height)});
        if (IsRectEmpty(target)) {
            return 1;
        }
        // Source and target get equal sizes, so nothing is scaled: with dest->left at 10, target
        // columns 30 to 50 read picture columns 20 to 40.
        source = RECT{target.left - dest->left, target.top - dest->top, target.right - dest->left,
                      target.bottom - dest->top};
    }
    if (transparent != 0) {
        PaintTransparentBitmap(dc, picture, &source, &target, &clip, colour);
        return 1;
    }
    QPainter* painter = dc->GetPainter();
    painter->save();
    painter->setClipRect(ToQRect(clip), Qt::IntersectClip);
    painter->drawImage(ToQRect(target), picture, ToQRect(source));
    painter->restore();
    return 1;
}

int PaintTransparentBitmap(CDC* dc, const QImage& bitmap, const RECT* source, const RECT* dest,
                           const RECT* clip, COLORREF colour) {
    if (dc == nullptr || bitmap.isNull() || IsRectEmpty(*source) || IsRectEmpty(*dest)) {
        return 0;
    }
    // The picture as it lands on the page (nearest pixels, so the key colour stays exact), with the key
    // colour made clear.
    QImage keyed = bitmap.copy(ToQRect(*source))
                       .scaled(dest->right - dest->left, dest->bottom - dest->top, Qt::IgnoreAspectRatio,
                               Qt::FastTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    if (keyed.isNull()) {
        return 0;
    }
    // COLORREF keeps red in its low byte and QRgb keeps blue there, so the channels are repacked:
    // 0x0000FF becomes 0xFF0000. The mask drops the alpha that qRgb sets, as the comparison below
    // does for each pixel.
    const QRgb key = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == key) {
                line[x] = 0;
            }
        }
    }
    QPainter* painter = dc->GetPainter();
    painter->save();
    painter->setClipRect(ToQRect(*clip), Qt::IntersectClip);
    painter->drawImage(dest->left, dest->top, keyed);
    painter->restore();
    return 1;
}
