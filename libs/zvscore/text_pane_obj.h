// text_pane_obj.h: CTextPaneObj, the engine's multi-line text window: lines of double-byte text in a
// scrolling window with tab stops, left, centred or right alignment against the widest line, a caret
// shown through the frame window's caret, a selection anchored by the mouse or Shift, word movement,
// copying to the clipboard and an optional password look. Read-only by itself; the edit box adds
// typing and the field adds line operations and wrapping. Positions are (byte offset, line).
#pragma once

#include "zvscore/pane_lines.h"
#include "zvscore/scroll_base_obj.h"

#include <string>
#include <vector>

// How a position past a line's end is resolved.
enum PREFER { PREFER_END = 0, PREFER_NEXT = 1, PREFER_CLAMP = 2, PREFER_UP_NEXT = 3, PREFER_DOWN_NEXT = 4 };

class CTextPaneObj : public CScrollBaseObj {
public:
    ~CTextPaneObj() override;

    int SetVisible(int visible) override;
    int RecalcArea() override;
    int Move(int dx, int dy) override;
    void OnLButtonDblClk(int x, int y, unsigned flags) override;
    void OnRButtonDblClk(int x, int y, unsigned flags) override;
    void OnLButtonDn(int x, int y, unsigned flags) override;
    void OnLButtonUp(int x, int y, unsigned flags) override;
    void OnMouseMove(int x, int y, unsigned flags) override;
    void VScroll(int delta) override;
    void HScroll(int delta) override;
    void HandlePgUp() override;
    void HandlePgDn() override;
    void HandleHome() override;
    void HandleEnd() override;
    void HandleUp() override;
    void HandleDown() override;
    void HandleLeft() override;
    void HandleRight() override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetTextData(const char* text);
    // All lines joined by CR LF (password mode too: pages bind it to records).
    std::string GetTextData() const;
    int SetTPaneArrange(int value);
    int SetTabs(int index, int value);
    int SetTabs(int count, const int* values);
    int SetTopIndex(int line);
    int SetCaretIndex(int x, int line);

    int GetLineCount() const { return m_Lines.Count(); }
    int GetTopIndex() const { return m_nTopLine; }
    int GetCaretXPos() const { return m_Caret.x; }
    int GetCaretYPos() const { return m_Caret.y; }
    // The line's text; null in password mode or without line i.
    const char* GetLineText(int i) const;
    int GetTabsNum() const { return static_cast<int>(m_Tabs.size()); }
    int GetTabs(int index) const;
    int GetTPaneArrange() const { return (m_bAttr >> 6) & 3; }
    BYTE GetTPaneAttr() const { return m_bAttr; }
    bool AnchorSet() const { return m_Anchor.x >= 0; }
    POINT GetAnchorPos() const { return m_Anchor; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetVisibleLines() const { return m_nVisibleLines; }
    int GetHOffset() const { return m_nHOffset; }
    bool IsPasswordLook() const { return m_bPassword; }
    // Ctrl+C: the selection to the clipboard; 0 without one or in password mode.
    int OnCopy();

    // Caret of the frame window.
    bool IsCaret() const;
    bool IsShowCaret() const;
    void GetCaretInfo(int& width, int& height) const;
    void CreateCaret(int width, int height);
    void DestroyCaret();
    void ShowCaret();
    void HideCaret();
    void SetCaretPos(POINT pt);
    void GetCaretPos(POINT& pt) const;
    void MoveCaret(int dx, int dy);

protected:
    CTextPaneObj();

    CPaneLines& Lines() { return m_Lines; }
    const CPaneLines& Lines() const { return m_Lines; }
    POINT& Caret() { return m_Caret; }
    // Replaces the lines by the text split at its breaks; resets caret, anchor and scrolling.
    void InitStringData(const char* text, int length);
    void SetPasswordLook(bool on);
    void RecalcScrollRange();
    void SetEditPosition(POINT pos, int prefer);
    void MovePosTo(POINT pos, int prefer);
    void SetAnchor(POINT pos);
    void ClearAnchor();
    void GetAnchor(POINT& start, POINT& end) const;
    void DoCaretPos(int scroll);
    void ScrollToLine(int line);
    void ScrollToHPos(int px);
    void ScrollToHere();
    void InvalidateLine(int line) const;
    POINT DefWordBreakProc(POINT pos, int mode) const;
    // Splits line i at its breaks and, with wrap, at the last word start that fits the client width;
    // x (an offset in the line before the cut) follows the cut. The index of the last line produced.
    int ReformattingLine(int i, int* x, bool wrap);
    // Cuts line i at the last word start that fits the client width, the rest becoming the next
    // line: the cut offset, 0 when the line fits or is one word.
    int WrapAt(int i);
    std::string MakeString(POINT from, POINT to) const;
    int xyToHPos(int line, int x) const;
    int HPosToX(int line, int px) const;
    POINT FindSpot(int x, int y) const;
    int AlignShift(int line) const;
    int GetDBCSCharWidth() const { return m_nDBCSWidth; }
    int GetCaretWidth() const { return m_nCaretWidth; }
    void SetCaretWidth(int width) { m_nCaretWidth = width; }

private:
    void KeySelection();
    void DrawLineAt(QPainter& p, int line) const;

    CPaneLines m_Lines;
    int m_nLineHeight = 0;
    int m_nExtLeading = 0;
    int m_nAvgChar = 0;
    int m_nDBCSWidth = 0;
    int m_nVisibleLines = 0;
    int m_nTopLine = 0;
    int m_nPartial = 0;
    int m_nHOffset = 0;
    int m_nVOffset = 0;
    bool m_bDrag = false;
    POINT m_Anchor{-1, 0};
    POINT m_Caret{0, 0};
    POINT m_PrevAnchor{-1, 0};
    POINT m_PrevCaret{0, 0};
    int m_nCaretWidth = 2;
    int m_nRememberX = -1;
    bool m_bPassword = false;
    std::vector<int> m_Tabs;
    BYTE m_bAttr = 0;
};
