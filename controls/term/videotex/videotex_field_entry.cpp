// videotex_field_entry.cpp: typing an answer into an unprotected field. The field is shown white
// with its text in colour 0 and the owner view's caret after it; Enter sends the host a small
// videotex message that describes the field and carries the text padded to 80 bytes.
#include "controls/term/videotex/videotex.h"

#include <cmath>

namespace videotex {
namespace {

// A unit point as four operand bytes of twelve-bit coordinates, the top bits first.
void AppendPoint(std::vector<std::uint8_t>& out, VtPoint p) {
    auto twelveBits = [](float v) {
        return static_cast<int>(static_cast<long long>(std::trunc(v * 2048.0)) & 0xFFF);
    };
    const int x = twelveBits(p.x);
    const int y = twelveBits(p.y);
    for (int k = 0; k < 4; ++k) {
        const int shift = 9 - 3 * k;
        out.push_back(static_cast<std::uint8_t>(0xC0 + 8 * ((x >> shift) & 7) + ((y >> shift) & 7)));
    }
}

} // namespace

void CVideotex::StartFieldEntry() {
    if (stopped_) {
        return;
    }
    fieldSize_ = {fieldCorner_.x - fieldOrigin_.x, fieldCorner_.y - fieldOrigin_.y};
    const QRect field = FieldPixelRect();
    Draw([&](CVideotexCanvas& c) { c.FieldBackground(field); });
    if (canvas_) {
        view_.CreateCaret(canvas_->CaretSize());
    }
    view_.ShowCaretAt(field.topLeft());
    fieldEntry_ = true;
    DrawField();
}

void CVideotex::DrawField() {
    view_.HideCaret();
    const QRect field = FieldPixelRect();
    int textWidth = 0;
    Draw([&](CVideotexCanvas& c) {
        c.FieldBackground(field);
        textWidth = c.FieldText(field.topLeft(), fieldText_);
    });
    view_.ShowCaretAt(field.topLeft() + QPoint(textWidth, 0));
}

void CVideotex::TypeChar(std::uint8_t ch) {
    if (!fieldEntry_) {
        WriteByte(ch);
        return;
    }
    if (ch == 0x08) {
        if (!fieldText_.empty()) {
            fieldText_.pop_back();
        }
    } else if (ch != 0x0D && fieldText_.size() < kFieldTextMax) {
        fieldText_.push_back(static_cast<char>(ch));
    }
    DrawField();
    if (ch != 0x0D) {
        return;
    }
    SendFieldAnswer();
    fieldText_.clear();
    fieldEntry_ = false;
    view_.HideCaret();
    view_.DestroyCaret();
}

void CVideotex::SendFieldAnswer() {
    std::vector<std::uint8_t> out = {0x1F, 0x40, 0x40, 0xA1, 0xCC, 0xC0, 0xC0, 0xC0, 0xC0, 0xB8};
    AppendPoint(out, fieldOrigin_);
    AppendPoint(out, fieldSize_);
    out.insert(out.end(), {0xA2, 0xC0, 0xC0, 0xC0, 0xC1, 0xF2, 0xC0, 0xA4});
    AppendPoint(out, fieldOrigin_);
    out.insert(out.end(), {0xBE, 0xC0, 0xDC, 0x1B, 0x24, 0x29, 0x43, 0x0F});
    std::string text = fieldText_;
    text.resize(kFieldTextMax, ' ');
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), {0x1B, 0x2D, 0x57, 0x85, 0xA4});
    AppendPoint(out, fieldOrigin_);
    out.push_back(0x1A);
    for (std::uint8_t b : out) {
        WriteByte(b);
    }
}

} // namespace videotex
