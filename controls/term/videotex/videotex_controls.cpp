// videotex_controls.cpp: how each byte is taken: graphic bytes by the set invoked into GL or GR,
// the C0 and C1 controls, escape sequences with their set designations and shifts, and the private
// ESC & sequences that the host asks the terminal with.
#include "controls/term/videotex/videotex.h"

namespace videotex {
namespace {

// Decodes one byte at a time: ProcessByte hands it to Dispatch, which splits it by range into
// graphic codes, C0 and C1 controls. Escape sequences store set identifiers in G0 to G3, shifts
// copy those into GL or GR, and Graphic switches on the copied identifier, so the constants below
// are both the bytes received and the values stored in sets_. Commands that need more bytes pull
// them through NextByte and give back one that does not belong to them with UnreadByte.
constexpr std::uint8_t kPrimarySet = 0x42;
constexpr std::uint8_t kKoreanSet = 0x43;
constexpr std::uint8_t kPdiSet = 0x57;
constexpr std::uint8_t kMacroSet = 0x7A;
constexpr std::uint8_t kDrcsSet = 0x7B;
constexpr std::uint8_t kSupplementarySet = 0x7C;
constexpr std::uint8_t kMosaicSet = 0x7D;

} // namespace

void CVideotex::ProcessByte(std::uint8_t byte) {
    if (stopped_) {
        return;
    }
    // The flag is sampled before dispatch, so a wrap that this byte causes outlives it. CR and LF
    // leave the flag set, which lets C0 drop the line feed of a CR LF pair that follows an
    // automatic wrap.
    const bool wasWrapped = wrap_;
    Dispatch(byte);
    if (wasWrapped && byte != 0x0D && byte != 0x0A) {
        wrap_ = false;
    }
}

void CVideotex::Dispatch(std::uint8_t b) {
    // Bits 5 and 6 are both clear only in 0x00-0x1F and 0x80-0x9F, the two control ranges. For
    // example 0x41 goes through GL and 0xC1 through GR, both with code 0x41.
    if ((b & 0x60) != 0) {
        Graphic(sets_[b >= 0x80 ? GR : GL], b);
    } else if (b >= 0x80) {
        C1(b);
    } else {
        C0(b);
    }
}

void CVideotex::Graphic(std::uint8_t set, std::uint8_t b) {
    const std::uint8_t code = b & 0x7F;
    switch (set) {
    case kPrimarySet: {
        const char text[1] = {static_cast<char>(code)};
        Draw([&](CVideotexCanvas& c) { c.Character(mapping_.Pixel(activePos_), {text, 1}, style_); });
        Advance(charSpacing_);
        break;
    }
    case kKoreanSet: {
        // Both bytes are taken within one dispatch, so a single shift covers the whole character.
        // If the line ends here, NextByte gives 0 and Draw skips the half character.
        const std::uint8_t second = NextByte();
        const char text[2] = {static_cast<char>(b | 0x80), static_cast<char>(second | 0x80)};
        Draw([&](CVideotexCanvas& c) { c.Character(mapping_.Pixel(activePos_), {text, 2}, style_); });
        Advance(charSpacing_ < 1.0f ? 0.92f : charSpacing_);
        break;
    }
    case kPdiSet:
        if (code < 0x40) {
            Pdi(code);
        }
        break;
    case kMacroSet:
        RunMacro(code);
        break;
    case kDrcsSet: {
        // Dispatch sends only codes 0x20 to 0x7F here, so the index stays within the 96 entries.
        // An undefined character draws nothing but still moves the position.
        const DrcsList* list = drcs_[code - 0x20].get();
        if (list != nullptr) {
            // The weight counts only while a macro runs: 10 records weigh 161 primitives, or 10304
            // replayed bytes against the limit.
            Draw([&](CVideotexCanvas& c) { c.Drcs(mapping_.Pixel(activePos_), *list, style_); },
                 1 + kArcWeight * static_cast<long>(list->records.size()));
        }
        Advance(charSpacing_);
        break;
    }
    case kSupplementarySet:
        if (code < 0x40 || code > 0x4F) {
            Advance(charSpacing_);
        }
        break;
    case kMosaicSet:
        DrawMosaic(code);
        Advance(charSpacing_);
        break;
    default:
        break;
    }
}

void CVideotex::C0(std::uint8_t b) {
    switch (b) {
    case 0x08:
        MoveActive(Move::Backward);
        break;
    case 0x09:
        MoveActive(Move::Forward);
        break;
    case 0x0A:
        if (!wrap_) {
            MoveActive(Move::Down);
        }
        break;
    case 0x0B:
        MoveActive(Move::Up);
        break;
    case 0x0C: {
        HomePosition();
        const int color = style_.colorMode == 2 ? style_.backColor : 0;
        Draw([&](CVideotexCanvas& c) { c.Clear(color); });
        break;
    }
    case 0x0D:
        ReturnToEdge();
        break;
    case 0x0E:
        // A shift copies the identifier, so designating G1 again later does not change GL until
        // the next shift.
        sets_[GL] = sets_[G1];
        break;
    case 0x0F:
        sets_[GL] = sets_[G0];
        break;
    case 0x19:
        SingleShift(G2);
        break;
    case 0x1B:
        Escape();
        break;
    case 0x1C: {
        const std::uint8_t row = NextByte();
        // A control code in place of a coordinate cancels the command: it is given back to be
        // decoded normally, and the position stays as it was.
        if ((row & 0x70) < 0x20) {
            UnreadByte();
            return;
        }
        const std::uint8_t column = NextByte();
        if ((column & 0x70) < 0x20) {
            UnreadByte();
            return;
        }
        // Coordinates are cells counted from 0x20 in the current character size, with row 0 at y =
        // 0. Bytes 0x23 0x25 give y = 3 heights and x = 5 widths.
        activePos_.y = static_cast<float>((row & 0x7F) - 0x20) * style_.charHeight;
        activePos_.x = static_cast<float>((column & 0x7F) - 0x20) * style_.charWidth;
        ActiveMoved();
        break;
    }
    case 0x1D:
        SingleShift(G3);
        break;
    case 0x1E:
        HomePosition();
        break;
    case 0x1F:
        NonSelectiveReset();
        break;
    default:
        break;
    }
}

void CVideotex::NonSelectiveReset() {
    // The reset comes first because the position set below must replace the one it leaves.
    ResetState();
    // Row and column, each the low six bits plus one; without both, the first row and column.
    int row = 0, column = 0;
    const std::uint8_t r = NextByte();
    // Bit 6 marks a position byte. Bytes 0x42 0x45 give row 2, column 5, counted from the top, so
    // y is kUnitHeight less three default heights. A bad column byte is given back and the row
    // before it is ignored.
    if ((r & 0x40) == 0) {
        UnreadByte();
    } else {
        const std::uint8_t c = NextByte();
        if ((c & 0x40) == 0) {
            UnreadByte();
        } else {
            row = r & 0x3F;
            column = c & 0x3F;
        }
    }
    activePos_ = {static_cast<float>(column) * kDefaultCharWidth,
                  kUnitHeight - static_cast<float>(row + 1) * kDefaultCharHeight};
    ActiveMoved();
}

void CVideotex::SingleShift(int slot) {
    std::uint8_t b = NextByte();
    // A second single shift replaces the first instead of nesting.
    while (b == 0x19 || b == 0x1D) {
        slot = b == 0x19 ? G2 : G3;
        b = NextByte();
    }
    // GL is borrowed for a single Dispatch and then put back. A byte with bit 7 set still goes
    // through GR and is not affected by the shift.
    const std::uint8_t saved = sets_[GL];
    sets_[GL] = sets_[slot];
    Dispatch(b);
    sets_[GL] = saved;
}

void CVideotex::C1(std::uint8_t b) {
    switch (b) {
    case 0x80:
    case 0x81:
        DefineMacro(b == 0x81);
        break;
    case 0x82:
        SkipDefinition(false);
        break;
    case 0x83:
        DefineDrcs();
        break;
    case 0x84:
        SkipDefinition(true);
        break;
    case 0x85:
        recording_ = nullptr;
        break;
    case 0x86:
        NextByte();
        break;
    case 0x88:
        style_.reverse = true;
        break;
    case 0x89:
        style_.reverse = false;
        break;
    case 0x8A:
        SetCharField(0.0125f, 0.0390625f);
        break;
    case 0x8B:
        SetCharField(0.03125f, 0.046875f);
        break;
    case 0x8C:
        SetCharField(kDefaultCharWidth, kDefaultCharHeight);
        break;
    case 0x8D:
        SetCharField(0.025f, 0.078125f);
        break;
    case 0x8F:
        SetCharField(0.05f, 0.078125f);
        break;
    case 0x90:
        activePos_ = fieldOrigin_;
        ActiveMoved();
        break;
    case 0x97:
        scrollMode_ = true;
        break;
    case 0x98:
        scrollMode_ = false;
        break;
    case 0x99:
        style_.underline = true;
        break;
    case 0x9A:
        style_.underline = false;
        break;
    case 0x9F:
        StartFieldEntry();
        break;
    default:
        break;
    }
}

void CVideotex::SetCharField(float width, float height) {
    style_.charWidth = width;
    style_.charHeight = height;
    // Without a canvas the rebuild is skipped, but the size is kept in style_ and SetCanvas builds
    // the fonts from it.
    Draw([&](CVideotexCanvas& c) { c.RebuildFonts(width, height); });
}

void CVideotex::Escape() {
    const std::uint8_t b = NextByte();
    if (b >= 0x21 && b <= 0x23) {
        NextByte();
    } else if (b == 0x24) {
        const std::uint8_t intermediate = NextByte();
        // 0x29 to 0x2B select G1 to G3, so 0x24 0x29 0x43 puts the Korean set in G1. The set is
        // stored before the last byte is read, and a last byte other than 0x43 is given back.
        if (intermediate >= 0x29 && intermediate <= 0x2B) {
            sets_[intermediate - 0x28] = kKoreanSet;
        }
        if (NextByte() != kKoreanSet) {
            UnreadByte();
        }
    } else if (b == 0x25) {
        if (NextByte() == 0x40) {
            EndMode(0);
        }
    } else if (b == 0x26) {
        PrivateSequence();
    } else if (b >= 0x28 && b <= 0x2B) {
        const std::uint8_t final = NextByte();
        // An unknown final byte is consumed here and the slot keeps its set, unlike the 0x2D to
        // 0x2F form below, which gives it back.
        if (final == kPrimarySet || final == kPdiSet || final == kMacroSet || final == kDrcsSet ||
            final == kSupplementarySet || final == kMosaicSet) {
            sets_[b - 0x28] = final;
        }
    } else if (b >= 0x2D && b <= 0x2F) {
        const std::uint8_t final = NextByte();
        if (final == kPdiSet || final == kMacroSet || final == kDrcsSet || final == kMosaicSet) {
            sets_[b - 0x2C] = final;
        } else {
            UnreadByte();
        }
    } else if (b >= 0x40 && b <= 0x5F) {
        // The seven-bit form of a C1 control: 0x45 after the escape acts as 0x85.
        C1(static_cast<std::uint8_t>(b + 0x40));
    } else if (b == 0x6B || b == 0x7E) {
        sets_[GR] = sets_[G1];
    } else if (b == 0x6C || b == 0x7D) {
        sets_[GR] = sets_[G2];
    } else if (b == 0x6D || b == 0x7C) {
        sets_[GR] = sets_[G3];
    } else if (b == 0x6E) {
        sets_[GL] = sets_[G2];
    } else if (b == 0x6F) {
        sets_[GL] = sets_[G3];
    } else if (b >= 0x80 && b <= 0x9F) {
        C1(b);
    }
}

void CVideotex::PrivateSequence() {
    switch (NextByte()) {
    case '0':
        for (int i = 0; i < 4; ++i) {
            NextByte();
        }
        Reply({0x1B, 0x26, 0x3E});
        break;
    case '1':
        // The reply goes out before EndMode because Reply sends nothing once the object is
        // stopped.
        Reply({0x1B, 0x26, 0x3E});
        EndMode(2);
        break;
    case '2':
        Reply({0x1B, 0x26, 0x33, 0x41, 0x7F, 0x36, 0x7F});
        break;
    case '6':
        if (NextByte() == 0x40) {
            EndMode(0);
        }
        break;
    default:
        break;
    }
}

void CVideotex::Reply(std::initializer_list<std::uint8_t> bytes) {
    if (stopped_) {
        return;
    }
    for (std::uint8_t b : bytes) {
        WriteByte(b);
    }
}

} // namespace videotex
