// list_box_obj.h: CListBoxObj, the engine's list box: a scrolling window with one text line per item,
// multiple selection, a caret item, keyboard navigation, and an action with an argument per item that
// a double click or Enter runs. Its items come from a list text ("LB" and "ITEM" lines read by
// CListInterpreter), from its LB resource or from the script's LBX_ operations. The item texts live in
// a CPaneLines, which measures each once when it changes (and all again when the font does) and keeps
// the widest, so filling a long list stays linear and painting measures nothing.
#pragma once

#include "zvscore/interpreter.h"
#include "zvscore/pane_lines.h"
#include "zvscore/scroll_base_obj.h"

#include <string>
#include <vector>

constexpr WORD ZVML_LISTBOX = 0x7118;

// An item's state; its text is line i of the list box's measured lines.
struct tagLISTITEM {
    DWORD flags = 0;     // bit 0 selected, bit 1 caret mark
    COLORREF colour = 0; // 0: the list box's own text colour
};

// An item's action: its code and argument.
struct tagITEMACTION {
    int code = 0;
    std::string arg;
};

class CListBoxObj;

// The list-text reader: LF-separated lines of "|", ",", CR or LF separated fields.
class CListInterpreter : public CInterpreter {
public:
    explicit CListInterpreter(CListBoxObj* list);
    // Reads the whole text; the lines before a bad one stay applied.
    int Run(const char* text);

protected:
    int OnCommand(int command) override;

private:
    CListBoxObj* m_pList;
};

class CListBoxObj : public CScrollBaseObj {
public:
    CListBoxObj();
    ~CListBoxObj() override;

    int RecalcArea() override;
    void OnLButtonDblClk(int x, int y, unsigned flags) override;
    void OnLButtonDn(int x, int y, unsigned flags) override;
    void OnLButtonUp(int x, int y, unsigned flags) override;
    void VScroll(int delta) override;
    void HScroll(int delta) override;
    void HandlePgUp() override;
    void HandlePgDn() override;
    void HandleHome() override;
    void HandleEnd() override;
    void HandleUp() override;
    void HandleDown() override;
    void HandleLeft() override { HandleUp(); }
    void HandleRight() override { HandleDown(); }
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetListBoxItem(const char* text, int check);
    void ProcCallBackFunc(int index);
    int SetMultiSel(int on);
    int SetListText(const char* text);
    int FindItem(int y) const;
    BYTE GetListBoxAttr() const { return m_bAttr; }
    bool IsMultiSel() const { return (m_bAttr & 0x80) != 0; }

    int LBX_GetCount() const { return static_cast<int>(m_Items.size()); }
    int LBX_GetTopItem() const;
    int LBX_SetTopItem(int i);
    int LBX_GetSel(int i) const;
    int LBX_GetTextLen(int i) const;
    int LBX_GetText(int i, char* buf) const;
    int LBX_GetItemActionLen(int i) const;
    int LBX_GetItemAction(int i, int& code, char* buf) const;
    int LBX_GetCurSel() const;
    int LBX_SetCurSel(int i);
    int LBX_SetSel(int i, int on);
    int LBX_GetCaretItem() const;
    int LBX_SetCaretItem(int i, int scroll);
    int LBX_GetSelCount() const;
    int LBX_GetSelItems(int max, int* out) const;
    int LBX_SelItemRange(int on, int first, int last);
    int LBX_AddItem(const char* text, int action, const char* arg, COLORREF colour);
    int LBX_InsertItem(int i, const char* text, int action, const char* arg, COLORREF colour);
    int LBX_DelItem(int i);
    int LBX_ResetContent();
    int LBX_FindItem(int start, const char* text) const;
    int LBX_FindItemExact(int start, const char* text) const;
    int LBX_SelectItem(int start, const char* text);

    const tagLISTITEM* GetItem(int i) const;
    const std::string& GetItemText(int i) const { return m_Lines.Text(i); }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetCurrentItem() const { return m_nCurrent; }
    int GetAnchorItem() const { return m_nAnchor; }
    int GetWidestItem() const { return m_Lines.Widest(); }
    int GetVisibleItems() const { return m_nVisible; }

private:
    bool Has(int i) const { return i >= 0 && i < LBX_GetCount(); }
    void Select(int i, bool on, bool callback);
    void ClearSelections();
    void MoveCaretMark(int i);
    void Recount();
    void ScrollYPos(int i);
    void UpdateLine(int i) const;
    void KeyStep(int current);
    void RunAction(int i);
    void Relayout();
    void DrawLine(QPainter& p, int i) const;
    int FindFrom(int start, const char* text, bool exact) const;

    // Three lists in step: the items' texts with their widths, their state and their actions.
    CPaneLines m_Lines;
    std::vector<tagLISTITEM> m_Items;
    std::vector<tagITEMACTION> m_Actions;
    int m_nItemHeight = 0;
    int m_nAvgChar = 0;
    int m_nVisible = 0;
    int m_nTop = 0;
    int m_nHOffset = 0;
    int m_nSelCount = 0;
    int m_nCurrent = -1;
    int m_nCaret = -1;
    int m_nAnchor = -1;
    BYTE m_bAttr = 0x80;
    std::string m_strListText;
    bool m_bHasListText = false;
};
