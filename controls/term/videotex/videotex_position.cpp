// videotex_position.cpp: the reset state, the text field, and the movement of the active position:
// the character advance with its wrap, the cursor controls with their field bounds or the field's
// scrolling, and how the drawing point and the active position follow each other.
#include "controls/term/videotex/videotex.h"

#include <cmath>

namespace videotex {
namespace {

// Unit positions add up in floats: compare with a margin far below a pixel, so that forty steps of
// 0.025 end on the field's edge and not beyond it.
constexpr float kEps = 1e-5f;

// Values within the margin count as equal: exactly on an edge Below and Beyond both say no, while
// AtOrBeyond says yes.
bool Below(float a, float b) {
    return a < b - kEps;
}
bool Beyond(float a, float b) {
    return a > b + kEps;
}
bool AtOrBeyond(float a, float b) {
    return a >= b - kEps;
}

} // namespace

void CVideotex::ResetState() {
    sets_ = {0x42, 0x57, 0x7C, 0x7D, 0x42, 0x57};
    moveAttr_ = 0;
    fieldEntry_ = false;
    // With the depth at zero, the sources still saved on the return stack are no longer reached.
    macroDepth_ = 0;
    macro_ = {};
    recording_ = nullptr;
    style_.colorMode = 0;
    style_.drawColor = 7;
    inUse_[0] = true;
    inUse_[7] = true;
    singleLength_ = 1;
    multiLength_ = 3;
    threeD_ = false;
    style_.pelX = 1;
    style_.pelY = 1;
    // The picture may not have a size yet, and the division needs one. The default pel is one
    // pixel: a width of 256 gives 1/256.
    if (mapping_.Width() > 0) {
        style_.pelUnitX = 1.0f / static_cast<float>(mapping_.Width());
        style_.pelUnitY = 1.0f / static_cast<float>(mapping_.Height());
    }
    style_.rotation = 0;
    path_ = 0;
    charSpacing_ = 1.0f;
    rowSpacing_ = 1.0f;
    SetCharField(kDefaultCharWidth, kDefaultCharHeight);
    style_.texture = 0;
    style_.highlight = false;
    style_.underline = false;
    scrollMode_ = false;
    style_.reverse = false;
    SetDefaultField();
}

void CVideotex::SetPelPixels() {
    // Rounds halves away from zero and keeps the sign, which tells the side the pel extends to. At
    // a width of 256, 0.01 gives 2.56 and so 3 pixels, -0.01 gives -3, and 0.001 would give 0 and
    // is raised to 1.
    auto pixels = [](double size) {
        const int p = ClampedTrunc(size < 0 ? size - 0.5 : size + 0.5);
        return p == 0 ? 1 : p;
    };
    style_.pelX = pixels(static_cast<double>(mapping_.Width()) * style_.pelUnitX);
    style_.pelY = pixels(static_cast<double>(mapping_.Height()) * style_.pelUnitY);
}

void CVideotex::SetDefaultField() {
    SetField({0, 0}, {kUnitWidth, kUnitHeight});
}

void CVideotex::SetField(VtPoint origin, VtPoint size) {
    fieldOrigin_ = origin;
    fieldSize_ = size;
    fieldCorner_ = origin + size;
    // A negative size puts the corner left of or below the origin, so the bounds are sorted for
    // the tests. Origin (0.5, 0.5) with size (-0.5, -0.25) gives a minimum of (0, 0.25) and a
    // maximum of (0.5, 0.5).
    fieldMin_ = {std::fmin(origin.x, fieldCorner_.x), std::fmin(origin.y, fieldCorner_.y)};
    fieldMax_ = {std::fmax(origin.x, fieldCorner_.x), std::fmax(origin.y, fieldCorner_.y)};
}

bool CVideotex::Rotated() const {
    return style_.rotation == 90 || style_.rotation == 270;
}

// The distance one character takes along an axis, without a sign; the callers add the direction.
// At 90 and 270 degrees a character's height lies along x, so width and height change places.
float CVideotex::CharStep(bool alongX, float spacing) const {
    const float w = Rotated() ? style_.charHeight : style_.charWidth;
    const float h = Rotated() ? style_.charWidth : style_.charHeight;
    return std::fabs((alongX ? w : h) * spacing);
}

float CVideotex::RowStep(bool alongX) const {
    const float w = Rotated() ? style_.charHeight : style_.charWidth;
    const float h = Rotated() ? style_.charWidth : style_.charHeight;
    return std::fabs(rowSpacing_ * (alongX ? w : h));
}

bool CVideotex::InsideField(VtPoint p) const {
    return AtOrBeyond(p.x, fieldMin_.x) && !Beyond(p.x, fieldMax_.x) && AtOrBeyond(p.y, fieldMin_.y) &&
           !Beyond(p.y, fieldMax_.y);
}

void CVideotex::Advance(float spacing) {
    // Tells whether this advance itself started a new row; each call sets it afresh.
    wrap_ = false;
    VtPoint& p = activePos_;
    switch (path_) {
    case 0:
        p.x += CharStep(true, spacing);
        break;
    case 1:
        p.x -= CharStep(true, spacing);
        break;
    case 2:
        p.y += CharStep(false, spacing);
        break;
    default:
        p.y -= CharStep(false, spacing);
        break;
    }
    // A position outside the field moves on freely and never wraps.
    if (InsideField(p)) {
        // Does the next character still fit?
        const float w = Rotated() ? style_.charHeight : style_.charWidth;
        const float h = Rotated() ? style_.charWidth : style_.charHeight;
        // In a field from 0 to 1 with characters 0.025 wide, x = 0.975 still has room, since 0.975
        // + 0.025 only reaches the edge. At x = 1 the next character would not fit, so the
        // position goes to the left edge one row down. The row direction turns with the path:
        // rightward text steps down, leftward up, upward right and downward left.
        if (path_ == 0 && Beyond(p.x + w, fieldMax_.x)) {
            p = {fieldMin_.x, p.y - RowStep(false)};
            wrap_ = true;
        } else if (path_ == 1 && Below(p.x - w, fieldMin_.x)) {
            p = {fieldMax_.x, p.y + RowStep(false)};
            wrap_ = true;
        } else if (path_ == 2 && Beyond(p.y + h, fieldMax_.y)) {
            p = {p.x + RowStep(true), fieldMin_.y};
            wrap_ = true;
        } else if (path_ == 3 && Below(p.y - h, fieldMin_.y)) {
            p = {p.x - RowStep(true), fieldMax_.y};
            wrap_ = true;
        }
    }
    ActiveMoved();
}

void CVideotex::MoveActive(Move move) {
    VtPoint& p = activePos_;
    // Tested before the move: only a position that starts inside is held in the field afterwards,
    // so one placed outside can move without being pulled in.
    const bool inside = InsideField(p);
    const float charX = CharStep(true, charSpacing_), charY = CharStep(false, charSpacing_);
    const float rowX = RowStep(true), rowY = RowStep(false);
    if (move == Move::Forward || move == Move::Backward) {
        const float sign = move == Move::Forward ? 1.0f : -1.0f;
        switch (path_) {
        case 0:
            p.x += sign * charX;
            break;
        case 1:
            p.x -= sign * charX;
            break;
        case 2:
            p.y += sign * charY;
            break;
        default:
            p.y -= sign * charY;
            break;
        }
        // Leaving along the path continues in the neighbouring row. Unlike Advance, this tests the
        // position itself and not whether a character fits. Moving back from x = 0 on path 0 ends
        // one character step before the right edge, one row up.
        if (inside) {
            if (Beyond(p.x, fieldMax_.x)) {
                p = {fieldMin_.x, p.y - rowY};
            } else if (Below(p.x, fieldMin_.x)) {
                p = {fieldMax_.x - charX, p.y + rowY};
            } else if (Beyond(p.y, fieldMax_.y)) {
                p = {p.x + rowX, fieldMin_.y};
            } else if (Below(p.y, fieldMin_.y)) {
                p = {p.x - rowX, fieldMax_.y - charY};
            }
        }
    } else {
        // Down means toward the next row as Advance would choose it, so the axis and the sign
        // depend on the path.
        const float sign = move == Move::Down ? 1.0f : -1.0f;
        switch (path_) {
        case 0:
            p.y -= sign * rowY;
            break;
        case 1:
            p.y += sign * rowY;
            break;
        case 2:
            p.x += sign * rowX;
            break;
        default:
            p.x -= sign * rowX;
            break;
        }
    }
    // Without scrolling the position comes in again at the opposite side. The upper edge itself
    // counts as outside, because a row extends upward from its position and would lie beyond the
    // field.
    if (inside && !scrollMode_) {
        if (Below(p.y, fieldMin_.y)) {
            p.y = fieldMax_.y - rowY;
        }
        if (AtOrBeyond(p.y, fieldMax_.y)) {
            p.y = fieldMin_.y;
        }
        if (Below(p.x, fieldMin_.x)) {
            p.x = fieldMax_.x - rowX;
        }
        if (AtOrBeyond(p.x, fieldMax_.x)) {
            p.x = fieldMin_.x;
        }
    } else if (inside) {
        // The field's contents make room and the position steps back into it.
        if (Below(p.y, fieldMin_.y)) {
            ScrollField(ScrollDirection::Up, rowY);
            p.y += rowY;
        } else if (AtOrBeyond(p.y, fieldMax_.y)) {
            ScrollField(ScrollDirection::Down, rowY);
            p.y -= rowY;
        }
        if (Below(p.x, fieldMin_.x)) {
            ScrollField(ScrollDirection::Right, rowX);
            p.x += rowX;
        } else if (AtOrBeyond(p.x, fieldMax_.x)) {
            ScrollField(ScrollDirection::Left, rowX);
            p.x -= rowX;
        }
    }
    ActiveMoved();
}

// Goes back to where a row begins on the current path; the coordinate across the path stays.
void CVideotex::ReturnToEdge() {
    switch (path_) {
    case 0:
        activePos_.x = fieldMin_.x;
        break;
    case 1:
        activePos_.x = fieldMax_.x;
        break;
    case 2:
        activePos_.y = fieldMin_.y;
        break;
    default:
        activePos_.y = fieldMax_.y;
        break;
    }
    ActiveMoved();
}

void CVideotex::HomePosition() {
    // Unit y grows upward and a position marks the bottom of its row, so the top row starts one
    // row step below the upper edge.
    activePos_ = {fieldMin_.x, fieldMax_.y - RowStep(false)};
    ActiveMoved();
}

void CVideotex::ActiveMoved() {
    // moveAttr_ decides who follows whom: 0 ties the two points together, 1 lets the drawing point
    // follow the text, 2 lets the text follow the drawing, and 3 keeps them apart. ActiveMoved and
    // GraphicsMoved assign directly and do not call each other, so the link cannot loop.
    if (moveAttr_ == 0 || moveAttr_ == 1) {
        drawPoint_ = activePos_;
    }
}

void CVideotex::GraphicsMoved() {
    if (moveAttr_ == 0 || moveAttr_ == 2) {
        activePos_ = drawPoint_;
    }
}

QRect CVideotex::FieldPixelRect() const {
    const int left = mapping_.PixelX(fieldMin_.x), right = mapping_.PixelX(fieldMax_.x);
    // Pixel rows count downward, so the field's largest y gives the top row.
    const int top = mapping_.PixelY(fieldMax_.y), bottom = mapping_.PixelY(fieldMin_.y);
    return {left, top, right - left, bottom - top};
}

void CVideotex::ScrollField(ScrollDirection direction, float distance) {
    Draw([&](CVideotexCanvas& c) { c.Scroll(FieldPixelRect(), direction, distance, style_); });
}

void CVideotex::DrawMosaic(int code) {
    // The character field measured at the active position along the rotated text directions.
    VtPoint corner{style_.charWidth, style_.charHeight};
    switch (style_.rotation) {
    case 90:
        // At 90 degrees the width runs up and the height runs to the left.
        corner = {-style_.charHeight, style_.charWidth};
        break;
    case 180:
        corner = {-style_.charWidth, -style_.charHeight};
        break;
    case 270:
        corner = {style_.charHeight, -style_.charWidth};
        break;
    default:
        break;
    }
    const QPoint at = mapping_.Pixel(activePos_);
    const QPoint far = mapping_.Pixel(activePos_ + corner);
    // Both corners are mapped before subtracting, so a cell ends on the pixel where a neighbour
    // one character further begins; rounding the size by itself could leave gaps.
    const int dx = std::abs(far.x() - at.x()), dy = std::abs(at.y() - far.y());
    // The cell is given along the character's own axes, so the swap is undone for quarter turns.
    const QSize cell = Rotated() ? QSize(dy, dx) : QSize(dx, dy);
    Draw([&](CVideotexCanvas& c) { c.Mosaic(at, cell, code, style_); });
}

} // namespace videotex
