// videotex_canvas.h: the drawing half of the videotex object as seen by its decoder. The decoder
// works out positions and attributes and calls these operations with drawing-area pixels; the
// renderer (videotex_renderer.h) draws them into the retained picture, and tests record them.
#pragma once

#include "controls/term/videotex/videotex_types.h"

#include <QRect>
#include <QSize>

#include <string>
#include <string_view>
#include <vector>

namespace videotex {

class CVideotexCanvas {
public:
    virtual ~CVideotexCanvas() = default;

    // The whole drawing area in colour-map entry `color`.
    virtual void Clear(int color) = 0;
    virtual void Point(QPoint at, const VideotexStyle& style) = 0;
    virtual void Line(QPoint from, QPoint to, const VideotexStyle& style) = 0;
    // A rectangle between two opposite corners.
    virtual void Rect(QPoint corner, QPoint farCorner, bool filled, const VideotexStyle& style) = 0;
    // Vertices in order; the outline is closed back to the first.
    virtual void Polygon(const std::vector<QPoint>& vertices, bool filled, const VideotexStyle& style) = 0;
    // Through start, intermediate and end; a circle when start and end are the same point.
    virtual void Arc(QPoint start, QPoint middle, QPoint end, bool filled, const VideotexStyle& style) = 0;
    // One character whose cell has its bottom-left corner at `baseline`: one ASCII byte, or the two
    // bytes (bit 7 set) of a Korean character.
    virtual void Character(QPoint baseline, std::string_view bytes, const VideotexStyle& style) = 0;
    // A 2 x 3 mosaic character in a cell of `cell` pixels, measured along the text directions.
    virtual void Mosaic(QPoint baseline, QSize cell, int code, const VideotexStyle& style) = 0;
    virtual void Drcs(QPoint baseline, const DrcsList& drcs, const VideotexStyle& style) = 0;
    // Moves the inside of the field rectangle (pixels) by `distance` unit coordinates.
    virtual void Scroll(QRect field, ScrollDirection direction, float distance,
                        const VideotexStyle& style) = 0;
    // The text fonts for a character field of width x height unit coordinates.
    virtual void RebuildFonts(float width, float height) = 0;

    // Field entry: the field filled white, its text drawn in colour-map entry 0 from the top-left
    // corner; the width of the text is returned for the caret.
    virtual void FieldBackground(QRect field) = 0;
    virtual int FieldText(QPoint topLeft, const std::string& text) = 0;
    // The single-byte font's average character width and height.
    virtual QSize CaretSize() const = 0;
};

} // namespace videotex
