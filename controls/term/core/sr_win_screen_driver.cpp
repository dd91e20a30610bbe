// sr_win_screen_driver.cpp: the terminal window's screen driver over its screen buffer
// (sr_win_screen_driver.h).
#include "controls/term/core/sr_win_screen_driver.h"

#include "controls/term/core/term_codes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace term {
namespace {

// Translates driver calls, whose positions count from the origins, into calls on the 0-based
// screen buffer. The buffer holds the real cursor; row_ and col_ are a copy that RefreshCursor
// renews after calls that can move it. PutChar pairs up bytes from 0x80 upwards, holding the first
// with its cursor position until the next byte arrives, so a lone one is not drawn yet. Erasing,
// inserting and deleting act at the buffer's cursor and need no conversion.
constexpr int kLastRow = SRScreenDriver::kRows - 1;
constexpr int kLastCol = SRScreenDriver::kMaxColumns - 1;

// A step count that cannot overflow when added to a position.
int Steps(int n) {
    // A negative count becomes 0, so no call moves backwards, and 80 steps are enough to cross the
    // screen in either direction.
    return std::clamp(n, 0, SRScreenDriver::kMaxColumns);
}

} // namespace

void SRWinScreenDriver::RefreshCursor() {
    row_ = buffer_->CursorRow();
    col_ = buffer_->CursorCol();
}

// Moves stop at the screen's edges and never scroll; the scroll region does not limit them.
void SRWinScreenDriver::MoveCursor(int row, int col) {
    buffer_->SetCursor(std::clamp(row, 0, kLastRow), std::clamp(col, 0, kLastCol));
    RefreshCursor();
}

void SRWinScreenDriver::ClearHome() {
    buffer_->ClearInPlace();
    MoveCursor(0, 0);
    // A held byte is dropped with the old contents; otherwise it would be drawn with the next one.
    leadPending_ = false;
    leadRow_ = leadCol_ = -1;
}

void SRWinScreenDriver::GotoXY(int row, int col) {
    // Far-off positions are clamped before the origins are taken off, so nothing overflows.
    row = std::clamp(row, -kRows, 2 * kRows) - rowOrigin_;
    // The limits are wide enough that a far-off target still ends at the edge: with origin 1,
    // column 1000 becomes 160, then 159, and MoveCursor makes it 79.
    col = std::clamp(col, -kMaxColumns, 2 * kMaxColumns) - colOrigin_;
    MoveCursor(row, col);
}

void SRWinScreenDriver::GetXY(int* row, int* col) {
    *row = buffer_->CursorRow() + rowOrigin_;
    *col = buffer_->CursorCol() + colOrigin_;
}

void SRWinScreenDriver::Home() {
    MoveCursor(0, 0);
}

void SRWinScreenDriver::CursorUp(int n) {
    MoveCursor(buffer_->CursorRow() - Steps(n), buffer_->CursorCol());
}

void SRWinScreenDriver::CursorDown(int n) {
    MoveCursor(buffer_->CursorRow() + Steps(n), buffer_->CursorCol());
}

void SRWinScreenDriver::CursorRight(int n) {
    MoveCursor(buffer_->CursorRow(), buffer_->CursorCol() + Steps(n));
}

void SRWinScreenDriver::CursorLeft(int n) {
    MoveCursor(buffer_->CursorRow(), buffer_->CursorCol() - Steps(n));
}

// Affects only what is written from now on in the current attribute; the buffer's fill attribute
// stays as it was.
void SRWinScreenDriver::SetColor(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
    buffer_->SetCurrentAttribute(static_cast<std::uint8_t>(fg_ + 16 * bg_));
}

void SRWinScreenDriver::GetColor(int* fg, int* bg) {
    *fg = fg_;
    *bg = bg_;
}

