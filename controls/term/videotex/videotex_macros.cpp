// videotex_macros.cpp: macro definitions and their replay, the definitions the terminal reads and
// drops (transmit macros and textures), and the recording of DRCS drawing lists.
#include "controls/term/videotex/videotex.h"

namespace videotex {
namespace {

// Takes definitions out of the byte stream and keeps them for later use: macro bodies as shared
// read-only byte vectors, DRCS shapes as lists that the point, line and arc commands fill through
// recording_. A definition ends at the end code or at the next definition control, which goes back
// into the stream to be read as a command of its own. Replay copies nothing: RunMacro makes the
// stored body the current source and saves the interrupted one on the return stack.
constexpr std::uint8_t kEnd = 0x85;
constexpr std::uint8_t kEsc = 0x1B;

bool IsDefControl(std::uint8_t b) {
    return b >= 0x80 && b <= 0x84;
}

} // namespace

void CVideotex::DefineMacro(bool runNow) {
    const std::uint8_t code = NextByte();
    if (code < 0x20 || code > 0x7F) {
        return;
    }
    std::vector<std::uint8_t> body;
    bool tooLong = false;
    auto collect = [&](std::uint8_t b) {
        if (body.size() < kMacroMaxLength) {
            body.push_back(b);
        } else {
            // Bytes over the limit are still consumed to stay in step with the stream, but the
            // definition then leaves its slot empty.
            tooLong = true;
        }
    };
    while (!stopped_) {
        const std::uint8_t b = NextByte();
        if (b == kEnd) {
            break;
        }
        if (IsDefControl(b)) {
            UnreadByte();
            break;
        }
        if (b == kEsc) {
            const std::uint8_t next = NextByte();
            if (next == 0x45) {
                break;
            }
            if (next >= 0x40 && next <= 0x44) {
                // Both bytes go back, so the next definition control is read whole.
                UnreadByte();
                UnreadByte();
                break;
            }
            collect(kEsc);
            // The byte after the escape gets its own checks: in 1B 1B 45 the first escape joins
            // the body and the other two bytes end it.
            UnreadByte();
            continue;
        }
        collect(b);
    }
    // A running macro keeps the body it is reading: the slot only drops its own reference.
    macros_[code - 0x20].reset();
    recording_ = nullptr;
    if (!body.empty() && !tooLong && !stopped_) {
        body.push_back(kEnd);
        macros_[code - 0x20] = std::make_shared<const std::vector<std::uint8_t>>(std::move(body));
    }
    if (runNow) {
        RunMacro(code);
    }
}

void CVideotex::SkipDefinition(bool texture) {
    while (!stopped_) {
        const std::uint8_t b = NextByte();
        if (b == kEnd) {
            break;
        }
        if (IsDefControl(b)) {
            UnreadByte();
            break;
        }
        if (b == kEsc) {
            const std::uint8_t next = NextByte();
            if (next >= 0x40 && next <= 0x45) {
                UnreadByte();
                UnreadByte();
                break;
            }
            UnreadByte();
            if (texture) {
                break;
            }
        }
    }
    if (texture) {
        recording_ = nullptr;
    }
}

void CVideotex::RunMacro(int code) {
    // Codes with the high bit set name the same slots: A1 becomes 21 and then slot 1.
    const int index = (code & 0x7F) - 0x20;
    if (index < 0 || !macros_[index] || macroDepth_ >= kMacroStackDepth) {
        return;
    }
    returnStack_[macroDepth_] = macro_;
    ++macroDepth_;
    macro_ = {macros_[index], 0};
}

void CVideotex::DefineDrcs() {
    const std::uint8_t code = NextByte();
    if (code < 0x20 || code > 0x7F) {
        return;
    }
    auto list = std::make_unique<DrcsList>();
    list->pelUnitX = style_.pelUnitX;
    list->pelUnitY = style_.pelUnitY;
    // Set before the slot is replaced, so recording_ never points at the old list, which the
    // assignment below destroys.
    recording_ = list.get();
    drcs_[code - 0x20] = std::move(list);
}

void CVideotex::Record(DrcsRecord::Kind kind, VtPoint a, VtPoint b, VtPoint c) {
    DrcsRecord record;
    record.kind = kind;
    record.p[0] = a;
    record.p[1] = b;
    record.p[2] = c;
    recording_->records.push_back(record);
}

} // namespace videotex
