// sr_screen_buffer.cpp: the cell work of the terminal's text screen (sr_screen_buffer.h).
#include "controls/term/core/sr_screen_buffer.h"

#include "controls/term/core/glyph_table.h"

#include <algorithm>
#include <cstring>

namespace term {
namespace {

// Keeps the screen's cells in two parallel rings of lines and reaches them by buffer line number,
// which Offset turns into a ring position. Writers store a byte and its attribute at origin_ +
// row_, advance the cursor and let LineFeed scroll; the erase, insert and delete calls leave the
// cursor where it is. Cell changes made here also record damage, which waits for UpdateWindow,
// while caret, beep and notice calls reach the observer at once. Nothing writes characters below
// the screen's bottom row, and full-screen scrolling relies on those lines being blank already.
constexpr int kLastRow = SRScreenBuffer::kRows - 1;
constexpr int kLastCol = SRScreenBuffer::kColumns - 1;

} // namespace

// Each colour is cut to four bits before packing, so fg 7 on bg 1 gives 7 + 16 = 23. The
// attributes must be set before ResetBuffers, which fills the cells with fillAttribute_.
void SRScreenBuffer::Create(int fg, int bg, SRScreenObserver* observer) {
    observer_ = observer;
    currentAttribute_ = fillAttribute_ = static_cast<std::uint8_t>((fg & 15) + 16 * (bg & 15));
    row_ = col_ = 0;
    regionTop_ = 0;
    regionBottom_ = kLastRow;
    wrapState_ = 0;
    writtenSinceClear_ = false;
    caretShown_ = false;
    ResetBuffers();
}

// The cursor, region and wrap state stay as they are; a caller that wants them reset sets them
// itself, as Create does.
void SRScreenBuffer::ResetBuffers() {
    chars_.fill(' ');
    attrs_.fill(fillAttribute_);
    base_ = 0;
    origin_ = viewLine_ = 0;
    DamageAll();
    viewMoved_ = true;
}

// Works on one line at a time because only a line's own 80 cells are sure to be adjacent: the next
// line may sit at the start of the ring. Columns must already be within 0 to 79.
void SRScreenBuffer::Fill(int line, int col1, int col2, std::uint8_t attribute) {
    if (col1 > col2) {
        return;
    }
    const std::size_t at = Offset(line) + static_cast<std::size_t>(col1);
    const auto count = static_cast<std::size_t>(col2 - col1 + 1);
    std::memset(&chars_[at], ' ', count);
    std::memset(&attrs_[at], attribute, count);
}

void SRScreenBuffer::BlankLines(int first, int count) {
    for (int line = first; line < first + count; ++line) {
        Fill(line, 0, kLastCol, fillAttribute_);
    }
}

void SRScreenBuffer::MoveLines(int dst, int src, int count) {
    auto copy = [this](int to, int from) {
        std::memcpy(&chars_[Offset(to)], &chars_[Offset(from)], kColumns);
        std::memcpy(&attrs_[Offset(to)], &attrs_[Offset(from)], kColumns);
    };
    if (dst < src) {
        for (int i = 0; i < count; ++i) {
            copy(dst + i, src + i);
        }
    } else {
        for (int i = count - 1; i >= 0; --i) {
            copy(dst + i, src + i);
        }
    }
}

void SRScreenBuffer::DamageAll() {
    damageAll_ = true;
}

void SRScreenBuffer::InvalidateCells(int col1, int row1, int col2, int row2) {
    // The -1 has to be replaced before the clamps, which would turn it into 0.
    col2 = col2 == -1 ? kLastCol : col2;
    row2 = row2 == -1 ? kLastRow : row2;
    col1 = std::clamp(col1, 0, kLastCol);
    row1 = std::clamp(row1, 0, kLastRow);
    col2 = std::clamp(col2, 0, kLastCol);
    row2 = std::clamp(row2, 0, kLastRow);
    if (col1 <= col2 && row1 <= row2) {
        Damage(col1, row1, col2, row2);
    }
}

void SRScreenBuffer::UpdateWindow() {
    if (observer_ != nullptr) {
        if (damageAll_) {
            observer_->InvalidateAll();
        } else if (damaged_) {
            observer_->InvalidateCells(damageCol1_, damageRow1_, damageCol2_, damageRow2_);
        }
        if (viewMoved_) {
            observer_->ScrollBarMoved(viewLine_);
        }
    }
    // The flags are cleared even without an observer, so one attached later does not receive old
    // damage.
    damaged_ = damageAll_ = viewMoved_ = false;
}

void SRScreenBuffer::SetCursor(int row, int col) {
    row_ = std::clamp(row, 0, kLastRow);
    col_ = std::clamp(col, 0, kLastCol);
    // A placed cursor no longer stands just past an automatic wrap, so the next LF must count.
    wrapState_ = 0;
}

void SRScreenBuffer::SetRegion(int top, int bottom) {
    // The bottom is settled first so that the top can be held to it: top 10 with bottom 5 gives
    // the single row 5.
    regionBottom_ = std::clamp(bottom, 0, kLastRow);
    regionTop_ = std::clamp(top, 0, regionBottom_);
}

// One LF right after an automatic wrap is swallowed (wrap state 2), also with a CR between.
void SRScreenBuffer::LineFeed() {
    if (wrapState_ == 2) {
        wrapState_ = 0;
        return;
    }
    // State 1 is set only by PutCharSlow, just before its own call here. It becomes 2 for the next
    // LF to find; a printed character or SetCursor puts it back to 0.
    if (wrapState_ == 1) {
        wrapState_ = 2;
    }
    ++row_;
    if (row_ == kRows) {
        row_ = kLastRow;
        ScrollUp(1);
    } else if (row_ == regionBottom_ + 1) {
        row_ = regionBottom_;
        ScrollUp(1);
    }
}

// Takes what PutChar's inline path leaves out: bytes up to 13, the last column, and a shown caret,
// which is hidden before any cell changes.
void SRScreenBuffer::PutCharSlow(unsigned char byte) {
    writtenSinceClear_ = true;
    HideCaret();
    switch (byte) {
    case 8:
        if (col_ > 0) {
            --col_;
        }
        return;
    // The wrap state is kept, so a CR LF sent right after a full line does not move down a second
    // row.
    case 13:
        col_ = 0;
        return;
    case 10:
        LineFeed();
        return;
    default:
        break;
    }
    wrapState_ = 0;
    const std::size_t at = Offset(origin_ + row_) + static_cast<std::size_t>(col_);
    chars_[at] = byte;
    attrs_[at] = currentAttribute_;
    Damage(col_, row_, col_, row_);
    if (++col_ < kColumns) {
        return;
    }
    wrapState_ = 1;
    col_ = 0;
    LineFeed();
}

// An LF here also returns to column 0, and it is never swallowed because the state is 0 when
// LineFeed runs. The earlier state is put back after each byte, so this text does not change how
// the next LF sent through PutChar is treated. Null text only reports the pending damage.
void SRScreenBuffer::PutString(const char* text) {
    for (; text != nullptr && *text != '\0'; ++text) {
        const auto byte = static_cast<unsigned char>(*text);
        const int keptWrapState = wrapState_;
        if (byte == 10) {
            col_ = 0;
            wrapState_ = 0;
            LineFeed();
        } else if (byte == 8 || byte == 13) {
            PutChar(byte);
        } else {
            writtenSinceClear_ = true;
            HideCaret();
            const std::size_t at = Offset(origin_ + row_) + static_cast<std::size_t>(col_);
            chars_[at] = byte;
            attrs_[at] = currentAttribute_;
            Damage(col_, row_, col_, row_);
            if (++col_ == kColumns) {
                col_ = 0;
                wrapState_ = 0;
                LineFeed();
            }
        }
        wrapState_ = keptWrapState;
    }
    UpdateWindow();
}

// The halves are written as two separate cells, so an automatic wrap can fall between them.
void SRScreenBuffer::PutDoubleByte(unsigned char lead, unsigned char trail) {
    const GlyphPair shown = ReplaceGlyph(lead, trail);
    PutChar(shown.lead);
    PutChar(shown.trail);
}

void SRScreenBuffer::EraseToEndOfLine(int row, int col) {
    row = std::clamp(row, 0, kLastRow);
    col = std::clamp(col, 0, kLastCol);
    Fill(origin_ + row, col, kLastCol, fillAttribute_);
    Damage(col, row, kLastCol, row);
}

// From row 20 the rows 21 to 24 are blanked whole; on row 24 the count is 0 and only that row's
// tail goes.
void SRScreenBuffer::EraseToEndOfScreen(int row, int col) {
    EraseToEndOfLine(row, col);
    row = std::clamp(row, 0, kLastRow);
    BlankLines(origin_ + row + 1, kLastRow - row);
    Damage(0, row, kLastCol, kLastRow);
}

void SRScreenBuffer::EraseStartOfLine(int row, int col) {
    row = std::clamp(row, 0, kLastRow);
    col = std::clamp(col, 0, kLastCol);
    Fill(origin_ + row, 0, col, currentAttribute_);
    Damage(0, row, col, row);
}

// The rows above take the fill attribute, but the cells of the given row, up to and including col,
// take the current one.
void SRScreenBuffer::EraseStartOfScreen(int row, int col) {
    row = std::clamp(row, 0, kLastRow);
    BlankLines(origin_, row);
    Damage(0, 0, kLastCol, row);
    EraseStartOfLine(row, col);
}

void SRScreenBuffer::BlankRect(int col1, int row1, int col2, int row2) {
    // A rectangle wholly off the screen must stop here. The clamps below trim only the outer
    // sides, so columns 85 to 90 would become 85 to 79 and reach Damage reversed.
    if (col1 > col2 || row1 > row2 || col2 < 0 || row2 < 0 || col1 > kLastCol || row1 > kLastRow) {
        return;
    }
    col1 = std::max(col1, 0);
    row1 = std::max(row1, 0);
    col2 = std::min(col2, kLastCol);
    row2 = std::min(row2, kLastRow);
    for (int row = row1; row <= row2; ++row) {
        Fill(origin_ + row, col1, col2, currentAttribute_);
    }
    Damage(col1, row1, col2, row2);
}

void SRScreenBuffer::DeleteChar(int row, int col) {
    row = std::clamp(row, 0, kLastRow);
    col = std::clamp(col, 0, kLastCol);
    const std::size_t at = Offset(origin_ + row);
    const auto moved = static_cast<std::size_t>(kLastCol - col);
    // The ranges overlap, hence memmove. With col 70, the 9 cells 71 to 79 move to 70 to 78 and
    // cell 79 is blanked.
    std::memmove(&chars_[at + col], &chars_[at + col + 1], moved);
    std::memmove(&attrs_[at + col], &attrs_[at + col + 1], moved);
    Fill(origin_ + row, kLastCol, kLastCol, fillAttribute_);
    Damage(col, row, kLastCol, row);
}

// The cell in column 79 is lost, not carried to the next row, and the new cell takes the fill
// attribute instead of the current one.
void SRScreenBuffer::InsertChar(int row, int col, unsigned char byte) {
    row = std::clamp(row, 0, kLastRow);
    col = std::clamp(col, 0, kLastCol);
    const std::size_t at = Offset(origin_ + row);
    const auto moved = static_cast<std::size_t>(kLastCol - col);
    std::memmove(&chars_[at + col + 1], &chars_[at + col], moved);
    std::memmove(&attrs_[at + col + 1], &attrs_[at + col], moved);
    chars_[at + col] = byte;
    attrs_[at + col] = fillAttribute_;
    Damage(col, row, kLastCol, row);
}

// Ignores the scroll region: every buffer line below the cursor's moves up, so the screen's bottom
// row comes up blank.
void SRScreenBuffer::DeleteLine() {
    const int line = origin_ + row_;
    MoveLines(line, line + 1, kLines - 1 - line);
    BlankLines(kLines - 1, 1);
    DamageAll();
}

void SRScreenBuffer::InsertLine() {
    const int line = origin_ + row_;
    // Only lines down to the screen's bottom move: the last row is lost, the lines below stay
    // blank, and the scroll region is not consulted.
    MoveLines(line + 1, line, kLastRow - row_);
    BlankLines(line, 1);
    DamageAll();
}

void SRScreenBuffer::ScrollUp(int n) {
    if (n <= 0) {
        return;
    }
    // A region starting below row 0 scrolls in place and adds nothing to the history. For rows 5
    // to 10 and n 2, rows 7 to 10 move to 5 to 8, then 9 and 10 are blanked.
    if (regionTop_ > 0) {
        const int height = regionBottom_ - regionTop_ + 1;
        if (height <= n) {
            return;
        }
        MoveLines(origin_ + regionTop_, origin_ + regionTop_ + n, height - n);
        BlankLines(origin_ + regionBottom_ - n + 1, n);
        Damage(0, regionTop_, kLastCol, regionBottom_);
        return;
    }
    if (regionBottom_ == kLastRow) {
        // The screen moves down the buffer; past the limit the oldest history lines go, as many as
        // needed to keep the origin at the limit, and the ring turns instead of cells moving.
        n = std::min(n, kRows);
        origin_ += n;
        if (origin_ > kMaxOrigin) {
            const int lost = origin_ - kMaxOrigin;
            base_ = (base_ + lost) % kLines;
            BlankLines(kLines - lost, lost);
            origin_ = kMaxOrigin;
        }
        viewLine_ = origin_;
        DamageAll();
        viewMoved_ = true;
        return;
    }
    // Region from row 0 to a row above the last: its top lines enter the history, the oldest history
    // lines are lost and the origin stays. Either every line up to the region bottom moves up, or the
    // ring turns and the lines below the region move back down: whichever copies fewer lines.
    const int last = origin_ + regionBottom_;
    n = std::min(n, last + 1);
    const int below = kLines - 1 - last;
    // With n 1 and region bottom 22, origin 0 weighs 22 lines against 277 and moves the 22 up.
    // Origin 274 weighs 296 against 3, so the ring turns and 3 lines move back down.
    if (last + 1 - n <= below) {
        MoveLines(0, n, last + 1 - n);
    } else {
        base_ = (base_ + n) % kLines;
        MoveLines(last + 1, last + 1 - n, below);
    }
    BlankLines(last - n + 1, n);
    DamageAll();
}

// Stays inside the region whatever its top row: lines pushed past its bottom are lost and no
// history comes back. A count above the height blanks the whole region.
void SRScreenBuffer::ScrollDown(int n) {
    if (n <= 0) {
        return;
    }
    const int height = regionBottom_ - regionTop_ + 1;
    n = std::min(n, height);
    MoveLines(origin_ + regionTop_ + n, origin_ + regionTop_, height - n);
    BlankLines(origin_ + regionTop_, n);
    Damage(0, regionTop_, kLastCol, regionBottom_);
}

void SRScreenBuffer::ClearInPlace() {
    BlankLines(origin_, kRows);
    Damage(0, 0, kLastCol, kLastRow);
}

void SRScreenBuffer::ClearScreen() {
    // A screen written to since the last clear is scrolled whole into the history. The region is
    // widened for that, because ScrollUp takes this path only for rows 0 to 24. Otherwise the
    // clear is done in place, so repeated clears do not push blank screens into the history.
    if (writtenSinceClear_) {
        const int top = regionTop_;
        const int bottom = regionBottom_;
        regionTop_ = 0;
        regionBottom_ = kLastRow;
        SetCursor(kLastRow, col_);
        ScrollUp(kRows);
        SetCursor(0, 0);
        regionTop_ = top;
        regionBottom_ = bottom;
    } else {
        ClearInPlace();
    }
    writtenSinceClear_ = false;
    if (observer_ != nullptr) {
        observer_->HoverBoxDropped();
    }
}

void SRScreenBuffer::ShowCaret() {
    if (!caretShown_) {
        caretShown_ = true;
        if (observer_ != nullptr) {
            observer_->CaretShown(true);
        }
    }
}

// Only a change of state reaches the observer, so the writers can call this for every byte.
void SRScreenBuffer::HideCaret() {
    if (caretShown_) {
        caretShown_ = false;
        if (observer_ != nullptr) {
            observer_->CaretShown(false);
        }
    }
}

void SRScreenBuffer::Beep() {
    if (observer_ != nullptr) {
        observer_->Beep();
    }
}

void SRScreenBuffer::Notify(UINT message) {
    if (observer_ != nullptr) {
        observer_->ScreenNotice(message);
    }
}

} // namespace term
