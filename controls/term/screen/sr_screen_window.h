// sr_screen_window.h: the window side of the terminal's screen buffer: painting the 80 x 25 text
// and the history in attribute runs (a double-byte character as one glyph over its two cells), the
// printed screen, the vertical scroll position over the 300 buffer lines, the caret, mouse
// selection with its copy to the clipboard, the input method's composition at the cursor and the
// smart mouse's hover box. It is the buffer's observer; what a widget does (repaint a rectangle,
// set the scroll bar, place the caret, capture the mouse) it asks of its ScreenWindowHost, so the
// logic runs and is tested without a widget.
#pragma once

#include "controls/term/core/sr_screen_buffer.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <string>

class QPainter;

namespace term {

class ScreenWindowHost {
public:
    virtual void InvalidateRect(const QRect& rect) = 0;
    virtual void SetScrollBar(int maximum, int position) = 0;
    // A caret of that size at that place, or none (an empty rectangle).
    virtual void PlaceCaret(const QRect& caret) = 0;
    virtual void CaptureMouse(bool capture) = 0;
    virtual QSize ClientSize() const = 0;
    virtual void ScreenNotice(UINT /*message*/) {}
    virtual void Beep() {}

protected:
    ~ScreenWindowHost() = default;
};

// Scroll codes of VScroll.
enum ScrollCode {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7
};

class SRScreenWindow : public SRScreenObserver {
public:
    static constexpr int kCopyBlockSize = 4400;

    SRScreenWindow(SRScreenBuffer& buffer, ScreenWindowHost& host);

    // The cell size and font that painting uses.
    void SetFont(const QFont& font, int cellWidth, int lineHeight);
    void SetBackgroundColor(int index) { background_ = index & 15; }
    int CellWidth() const { return cellWidth_; }
    int LineHeight() const { return lineHeight_; }
    const QFont& Font() const { return font_; }

    void Paint(QPainter& painter, const QRect& update);
    // The 25 lines from the view line, black on white, with the printer's cell size.
    void PrintScreen(QPainter& painter);
    void Resize(int width, int height);
    void VScroll(int code, int position);
    // Back to the live screen (typing while scrolled back).
    void ReturnToScreen();
    void GainFocus();
    void LoseFocus();
    // Brings the caret to the cursor, if it is wanted.
    void PlaceCaret();

    void SelectStart(QPoint point);
    void SelectExtend(QPoint point);
    void ClickSelect(QPoint point);
    // The selection as the clipboard gets it (empty when there is none).
    std::string SelectionText() const;
    void CopySelection();
    void SelectAll();
    void ClearSelection();
    bool HasSelection() const { return selectionActive_; }

    void ImeStartComposition();
    // The input method's text so far (CP949); empty when none is shown.
    void ImeComposition(const std::string& composition);
    void ImeEndComposition();
    bool Composing() const { return composing_; }

    void DrawHoverBox(int row, int firstCol, int lastCol, bool pressed);
    void RemoveHoverBox(bool repaint);

    bool ScrolledBack() const { return scrolledBack_; }
    int VisibleRows() const { return visibleRows_; }
    int VisibleCols() const { return visibleCols_; }
    // The cell (column, row) under a point of the window, clamped to the screen.
    QPoint CellAt(QPoint point) const;

    // SRScreenObserver.
    void InvalidateCells(int col1, int row1, int col2, int row2) override;
    void InvalidateAll() override;
    void ScrollBarMoved(int viewLine) override;
    void CaretShown(bool shown) override;
    void HoverBoxDropped() override;
    void Beep() override { host_.Beep(); }
    void ScreenNotice(UINT message) override { host_.ScreenNotice(message); }

private:
    // The first cell of the character that holds column col of a buffer line.
    static int CharStart(const unsigned char* line, int col);
    // The last cell of the character that starts at or holds column col.
    static int CharEnd(const unsigned char* line, int col);
    bool Selected(int row, int col) const;
    QRect CellRect(int col1, int row1, int col2, int row2) const;
    void InvalidateSelectionChange(int oldStartRow, int oldStartCol, int oldEndRow, int oldEndCol);
    void DrawRun(QPainter& painter, const unsigned char* chars, int row, int col1, int col2, QColor fg,
                 QColor bg, int cellWidth, int lineHeight, int left);
    void UpdateScrollBar();

    SRScreenBuffer& buffer_;
    ScreenWindowHost& host_;
    QFont font_;
    int cellWidth_ = 8;
    int lineHeight_ = 16;
    int background_ = 3;
    int visibleRows_ = SRScreenBuffer::kRows;
    int visibleCols_ = SRScreenBuffer::kColumns;
    int firstCol_ = 0;
    bool scrolledBack_ = false;
    bool caretWanted_ = false;

    bool selectionActive_ = false;
    int anchorRow_ = 0;
    int anchorCol_ = 0;
    int startRow_ = 0;
    int startCol_ = 0;
    int endRow_ = 0;
    int endCol_ = 0; // exclusive

    bool composing_ = false;
    bool compositionShown_ = false;
    std::string composition_;

    bool hoverShown_ = false;
    QRect hoverRect_;
    int hoverRow_ = 0;
    int hoverFirst_ = 0;
    bool hoverPressed_ = false;
};

} // namespace term
