// sr_win_screen_driver.h: the screen driver of the terminal window. It keeps the cursor copy, the
// colours, the tab stops and the pairing of double-byte characters, and forwards the cell work to
// its screen buffer (not owned). Cursor moves stay on the 80 x 25 screen.
#pragma once

#include "controls/term/core/sr_screen_buffer.h"
#include "controls/term/core/sr_screen_driver.h"

namespace term {

class SRWinScreenDriver : public SRScreenDriver {
public:
    explicit SRWinScreenDriver(SRScreenBuffer* buffer) : buffer_(buffer) {}

    SRScreenBuffer* Buffer() const { return buffer_; }

    void Reserved1() override {}
    void ClearHome() override;
    void GotoXY(int row, int col) override;
    void GetXY(int* row, int* col) override;
    void Home() override;
    void CursorUp(int n) override;
    void CursorDown(int n) override;
    void CursorRight(int n) override;
    void CursorLeft(int n) override;
    void SetColor(int fg, int bg) override;
    void GetColor(int* fg, int* bg) override;
    // Bytes of 0x80 and above are held until the next byte, so that a pair is written as one
    // character (with the private glyphs replaced) when the cursor has not moved in between.
    void PutChar(int ch) override;
    void PutLine(const char* text) override;
    void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    int Reserved15() override;
    void EraseEndOfLine() override;
    void EraseEndOfScreen() override;
    void EraseStartOfScreen() override;
    void EraseStartOfLine() override;
    void DeleteLine() override;
    void InsertLine() override;
    void InsertChar() override;
    void DeleteChar() override;
    void Index(int direction) override;
    void SetScrollRegion(int top, int bottom) override;
    void ShowCursor() override;
    void HideCursor() override;
    void ReverseScreen() override {}
    void Beep() override;
    // 1-based and inclusive, in the current colours.
    void BlankRect(int left, int top, int right, int bottom) override;
    void ClearScreen() override;

    bool LeadPending() const { return leadPending_; }

private:
    void MoveCursor(int row, int col);
    void RefreshCursor();

    SRScreenBuffer* buffer_;
    bool leadPending_ = false;
    unsigned char lead_ = 0;
    int leadRow_ = -1;
    int leadCol_ = -1;
};

} // namespace term