void SRWinScreenDriver::PutChar(int ch) {
    const auto byte = static_cast<unsigned char>(ch);
    // Below 0x80 a byte goes straight through. Any other is kept together with the place where it
    // was sent, and the cursor does not move yet.
    if (!leadPending_) {
        if (byte < 0x80) {
            buffer_->PutChar(byte);
        } else {
            leadPending_ = true;
            lead_ = byte;
            leadRow_ = buffer_->CursorRow();
            leadCol_ = buffer_->CursorCol();
        }
        RefreshCursor();
        return;
    }
    leadPending_ = false;
    const int row = buffer_->CursorRow();
    const int col = buffer_->CursorCol();
    if (row != leadRow_ || col != leadCol_) {
        // The cursor moved between the two bytes: each goes where it was sent.
        buffer_->SetCursor(leadRow_, leadCol_);
        buffer_->PutChar(lead_);
        buffer_->SetCursor(row, col);
        buffer_->PutChar(byte);
    } else if (byte >= 0x80) {
        // Only two high bytes in a row at the same place form a pair and go through the glyph
        // replacement.
        buffer_->PutDoubleByte(lead_, byte);
    } else {
        // The second byte is plain, so the two are unrelated: after a held byte, a CR first lets
        // that byte appear and then returns to column 0.
        buffer_->PutChar(lead_);
        buffer_->PutChar(byte);
    }
    leadRow_ = leadCol_ = -1;
    RefreshCursor();
}

void SRWinScreenDriver::PutLine(const char* text) {
    buffer_->PutString(text);
    // This LF goes through the buffer's PutChar, so unlike an LF inside the text it leaves the
    // column where the text ended.
    buffer_->PutChar('\n');
    RefreshCursor();
}

void SRWinScreenDriver::Printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Output is cut to 511 characters and the terminator. A negative result means the formatting
    // failed, and then nothing is written.
    const int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (written >= 0) {
        buffer_->PutString(text);
    }
    RefreshCursor();
}

// Answers with a code where the base would stop the program.
int SRWinScreenDriver::Reserved15() {
    return kNotSupported;
}

void SRWinScreenDriver::EraseEndOfLine() {
    buffer_->EraseToEndOfLine(buffer_->CursorRow(), buffer_->CursorCol());
}

void SRWinScreenDriver::EraseEndOfScreen() {
    buffer_->EraseToEndOfScreen(buffer_->CursorRow(), buffer_->CursorCol());
}

void SRWinScreenDriver::EraseStartOfScreen() {
    buffer_->EraseStartOfScreen(buffer_->CursorRow(), buffer_->CursorCol());
}

void SRWinScreenDriver::EraseStartOfLine() {
    buffer_->EraseStartOfLine(buffer_->CursorRow(), buffer_->CursorCol());
}

void SRWinScreenDriver::DeleteLine() {
    buffer_->DeleteLine();
}

void SRWinScreenDriver::InsertLine() {
    buffer_->InsertLine();
}

void SRWinScreenDriver::InsertChar() {
    buffer_->InsertChar(buffer_->CursorRow(), buffer_->CursorCol(), ' ');
}

void SRWinScreenDriver::DeleteChar() {
    buffer_->DeleteChar(buffer_->CursorRow(), buffer_->CursorCol());
}

// Zero counts as down. The contents move while the cursor keeps its row and column.
void SRWinScreenDriver::Index(int direction) {
    if (direction > 0) {
        buffer_->ScrollUp(1);
    } else {
        buffer_->ScrollDown(1);
    }
}

void SRWinScreenDriver::SetScrollRegion(int top, int bottom) {
    if (top <= 0) {
        top = 1;
    }
    // A missing or too large bottom means the last row, so 0 and 0 select the whole screen: 1 to
    // 25, which a row origin of 1 turns into buffer rows 0 to 24.
    if (bottom <= 0 || bottom > kRows) {
        bottom = kRows;
    }
    // A reversed pair shrinks to one row: 10 and 5 become 5 and 5.
    top = std::min(top, bottom);
    SRScreenDriver::SetScrollRegion(top, bottom);
    buffer_->SetRegion(top - rowOrigin_, bottom - rowOrigin_);
}

void SRWinScreenDriver::ShowCursor() {
    buffer_->ShowCaret();
}

void SRWinScreenDriver::HideCursor() {
    buffer_->HideCaret();
}

void SRWinScreenDriver::Beep() {
    buffer_->Beep();
}

void SRWinScreenDriver::BlankRect(int left, int top, int right, int bottom) {
    // The corners are taken as 1-based whatever the origins are: 1, 1, 80, 25 becomes columns 0 to
    // 79 and rows 0 to 24.
    buffer_->BlankRect(left - 1, top - 1, right - 1, bottom - 1);
}

void SRWinScreenDriver::ClearScreen() {
    buffer_->ClearScreen();
    // The buffer homes its cursor when it scrolls the old screen away, so the copy must be
    // renewed.
    RefreshCursor();
}

} // namespace term
