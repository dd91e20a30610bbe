// sr_ansi_terminal.cpp: the emulator's reading loop, its state routines and its replies
// (sr_ansi_terminal.h). Keys and capture files are in ansi_keys.cpp and ansi_capture.cpp.
#include "controls/term/core/sr_ansi_terminal.h"

#include "controls/term/core/term_codes.h"

#include <algorithm>

namespace term {
namespace {

constexpr int kEsc = 27;
// Parameter caps each value here after every digit, so a long run of digits cannot overflow the
// int: 9999 followed by another 9 gives 99999, cut back to 9999.
constexpr int kMaxParameter = 9999;
constexpr int kSequenceWaitMs = 2000;
constexpr int kPictureKindWaitMs = 10000;

// Foreground index to its bold index.
constexpr std::uint8_t kBold[16] = {0, 9, 10, 11, 12, 13, 6, 7, 7, 9, 10, 11, 12, 13, 14, 15};
// ANSI colour 0-7 to palette index.
constexpr std::uint8_t kAnsiColor[8] = {0, 4, 2, 14, 1, 5, 3, 15};

} // namespace

// Reset draws through the driver at once, so the driver must be ready for use before the emulator
// is built.
SRAnsiTerminal::SRAnsiTerminal(SRWinScreenDriver* driver, GFComLink* link) : SRTerminal(driver, link) {
    Reset();
}

SRAnsiTerminal::~SRAnsiTerminal() {
    CloseCapture();
}

// Feeds link bytes to the state machine until a handler changes result_ from kNoData or a read
// brings no byte. The parser state lives in members, so a sequence cut off by an empty link
// resumes on the next call.
int SRAnsiTerminal::ReadChar(int timeoutMs) {
    result_ = kNoData;
    int byte = kNoData;
    do {
        byte = GFSerial::ReadChar(timeoutMs);
        if (byte >= 0) {
            // Raw capture comes before interpretation, so escape sequences reach the file as well.
            if (captureMode_ == kCaptureRaw) {
                CaptureRaw(byte);
            }
            Take(byte);
        } else if (crPending_) {
            // A held CR is normally drawn when the next byte arrives; with no byte to come for
            // now, it is drawn here so the cursor does not lag.
            crPending_ = false;
            driver_->PutChar(13);
        }
    } while (result_ == kNoData && byte >= 0);
    // Ground only stores a printable byte; the drawing and the text capture happen here, so codes
    // below zero are neither drawn nor captured.
    if (result_ >= 0) {
        driver_->PutChar(result_);
        if (captureMode_ == kCaptureText) {
            CaptureText(result_);
        }
    } else if (result_ == kNoData && byte < 0) {
        return byte;
    }
    return result_;
}

void SRAnsiTerminal::Take(int byte) {
    switch (state_) {
    case State::Ground:
        Ground(byte);
        break;
    case State::Escape:
        Escape(byte);
        break;
    case State::Csi:
        Csi(byte);
        break;
    case State::EqualParams:
        EqualParams(byte);
        break;
    case State::QuestionParams:
        QuestionParams(byte);
        break;
    case State::SkipOne:
        state_ = State::Ground;
        break;
    case State::G0:
    case State::G1: {
        int& set = state_ == State::G0 ? g0_ : g1_;
        // Any other designator is consumed and leaves the set as it was. The reference is bound
        // before state_ changes, because state_ decides which set is meant.
        set = byte == '0' ? 2 : byte == 'A' ? 1 : byte == 'B' ? 0 : set;
        state_ = State::Ground;
        break;
    }
    case State::PrivateA:
        // The state returns to Ground first, because the handler may read the rest of its sequence
        // itself through WaitByte, outside this switch.
        state_ = State::Ground;
        PrivateA(byte);
        break;
    case State::PrivateB:
        state_ = State::Ground;
        PrivateB(byte);
        break;
    }
}

void SRAnsiTerminal::Ground(int byte) {
    // The held CR goes out before the new byte is handled, which keeps the order: CR LF draws 13,
    // then 10. A second CR draws the first and is held in turn.
    if (crPending_) {
        crPending_ = false;
        driver_->PutChar(13);
    }
    if (byte >= 0x20 || byte == 10) {
        result_ = byte;
        return;
    }
    switch (byte) {
    case 7:
        driver_->Beep();
        break;
    case 8:
        driver_->CursorLeft(1);
        break;
    case 9:
        driver_->Tab();
        break;
    case 13:
        crPending_ = true;
        break;
    case 14:
        selected_ = 1;
        break;
    case 15:
        selected_ = 0;
        break;
    case 24:
        driver_->PutChar(24);
        result_ = 24;
        break;
    case kEsc:
        state_ = State::Escape;
        break;
    default:
        break;
    }
}

void SRAnsiTerminal::Escape(int byte) {
    // Ground is the default outcome, so one-letter and unknown sequences end here; only those that
    // need more bytes choose another state below.
    state_ = State::Ground;
    switch (byte) {
    case '[':
        // The three parameter states share this array and index_. Clearing them makes an omitted
        // parameter read as 0 instead of a leftover from the previous sequence.
        std::fill(std::begin(params_), std::end(params_), 0);
        index_ = 0;
        csiFirst_ = true;
        state_ = State::Csi;
        break;
    case '#':
        state_ = State::SkipOne;
        break;
    case '%':
        state_ = State::PrivateB;
        break;
    case '&':
        state_ = State::PrivateA;
        break;
    case '(':
        state_ = State::G0;
        break;
    case ')':
        state_ = State::G1;
        break;
    case '7':
        SaveCursor();
        break;
    case '8':
        RestoreCursor();
        break;
    case '=':
        keypadApplication_ = true;
        break;
    case '>':
        keypadApplication_ = false;
        break;
    case 'D':
        driver_->Index(1);
        break;
    case 'E': {
        // Moves to column 1 of the same row, then one line on; the column is fetched only because
        // GetXY fills both values.
        int row = 0;
        int col = 0;
        driver_->GetXY(&row, &col);
        driver_->GotoXY(row, 1);
        driver_->Index(1);
        break;
    }
    case 'H':
        driver_->SetTab();
        break;
    case 'M':
        driver_->Index(0);
        break;
    case 'W':
        driver_->ClearScreen();
        break;
    case 'Z':
        Printf("%c[?1;2c", kEsc);
        break;
    case 'c':
        Reset();
        break;
    default:
        break;
    }
}

// Builds the list in place: "12;5" leaves 12 and 5 in params_ with index_ at 1. True means the
// byte is used up and the caller must not treat it as a final letter.
bool SRAnsiTerminal::Parameter(int byte) {
    if (byte >= '0' && byte <= '9') {
        int& p = params_[index_];
        p = std::min(kMaxParameter, p * 10 + (byte - '0'));
        return true;
    }
    if (byte == ';') {
        // index_ may not pass 9, the last element of params_. What remains of the abandoned
        // sequence is then handled as ordinary text.
        if (index_ + 1 == kMaxParams) {
            state_ = State::Ground; // an eleventh parameter abandons the sequence
        } else {
            ++index_;
        }
        return true;
    }
    return false;
}

void SRAnsiTerminal::Csi(int byte) {
    // The high bit is ignored inside a sequence, so 0xC8 counts as 'H' (0x48).
    byte &= 0x7F;
    const bool first = csiFirst_;
    csiFirst_ = false;
    if (Parameter(byte)) {
        return;
    }
    switch (byte) {
    // Parameters are not cleared on the way into the '=' and '?' states. '>' is skipped and the
    // sequence goes on, while '?' is accepted only directly after '[' and otherwise ends the
    // sequence.
    case '=':
        state_ = State::EqualParams;
        return;
    case '>':
        return;
    case '?':
        state_ = first ? State::QuestionParams : State::Ground;
        return;
    default:
        state_ = State::Ground;
        CsiFinal(byte);
        return;
    }
}

void SRAnsiTerminal::CsiFinal(int byte) {
    const int p0 = params_[0];
    const int p1 = params_[1];
    // An empty list still counts as one parameter of value 0, so a bare ESC [ m runs as ESC [ 0 m.
    const int given = index_ + 1;
    switch (byte) {
    case 'A':
        driver_->CursorUp(p0 != 0 ? p0 : 1);
        break;
    case 'B':
        driver_->CursorDown(p0 != 0 ? p0 : 1);
        break;
    case 'C':
        driver_->CursorRight(p0 != 0 ? p0 : 1);
        break;
    case 'D':
        driver_->CursorLeft(p0 != 0 ? p0 : 1);
        break;
    case 'H':
    case 'f':
        // Zero or missing means 1, and large values stop at the edge: ESC [ 40 H goes to row 25,
        // column 1.
        driver_->GotoXY(std::min(p0 != 0 ? p0 : 1, 25), std::min(p1 != 0 ? p1 : 1, columns_));
        break;
    case 'J':
        if (p0 == 0) {
            driver_->EraseEndOfScreen();
        } else if (p0 == 1) {
            driver_->EraseStartOfScreen();
        } else if (p0 == 2) {
            driver_->ClearScreen();
            driver_->Buffer()->Notify(WM_SCREENCLEARED);
        } else if (p0 == 3 && given == 5) {
            driver_->BlankRect(params_[2], p1, params_[4], params_[3]);
            driver_->Buffer()->Notify(WM_RECTCLEARED);
        }
        break;
    case 'K':
        // Parameter 2 passes both tests, so the whole line is erased as two halves.
        if (p0 == 0 || p0 == 2) {
            driver_->EraseEndOfLine();
        }
        if (p0 == 1 || p0 == 2) {
            driver_->EraseStartOfLine();
        }
        break;
    case 'c':
        Printf("%c[?1;2c", kEsc);
        break;
    case 'g':
        if (given != 3) {
            if (p0 == 0) {
                driver_->ClearTab();
            } else if (p0 == 3) {
                driver_->ClearAllTabs();
            }
        }
        break;
    case 'h':
    case 'l':
        for (int i = 0; i < given; ++i) {
            const int mode = params_[i] & 0xFF;
            if (mode == 4) {
                insertMode_ = byte == 'h';
            } else if (mode == 20) {
                newlineMode_ = byte == 'h';
            }
        }
        break;
    case 'm':
        Sgr();
        break;
    case 'n':
        if (p0 == 6) {
            int row = 0;
            int col = 0;
            driver_->GetXY(&row, &col);
            Printf("%c[%d;%dR", kEsc, row, col);
        }
        break;
    case 'r':
        driver_->SetScrollRegion(p0, p1);
        break;
    case 's':
        SaveCursor();
        break;
    case 'u':
        // Unlike ESC 8, this restore also returns to the default colours and ends bold.
        RestoreCursor();
        NormalColors(true);
        break;
    default:
        break;
    }
}

void SRAnsiTerminal::EqualParams(int byte) {
    byte &= 0x7F;
    if (Parameter(byte)) {
        return;
    }
    state_ = State::Ground;
    const int n = params_[0];
    // kBold has 16 entries and a colour has four bits in the attribute, so larger numbers are
    // dropped. These are palette indexes already and skip kAnsiColor: with bold on, ESC [ = 4 F
    // selects 12.
    if (n > 15) {
        return;
    }
    if (byte == 'F') {
        SetForeground(bold_ != 0 ? kBold[n] : n);
    } else if (byte == 'G') {
        SetBackground(n);
    }
}

void SRAnsiTerminal::QuestionParams(int byte) {
    byte &= 0x7F;
    if (Parameter(byte)) {
        return;
    }
    state_ = State::Ground;
    if (byte == 'h' || byte == 'l') {
        for (int i = 0; i <= index_; ++i) {
            SetDecMode(params_[i] & 0xFF, byte == 'h');
        }
    }
}

void SRAnsiTerminal::SetDecMode(int mode, bool set) {
    switch (mode) {
    case 1:
        cursorKeyPrefix_ = set ? 'O' : '[';
        break;
    // Set and reset do the same: both give 80 columns, a cleared screen and the cursor at the top
    // left.
    case 3:
        EightyColumns();
        break;
    case 5:
        // ReverseScreen takes no on or off argument, so it is called only on a real change; a
        // repeated set does nothing.
        if (reverseScreen_ != set) {
            reverseScreen_ = set;
            driver_->ReverseScreen();
        }
        break;
    case 6:
        originMode_ = set;
        break;
    case 7:
        autoWrap_ = set;
        break;
    case 25:
        cursorVisible_ = set;
        if (set) {
            driver_->ShowCursor();
        } else {
            driver_->HideCursor();
        }
        break;
    default:
        break;
    }
}

void SRAnsiTerminal::EightyColumns() {
    // CsiFinal limits cursor columns by columns_, so it must change together with the driver's
    // width.
    columns_ = 80;
    driver_->SetWidth(80);
    driver_->ClearHome();
    originMode_ = false;
    driver_->SetScrollRegion(0, 0);
    driver_->GotoXY(1, 1);
}

// An empty read starts another wait, so the time-out is the length of one wait, not a limit on the
// whole. These bytes bypass ReadChar's loop and are therefore handed to CaptureRaw here.
int SRAnsiTerminal::WaitByte(int timeoutMs) {
    for (;;) {
        const int byte = GFSerial::ReadChar(timeoutMs);
        if (byte != kNoData) {
            if (byte >= 0) {
                CaptureRaw(byte);
            }
            return byte;
        }
    }
}

bool SRAnsiTerminal::Skip(int count, int timeoutMs) {
    for (int i = 0; i < count; ++i) {
        const int byte = WaitByte(timeoutMs);
        if (byte < 0) {
            // Storing the error in result_ ends ReadChar's loop and becomes its return value.
            result_ = byte;
            return false;
        }
    }
    return true;
}

// Serves ESC & and, through PrivateB, some ESC % sequences. A case that sets result_ ends ReadChar
// with that code; one that only replies lets the loop read on.
void SRAnsiTerminal::PrivateA(int byte) {
    switch (byte) {
    case '0':
        if (Skip(4, kSequenceWaitMs)) {
            Printf("%c&>", kEsc);
        }
        break;
    case '1':
        Printf("%c&>", kEsc);
        result_ = kCodeAcknowledge;
        break;
    case '2':
        Printf("%c&3", kEsc);
        // The literal is split because a hex escape takes every hex digit that follows: written
        // together, \x7f would swallow the 6.
        Printf("A\x7f"
               "6\x7f");
        break;
    case '3':
        Printf(" \x7f"
               "0145679;@A\x7f\r");
        break;
    case '4':
        Printf("%c&3", kEsc);
        result_ = kCodeIdentify;
        break;
    case '6': {
        const int kind = WaitByte(kSequenceWaitMs);
        // A kind other than 'A' is consumed and leaves result_ unchanged, so reading goes on.
        result_ = kind < 0 ? kind : kind == 'A' ? kCodeVideotex : result_;
        break;
    }
    case '8':
        Printf("%c&8", kEsc);
        result_ = kCodeEight;
        break;
    case '9':
        Printf("%c&9", kEsc);
        result_ = kCodeNine;
        break;
    default:
        break;
    }
}

void SRAnsiTerminal::PrivateB(int byte) {
    switch (byte) {
    case '0':
    case '1':
    case '2':
    case '6':
        PrivateA(byte);
        break;
    case '9':
        Printf("%c&3\n", kEsc);
        result_ = kCodeSessionEnd;
        break;
    case 'B': {
        const int kind = WaitByte(kPictureKindWaitMs);
        if (kind < 0) {
            result_ = kind;
        } else if (kind >= '1' && kind <= '5') {
            // Codes count down from the first: kind '3' gives kCodePictureFirst - 2. Other kinds
            // are consumed without a result.
            result_ = kCodePictureFirst - (kind - '1');
        }
        break;
    }
    case 'C':
        Printf("%c&3", kEsc);
        result_ = kCodeIdentifyC;
        break;
    default:
        break;
    }
}

// The low four bits are the foreground and the high four the background: 0x1E sends 14 on 1.
// current_ is not changed here.
void SRAnsiTerminal::ScreenColor(std::uint8_t attribute) {
    driver_->SetColor(attribute & 15, attribute >> 4);
}

// Keeps the background and rebuilds both pairs, so that reverse_ stays the mirror of normal_:
// foreground 14 on background 1 gives 0x1E and 0xE1.
void SRAnsiTerminal::SetForeground(int fg) {
    const int bg = normal_ >> 4;
    normal_ = static_cast<std::uint8_t>(fg + 16 * bg);
    reverse_ = static_cast<std::uint8_t>(bg + 16 * fg);
    current_ = normal_;
    ScreenColor(current_);
}

void SRAnsiTerminal::SetBackground(int bg) {
    const int fg = normal_ & 15;
    normal_ = static_cast<std::uint8_t>(fg + 16 * bg);
    reverse_ = static_cast<std::uint8_t>(bg + 16 * fg);
    current_ = normal_;
    ScreenColor(current_);
}

void SRAnsiTerminal::NormalColors(bool clearBold) {
    current_ = normal_ = defaultNormal_;
    reverse_ = defaultReverse_;
    reverseOn_ = false;
    if (clearBold) {
        bold_ = 0;
    }
    ScreenColor(current_);
}

void SRAnsiTerminal::Sgr() {
    for (int i = 0; i <= index_; ++i) {
        const int p = params_[i];
        const bool first = i == 0;
        if (p == 0) {
            // Only a leading 0 ends bold. In ESC [ 1;0;34 m the 0 restores the colours but bold_
            // stays, so 34 maps to 1 and then to 9.
            NormalColors(first);
        } else if (p == 1) {
            bold_ = 8;
            // The bright colour goes to the driver only; current_ keeps the plain one, which is
            // how code 2 can take the brightness back by sending current_ again.
            ScreenColor(static_cast<std::uint8_t>((current_ & 0xF0) | kBold[current_ & 15]));
        } else if (p == 2) {
            bold_ = 0;
            ScreenColor(current_);
        } else if (p == 7) {
            current_ = reverse_;
            reverseOn_ = true;
            if (first) {
                bold_ = 0;
            }
            ScreenColor(current_);
        } else if (p >= 30 && p <= 37) {
            const int fg = kAnsiColor[p - 30];
            // ANSI order is mapped to the palette first and brightened second: 31 gives 4, or 12
            // with bold on.
            SetForeground(bold_ != 0 ? kBold[fg] : fg);
        } else if (p >= 40 && p <= 47) {
            SetBackground(kAnsiColor[p - 40]);
        }
    }
}

// Replaces the colours in use as well as the defaults, and keeps reverse if it is on: 7 on 1
// stores 0x17 and 0x71.
void SRAnsiTerminal::SetDefaultColors(int fg, int bg) {
    fg &= 15;
    bg &= 15;
    normal_ = defaultNormal_ = static_cast<std::uint8_t>(fg + 16 * bg);
    reverse_ = defaultReverse_ = static_cast<std::uint8_t>(bg + 16 * fg);
    current_ = reverseOn_ ? reverse_ : normal_;
    ScreenColor(current_);
}

// There is one saved position, overwritten by each save; colours are not part of it.
void SRAnsiTerminal::SaveCursor() {
    driver_->GetXY(&saved_.row, &saved_.col);
    saved_.selected = selected_;
    saved_.g0 = g0_;
    saved_.g1 = g1_;
    saved_.originMode = originMode_;
}

void SRAnsiTerminal::RestoreCursor() {
    driver_->GotoXY(saved_.row, saved_.col);
    selected_ = saved_.selected;
    g0_ = saved_.g0;
    g1_ = saved_.g1;
    originMode_ = saved_.originMode;
}

// A host's reset takes the stored default colours, so that it never leaves black on black.
void SRAnsiTerminal::Reset() {
    columns_ = 80;
    newlineMode_ = false;
    autoWrap_ = true;
    insertMode_ = false;
    cursorVisible_ = true;
    keypadApplication_ = false;
    cursorKeyPrefix_ = '[';
    reverseScreen_ = false;
    NormalColors(true);
    // Drops a half-read sequence, so the next byte is read as plain input.
    state_ = State::Ground;
    driver_->SetOrigins(1, 1);
    driver_->SetScrollRegion(0, 0);
    driver_->ClearHome();
    g0_ = g1_ = 0;
    selected_ = 0;
    driver_->ResetTabs();
    EightyColumns();
    driver_->ShowCursor();
    driver_->GotoXY(1, 1);
    // Saved after the home move, so a restore without an earlier save goes to row 1, column 1 with
    // the sets cleared.
    SaveCursor();
    crPending_ = false;
}

} // namespace term
