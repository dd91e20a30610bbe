// edit_box_obj.h: CEditBoxObj, the engine's edit control over the text pane: typing in insert or
// overwrite mode, Korean composition shown in place, deleting, tab columns, cut, copy and paste, a
// password look, single-line or multi-line text with or without wrapping, and a width limit for
// single-line boxes without horizontal scrolling.
#pragma once

#include "zvscore/text_pane_obj.h"

constexpr WORD ZVML_EDITBOX = 0x5017;
constexpr UINT WM_IME_KEYDOWN = 0x0290;

class CEditBoxObj : public CTextPaneObj {
public:
    CEditBoxObj();
    ~CEditBoxObj() override;

    int RecalcArea() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetAutoHScroll(int on);
    int SetPassword(int on);
    int SetMultiline(int on);
    int SetEnableTab(int on);
    int SetInitText(const char* text);
    BYTE GetEditAttr() const { return m_bAttr; }
    bool IsEnableTab() const { return (m_bAttr & 0x10) != 0; }
    bool IsAutoHScroll() const { return (m_bAttr & 0x20) != 0; }
    bool IsPassword() const { return (m_bAttr & 0x40) != 0; }
    bool IsMultiline() const { return (m_bAttr & 0x80) != 0; }
    bool IsInsertMode() const { return (GetWndState() & WNDSTATE_INSERT) != 0; }
    POINT GetCompEnd() const { return m_CompEnd; }

    void InsertChars(POINT& pos, const char* text, int length, int redraw);
    void OverlapChars(POINT& pos, const char* text, int length, int redraw);
    void DeleteChars(POINT p1, POINT p2, int mode, int redraw);
    void DeleteAnchor();
    void OnPaste();
    void DisplayIMECompStr(const char* comp, const char* attributes);
    void DisplayIMERestStr(const char* result);

private:
    bool LimitsWidth() const { return !IsMultiline() && !IsAutoHScroll(); }
    // The text cut to what fits the single-line box before pos (whole characters).
    std::string_view Limit(POINT pos, std::string_view text) const;
    int SetBit(BYTE bit, int on);
    void OnKeyDown(WPARAM key);
    void TabColumn(bool back);
    void Changed();

    int m_nTabWidth = 0;
    int m_bNewComp = 1;
    POINT m_CompEnd{-1, -1};
    BYTE m_bAttr = 0xA0;
    std::string m_strInit;
};

constexpr WORD ZVML_FIELD = 0x7116;

class CFieldObj : public CTextPaneObj {
public:
    CFieldObj();
    ~CFieldObj() override;

    int RecalcArea() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetWrap(int on);
    bool IsWrap() const { return (m_bAttr & 0x80) != 0; }
    BYTE GetFieldAttr() const { return m_bAttr; }
    int SetStoredText(const char* text);
    int AddString(const char* text);
    int InsertString(int i, const char* text);
    int DeleteString(int i);

private:
    BYTE m_bAttr = 0;
    std::string m_strText;
    bool m_bHasText = false;
};

class CFrameObj;

// What the presentation-service control does with the menu item's text once a pop-up item frame has
// loaded: the frame's object "INFO", when it is a field, takes the text and the frame repaints it.
// 1 when a field took it, 0 otherwise.
int SetInfoField(CFrameObj* frame, const char* text);
