// sr_screen_buffer.h: the cell side of the terminal's text screen: 300 lines of 80 characters and
// 80 attributes, of which 25 lines starting at the screen origin are the screen and the lines above
// it are the history (at most 274 lines). The buffer keeps the cursor, the scroll region, the
// current and fill attributes and the wrap state, and does the cell work that the screen driver
// forwards: writing with automatic wrap, erasing, inserting, deleting and scrolling. What a window
// would do goes to an SRScreenObserver; cell damage is gathered until UpdateWindow.
//
// Screen rows and columns are 0-based. Buffer lines are numbered 0-299 from the oldest history
// line; the store is a ring of lines, so a scroll at the history limit moves no cells. Line 299 is
// never on the screen. An attribute byte holds the foreground index in its low nibble and the
// background index in its high nibble.
#pragma once

#include "controls/term/core/sr_screen_observer.h"

#include <array>
#include <cstdint>

namespace term {

class SRScreenBuffer {
public:
    static constexpr int kLines = 300;
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr int kMaxOrigin = kLines - kRows - 1; // 274

    SRScreenBuffer() = default;
    SRScreenBuffer(const SRScreenBuffer&) = delete;
    SRScreenBuffer& operator=(const SRScreenBuffer&) = delete;

    // Current and fill attribute fg + 16 x bg, everything blank in it, cursor home, whole-screen
    // region. The observer (may be null) must outlive the buffer or be replaced first.
    void Create(int fg, int bg, SRScreenObserver* observer);
    void SetObserver(SRScreenObserver* observer) { observer_ = observer; }
    // Every cell blank in the fill attribute; view line and screen origin 0.
    void ResetBuffers();
    void SetCurrentAttribute(std::uint8_t attribute) { currentAttribute_ = attribute; }
    void SetFillAttribute(std::uint8_t attribute) { fillAttribute_ = attribute; }
    // Every attribute of screen and history becomes this one (new colours over all shown text).
    void SetAllAttributes(std::uint8_t attribute) { attrs_.fill(attribute); }
    // The first buffer line the window shows (0 .. kLines - 1); the window keeps it in range.
    void SetViewLine(int line) {
        viewLine_ = ClampLine(line);
        viewMoved_ = true;
    }
    std::uint8_t CurrentAttribute() const { return currentAttribute_; }
    std::uint8_t FillAttribute() const { return fillAttribute_; }

    // Cell operations. Rows and columns are clamped to the screen.
    void SetCursor(int row, int col);
    void SetRegion(int top, int bottom);
    void PutChar(unsigned char byte) {
        // The common case inline: a character that neither wraps nor needs the caret hidden.
        if (byte > 13 && col_ < kColumns - 1 && !caretShown_) {
            writtenSinceClear_ = true;
            wrapState_ = 0;
            const std::size_t at = Offset(origin_ + row_) + static_cast<std::size_t>(col_);
            chars_[at] = byte;
            attrs_[at] = currentAttribute_;
            Damage(col_, row_, col_, row_);
            ++col_;
            return;
        }
        PutCharSlow(byte);
    }
    void PutString(const char* text);
    void PutDoubleByte(unsigned char lead, unsigned char trail);
    void EraseToEndOfLine(int row, int col);
    void EraseToEndOfScreen(int row, int col);
    void EraseStartOfLine(int row, int col);
    void EraseStartOfScreen(int row, int col);
    // Spaces in the current attribute over the inclusive rectangle; nothing when it is reversed.
    void BlankRect(int col1, int row1, int col2, int row2);
    void DeleteChar(int row, int col);
    void InsertChar(int row, int col, unsigned char byte);
    void DeleteLine();
    void InsertLine();
    void ScrollUp(int n);
    void ScrollDown(int n);
    void ClearInPlace();
    void ClearScreen();
    // -1 for col2 or row2 means the last column or row.
    void InvalidateCells(int col1, int row1, int col2, int row2);

    // Window side.
    void ShowCaret();
    void HideCaret();
    void Beep();
    void Notify(UINT message);
    // Reports the gathered damage to the observer and forgets it.
    void UpdateWindow();

    int CursorRow() const { return row_; }
    int CursorCol() const { return col_; }
    int RegionTop() const { return regionTop_; }
    int RegionBottom() const { return regionBottom_; }
    int ScreenOrigin() const { return origin_; }
    int ViewLine() const { return viewLine_; }
    int WrapState() const { return wrapState_; }
    bool CaretIsShown() const { return caretShown_; }
    // The 80 characters or attributes of a buffer line (0-299; others are taken as the nearest).
    const unsigned char* LineChars(int line) const { return &chars_[Offset(ClampLine(line))]; }
    const unsigned char* LineAttrs(int line) const { return &attrs_[Offset(ClampLine(line))]; }
    unsigned char CharAt(int row, int col) const { return chars_[Offset(origin_ + row) + col]; }
    std::uint8_t AttrAt(int row, int col) const { return attrs_[Offset(origin_ + row) + col]; }

private:
    static int ClampLine(int line) { return line < 0 ? 0 : line >= kLines ? kLines - 1 : line; }
    std::size_t Offset(int line) const {
        return static_cast<std::size_t>((base_ + line) % kLines) * kColumns;
    }
    void PutCharSlow(unsigned char byte);
    void Fill(int line, int col1, int col2, std::uint8_t attribute);
    void BlankLines(int first, int count);
    // Copies count whole lines from src to dst, in the order that survives an overlap.
    void MoveLines(int dst, int src, int count);
    void LineFeed();
    void Damage(int col1, int row1, int col2, int row2) {
        if (!damaged_) {
            damaged_ = true;
            damageCol1_ = col1;
            damageRow1_ = row1;
            damageCol2_ = col2;
            damageRow2_ = row2;
            return;
        }
        damageCol1_ = col1 < damageCol1_ ? col1 : damageCol1_;
        damageRow1_ = row1 < damageRow1_ ? row1 : damageRow1_;
        damageCol2_ = col2 > damageCol2_ ? col2 : damageCol2_;
        damageRow2_ = row2 > damageRow2_ ? row2 : damageRow2_;
    }
    void DamageAll();

    std::array<unsigned char, kLines * kColumns> chars_{};
    std::array<std::uint8_t, kLines * kColumns> attrs_{};
    int base_ = 0; // ring position of buffer line 0
    int origin_ = 0;
    int viewLine_ = 0;
    int row_ = 0;
    int col_ = 0;
    int regionTop_ = 0;
    int regionBottom_ = kRows - 1;
    std::uint8_t currentAttribute_ = 0;
    std::uint8_t fillAttribute_ = 0;
    int wrapState_ = 0;
    bool writtenSinceClear_ = false;
    bool caretShown_ = false;
    SRScreenObserver* observer_ = nullptr;

    // Damage gathered since the last UpdateWindow, in screen rows.
    bool damaged_ = false;
    int damageCol1_ = 0;
    int damageRow1_ = 0;
    int damageCol2_ = 0;
    int damageRow2_ = 0;
    bool damageAll_ = false;
    bool viewMoved_ = false;
};

} // namespace term
