// videotex_pdi.cpp: the picture description instructions: resets, domain, text and texture
// attributes, points, lines, arcs, rectangles, polygons, the text field, and the timed wait.
#include "controls/term/videotex/videotex.h"

#include "platform/core/clock.h"

#include <algorithm>
#include <cmath>

namespace videotex {

// Runs one picture description instruction: the opcode picks a handler, which pulls its own
// operands from the stream. Drawing handlers work from drawPoint_ in unit coordinates, and
// mapping_ turns these into pixels only when the canvas is called. Handlers that end in a break go
// on to GraphicsMoved, which may take the active text position along; those that return leave it
// alone. While recording_ is set, points, lines and arcs are added to the DRCS list instead of
// being drawn.
void CVideotex::Pdi(int opcode) {
    switch (opcode) {
    case 0x20:
        PdiReset();
        return;
    case 0x21:
        PdiDomain();
        return;
    case 0x22:
        PdiText();
        return;
    case 0x23:
        PdiTexture();
        return;
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
        PdiPoints(opcode);
        break;
    case 0x28:
    case 0x29:
    case 0x2A:
    case 0x2B:
        PdiLines(opcode);
        break;
    case 0x2C:
    case 0x2D:
    case 0x2E:
    case 0x2F:
        PdiArcs(opcode);
        return; // arcs never move the active position
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x33:
        PdiRects(opcode);
        break;
    case 0x34:
    case 0x35:
    case 0x36:
    case 0x37:
        PdiPolygon(opcode);
        break;
    case 0x38:
        PdiField();
        return;
    case 0x3C:
        SetColor();
        return;
    case 0x3D:
        PdiWait();
        return;
    case 0x3E:
        SelectColor();
        return;
    default: // incremental point, line and polygon, blink: operands read without effect
        SkipOperands();
        return;
    }
    GraphicsMoved();
}

// Each bit group of the two operands resets one area of state. A first operand of 0x49, for
// example, restores the operand lengths (bit 0), leaves the colours alone (bits 1 and 2 are zero)
// and clears the picture to entry 0, since (0x49 >> 3) & 7 is 1.
void CVideotex::PdiReset() {
    auto operand = [this] {
        const auto b = ReadOperandByte();
        // A missing operand counts as 0x40, whose six data bits are zero, so it resets nothing.
        return b ? *b : std::uint8_t{0x40};
    };
    const std::uint8_t first = operand();
    const std::uint8_t second = operand();
    if (first & 0x01) {
        singleLength_ = 1;
        multiLength_ = 3;
        threeD_ = false;
    }
    switch ((first >> 1) & 3) {
    case 1:
        ResetColorsToDefault(0);
        break;
    case 2:
        // Coming from mode 0 the drawing colour becomes entry 7; from the other modes the selected
        // entry stays, and it is then the only one marked as in use.
        if (style_.colorMode == 0) {
            style_.drawColor = 7;
        }
        style_.colorMode = 1;
        inUse_.fill(false);
        inUse_[style_.drawColor] = true;
        palette_.LoadDefaults();
        break;
    case 3:
        ResetColorsToDefault(1);
        break;
    default:
        break;
    }
    // The clear comes after the colour reset, so it uses the new map and drawing colour. Values 0,
    // 3 and 4 leave the picture as it is.
    const int clear = (first >> 3) & 7;
    if (clear == 1 || clear == 7) {
        Draw([&](CVideotexCanvas& c) { c.Clear(0); });
    } else if (clear == 2 || clear == 5 || clear == 6) {
        Draw([&](CVideotexCanvas& c) { c.Clear(style_.drawColor); });
    }
    if (second & 0x01) {
        style_.rotation = 0;
        path_ = 0;
        moveAttr_ = 0;
        style_.reverse = false;
        SetCharField(kDefaultCharWidth, kDefaultCharHeight);
        charSpacing_ = 1.0f;
        rowSpacing_ = 1.0f;
        scrollMode_ = false;
        style_.underline = false;
        SetDefaultField();
    }
    if (second & 0x08) {
        style_.texture = 0;
        style_.highlight = false;
    }
    // This empties the slots only. A macro that is running holds its own reference in macro_ and
    // can finish.
    if (second & 0x10) {
        for (auto& macro : macros_) {
            macro.reset();
        }
    }
}

void CVideotex::PdiDomain() {
    const auto b = ReadOperandByte();
    if (!b) {
        return;
    }
    // Bits 0 and 1 give a single-value length of 1 to 4, bits 2 to 4 a multi-value length of 1 to
    // 8. An operand of 0x48 gives 1 and 3, the lengths that a reset restores.
    singleLength_ = (*b & 3) + 1;
    multiLength_ = ((*b >> 2) & 7) + 1;
    threeD_ = (*b & 0x20) != 0;
    // The pel size is already read with the new multi-value length, so the lengths must be set
    // first. Without a pel size the old one stays in force.
    const auto pel = ReadValue();
    if (!pel) {
        return;
    }
    style_.pelUnitX = pel->x;
    style_.pelUnitY = pel->y;
    SetPelPixels();
    // A domain command inside a DRCS definition also changes the pel size with which the list will
    // be replayed.
    if (recording_ != nullptr) {
        recording_->pelUnitX = pel->x;
        recording_->pelUnitY = pel->y;
    }
}

// The operands are optional from the back: at the first missing one the method returns, and the
// attributes not yet reached keep their values. A first operand of 0x52 gives rotation 180, path 0
// and character spacing 1.25.
void CVideotex::PdiText() {
    const auto first = ReadOperandByte();
    if (!first) {
        return;
    }
    static constexpr float kCharSpacings[] = {1.0f, 1.25f, 1.5f, 0.7f};
    static constexpr float kRowSpacings[] = {1.0f, 1.25f, 1.5f, 2.0f};
    style_.rotation = (*first & 3) * 90;
    path_ = (*first >> 2) & 3;
    charSpacing_ = kCharSpacings[(*first >> 4) & 3];
    const auto second = ReadOperandByte();
    if (!second) {
        return;
    }
    rowSpacing_ = kRowSpacings[*second & 3];
    moveAttr_ = (*second >> 2) & 3;
    // With these two settings the drawing point follows the active position, so the two are
    // brought together at once and not only at the next movement.
    if (moveAttr_ == 0 || moveAttr_ == 1) {
        drawPoint_ = activePos_;
    }
    const auto size = ReadValue();
    if (!size) {
        return;
    }
    // A zero or negative size selects the default for that direction alone.
    const float width = size->x < 0.00001f ? kDefaultCharWidth : size->x;
    const float height = size->y < 0.00001f ? kDefaultCharHeight : size->y;
    if (std::fabs(width - style_.charWidth) > 0.0001f || std::fabs(height - style_.charHeight) > 0.0001f) {
        SetCharField(width, height);
    }
}

void CVideotex::PdiTexture() {
    const auto b = ReadOperandByte();
    if (!b) {
        return;
    }
    style_.texture = *b & 3;
    style_.highlight = (*b & 4) != 0;
    ReadValue(); // the mask size, not used
}

void CVideotex::PdiPoints(int opcode) {
    switch (opcode) {
    case 0x24:
        // Each further value replaces the one before, so the last one counts. Only this command
        // reads its values with the pointSetAbs operand test.
        while (const auto v = ReadValue(true)) {
            drawPoint_ = *v;
        }
        break;
    case 0x25:
        if (const auto v = ReadValue()) {
            drawPoint_ = drawPoint_ + *v;
        }
        break;
    case 0x26:
        while (const auto v = ReadValue()) {
            drawPoint_ = *v;
            DrawPoint(drawPoint_);
        }
        break;
    default:
        while (const auto v = ReadValue()) {
            drawPoint_ = drawPoint_ + *v;
            DrawPoint(drawPoint_);
        }
        break;
    }
}

void CVideotex::PdiLines(int opcode) {
    // These two opcodes draw a connected chain from the drawing point. From (0, 0), displacements
    // (0.1, 0) and (0, 0.1) draw to (0.1, 0) and from there to (0.1, 0.1).
    if (opcode <= 0x29) {
        while (const auto v = ReadValue()) {
            const VtPoint to = opcode == 0x28 ? *v : drawPoint_ + *v;
            DrawLine(drawPoint_, to);
            drawPoint_ = to;
        }
        return;
    }
    while (const auto start = ReadValue()) {
        // Set before the second value is read, so a start point without an end still moves the
        // drawing point.
        drawPoint_ = *start;
        const auto second = ReadValue();
        if (!second) {
            break;
        }
        const VtPoint to = opcode == 0x2A ? *second : *start + *second;
        DrawLine(*start, to);
        drawPoint_ = to;
    }
}

void CVideotex::PdiArcs(int opcode) {
    const bool filled = (opcode & 1) != 0;
    const bool set = opcode >= 0x2E;
    for (;;) {
        if (set) {
            const auto start = ReadValue();
            if (!start) {
                return;
            }
            drawPoint_ = *start;
        }
        const auto first = ReadValue();
        if (!first) {
            return;
        }
        // The displacements are chained: the middle is relative to the start and the end relative
        // to the middle. From (0.2, 0.2), values (0.1, 0.1) and (0.1, -0.1) give a middle of (0.3,
        // 0.3) and an end of (0.4, 0.2), where the next arc begins.
        const VtPoint middle = drawPoint_ + *first;
        const auto second = ReadValue();
        if (!second) {
            // A circle whose diameter joins the drawing point and the intermediate point.
            DrawArc(drawPoint_, middle, drawPoint_, filled);
            return;
        }
        const VtPoint end = middle + *second;
        DrawArc(drawPoint_, middle, end, filled);
        drawPoint_ = end;
    }
}

void CVideotex::PdiRects(int opcode) {
    const bool filled = (opcode & 1) != 0;
    const bool set = opcode >= 0x32;
    for (;;) {
        if (set) {
            const auto corner = ReadValue();
            if (!corner) {
                return;
            }
            drawPoint_ = *corner;
        }
        const auto size = ReadValue();
        if (!size) {
            return;
        }
        const VtPoint far = drawPoint_ + *size;
        Draw([&](CVideotexCanvas& c) {
            c.Rect(mapping_.Pixel(drawPoint_), mapping_.Pixel(far), filled, style_);
        });
        // Only x moves on, so rectangles in one command stand side by side on the same base line,
        // as the bars of a chart do.
        drawPoint_.x = far.x;
    }
}

void CVideotex::PdiPolygon(int opcode) {
    const bool filled = (opcode & 1) != 0;
    if (opcode >= 0x36) {
        const auto first = ReadValue();
        if (!first) {
            return;
        }
        drawPoint_ = *first;
    }
    std::vector<QPoint> vertices{mapping_.Pixel(drawPoint_)};
    // The outline is walked with a copy, so the drawing point stays at the first vertex.
    VtPoint vertex = drawPoint_;
    int count = 1;
    // Operands beyond the vertex limit are still read, and the polygon is not drawn.
    while (const auto v = ReadValue()) {
        if (++count <= kPolygonMaxVertices) {
            vertex = vertex + *v;
            vertices.push_back(mapping_.Pixel(vertex));
        }
    }
    if (count == 1 || count > kPolygonMaxVertices) {
        return;
    }
    // One vertex that fails the bounds drops the whole polygon; nothing is clipped.
    for (const QPoint& p : vertices) {
        if (p.x() < 0 || p.x() >= mapping_.Width() || p.y() < 0 || p.y() > mapping_.Height()) {
            return;
        }
    }
    Draw([&](CVideotexCanvas& c) { c.Polygon(vertices, filled, style_); });
}

// Without values the field becomes the whole unit area. One value is a size measured from the
// drawing point; two are origin and size.
void CVideotex::PdiField() {
    VtPoint origin{0, 0};
    VtPoint size{kUnitWidth, kUnitHeight};
    if (const auto first = ReadValue()) {
        if (const auto second = ReadValue()) {
            origin = *first;
            size = *second;
        } else {
            origin = drawPoint_;
            size = *first;
        }
    }
    SetField(origin, size);
}

void CVideotex::PdiWait() {
    const std::uint8_t b = NextByte();
    if (b != 0x5C && b != 0xDC) {
        UnreadByte();
        return;
    }
    long tenths = 0;
    while (const auto op = ReadOperandByte()) {
        // Capping the sum at every step keeps it from overflowing, however many operands follow.
        tenths = std::min(tenths + (*op & 0x3F), 10L * (kWaitLimitMs / 1000));
    }
    // Tenths of a second to the nearest second, halves up.
    const DWORD ms = std::min<DWORD>(static_cast<DWORD>((tenths + 5) / 10) * 1000, kWaitLimitMs);
    const DWORD start = GetTickCount();
    while (!stopped_) {
        // Unsigned subtraction stays right when the tick counter wraps. The rest is worked out
        // anew after each Wait, so an early return does not shorten the pause.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) {
            break;
        }
        view_.Wait(ms - elapsed);
    }
}

// Recorded points stay in unit coordinates, because the replay scales them to the size of the
// character cell.
void CVideotex::DrawPoint(VtPoint at) {
    if (recording_ != nullptr) {
        Record(DrcsRecord::Point, at);
        return;
    }
    Draw([&](CVideotexCanvas& c) { c.Point(mapping_.Pixel(at), style_); });
}

void CVideotex::DrawLine(VtPoint from, VtPoint to) {
    if (recording_ != nullptr) {
        Record(DrcsRecord::Line, from, to);
        return;
    }
    Draw([&](CVideotexCanvas& c) { c.Line(mapping_.Pixel(from), mapping_.Pixel(to), style_); });
}

void CVideotex::DrawArc(VtPoint start, VtPoint middle, VtPoint end, bool filled) {
    if (recording_ != nullptr) {
        Record(filled ? DrcsRecord::ArcFilled : DrcsRecord::ArcOutlined, start, middle, end);
        return;
    }
    Draw(
        [&](CVideotexCanvas& c) {
            c.Arc(mapping_.Pixel(start), mapping_.Pixel(middle), mapping_.Pixel(end), filled, style_);
        },
        kArcWeight);
}

} // namespace videotex
