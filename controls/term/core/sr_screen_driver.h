// sr_screen_driver.h: the screen-driver interface through which the emulator moves the cursor,
// writes, erases, scrolls and sets colours: 42 virtual operations in a fixed slot order (the
// comments number them). Positions passed in and out count from the row and column origins (0 after
// construction, 1 once the emulator has set them). The base keeps the tab stops and the column
// count; the operations it leaves abstract stop the program with the library error box.
#pragma once

#include <vector>

namespace term {

class SRScreenDriver {
public:
    static constexpr int kRows = 25;
    static constexpr int kMaxColumns = 80;

    SRScreenDriver() = default;
    SRScreenDriver(const SRScreenDriver&) = delete;
    SRScreenDriver& operator=(const SRScreenDriver&) = delete;

    /* 0 */ virtual ~SRScreenDriver() = default;
    /* 1 */ virtual void Reserved1();
    /* 2 */ virtual void ClearHome();
    /* 3 */ virtual void GotoXY(int row, int col);
    /* 4 */ virtual void GetXY(int* row, int* col);
    /* 5 */ virtual void Home();
    /* 6 */ virtual void CursorUp(int n);
    /* 7 */ virtual void CursorDown(int n);
    /* 8 */ virtual void CursorRight(int n);
    /* 9 */ virtual void CursorLeft(int n);
    /* 10 */ virtual void SetColor(int fg, int bg);
    /* 11 */ virtual void GetColor(int* fg, int* bg);
    /* 12 */ virtual void PutChar(int ch);
    /* 13 */ virtual void PutLine(const char* text);
    /* 14 */ virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /* 15 */ virtual int Reserved15();
    /* 16 */ virtual void EraseEndOfLine();
    /* 17 */ virtual void EraseEndOfScreen();
    /* 18 */ virtual void EraseStartOfScreen();
    /* 19 */ virtual void EraseStartOfLine();
    /* 20 */ virtual void DeleteLine();
    /* 21 */ virtual void InsertLine();
    /* 22 */ virtual void InsertChar();
    /* 23 */ virtual void DeleteChar();
    // Moves to the nearest stop left of the cursor, if any.
    /* 24 */ virtual void BackTab();
    /* 25 */ virtual void Index(int direction);
    /* 26 */ virtual void SetScrollRegion(int top, int bottom);
    /* 27 */ virtual void SetWidth(int columns);
    /* 28 */ virtual void ShowCursor();
    /* 29 */ virtual void HideCursor();
    /* 30 */ virtual void SetTab();
    /* 31 */ virtual void ClearTab();
    /* 32 */ virtual void ClearAllTabs();
    /* 33 */ virtual void ReverseScreen();
    // A stop at every column divisible by 8, and no other.
    /* 34 */ virtual void ResetTabs();
    // Moves to the nearest stop right of the cursor, if any.
    /* 35 */ virtual void Tab();
    /* 36 */ virtual int ReadKey();
    /* 37 */ virtual void Reserved37();
    /* 38 */ virtual void Beep() {}
    /* 39 */ virtual void BlankRect(int left, int top, int right, int bottom);
    /* 40 */ virtual void ClearScreen() {}
    /* 41 */ virtual void Graphics(int /*kind*/, int /*a*/, int /*b*/, int /*c*/) {}

    void SetOrigins(int row, int col) {
        rowOrigin_ = row;
        colOrigin_ = col;
    }
    int Columns() const { return columns_; }
    bool IsTabStop(int col) const;

protected:
    // The cursor column as the tab operations see it, 0-based.
    int CursorColumn();
    void MoveToColumn(int col);

    int row_ = 0; // the driver's copy of the cursor, 0-based
    int col_ = 0;
    int rowOrigin_ = 0;
    int colOrigin_ = 0;
    int columns_ = kMaxColumns;
    int fg_ = 0;
    int bg_ = 0;
    int regionTop_ = 0;
    int regionBottom_ = 0;

private:
    void EnsureTabs();

    std::vector<unsigned char> tabs_; // one per column, 1 = stop; made on first use
};

} // namespace term
