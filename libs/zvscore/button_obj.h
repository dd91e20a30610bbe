// button_obj.h: the engine's own buttons: CButtonObj (a caption with an optional mark box) and its four
// kinds, push, radio, check and bitmap buttons. A 2-bit status is both the look and the value; radio
// buttons are grouped by their container, which keeps the one selected.
#pragma once

#include "zvscore/radio_button.h"
#include "zvscore/wnd_obj.h"

// Declares one common button class and four thin kinds that differ in their mouse handling and,
// for push and bitmap buttons, in layout and drawing. The settings share a single 16-bit word,
// which the setters change through SetAttrBits and the getters unpack, so a new setting needs bits
// that no other field uses. The kinds reach the private rectangles and the caption through
// protected setters and public getters.
constexpr WORD ZVML_PUSHBUTTON = 0x5012;
constexpr WORD ZVML_RADIOBUTTON = 0x5013;
constexpr WORD ZVML_CHECKBUTTON = 0x5014;
constexpr WORD ZVML_BITMAPBUTTON = 0x7415;

class CButtonObj : public CWndObj, public IRadioButton {
public:
    ~CButtonObj() override;

    void GetToolTipPos(POINT* pt) override;
    int RecalcArea() override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Move(int dx, int dy) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetCaptionArrange(int value);
    int SetCaptionPosition(int value);
    int SetOnlyMouseRgn(int value);
    int SetEffect3D(int value);
    // 0 is normal, 1 pressed, 2 selected or checked, 3 disabled; larger values are masked to two
    // bits.
    int SetBtnStatus(int value) override;
    int SetBtnAlign(int value);
    int SetCaption(const char* text);
    int SetFitSize(int value);

    WORD GetBtnAttr() const { return m_wAttr; }
    bool IsFitSize() const { return (m_wAttr & 0x0008) != 0; }
    int GetCaptionArrange() const { return (m_wAttr >> 4) & 3; }
    bool IsOnlyMouseRgn() const { return (m_wAttr & 0x0040) != 0; }
    bool IsEffect3D() const { return (m_wAttr & 0x0080) != 0; }
    int GetBtnStatus() const { return (m_wAttr >> 8) & 3; }
    int GetCaptionPosition() const { return (m_wAttr >> 10) & 3; }
    int GetBtnAlign() const { return (m_wAttr >> 12) & 15; }
    const std::string& GetCaption() const { return m_strCaption; }
    const RECT& GetBoxRect() const { return m_rcBox; }
    const RECT& GetCaptionRect() const { return m_rcCaption; }
    int GetCaptionLines() const { return m_nLines; }

protected:
    CButtonObj();
    // Overwrites all fields at once, without the refusals or the container call of the single
    // setters.
    void SetBtnAttr(WORD attr) { m_wAttr = attr; }
    void SetBoxRect(const RECT& r) { m_rcBox = r; }
    void SetCaptionRect(const RECT& r) { m_rcCaption = r; }
    // Caption, mark and focus rectangle, as every kind but the push button draws them.
    void DrawButton(CDC* dc, bool fillCaption);
    void DrawCaption(QPainter& p, const RECT& rect) const;
    void DrawFocus(QPainter& p) const;
    void MeasureCaption();

private:
    int SetAttrBits(WORD mask, int shift, int value);

    // 0x5448 reads as alignment 5 (left and top), caption right of the box, status 0, mouse-region
    // and fit bits on, 3D bit off.
    WORD m_wAttr = 0x5448;
    std::string m_strCaption = "button";
    // The size of a radio or check mark; RecalcArea moves it but keeps the size.
    RECT m_rcBox{0, 0, 13, 13};
    RECT m_rcCaption{};
    // Set by MeasureCaption; above 1, DrawCaption steps by the line spacing instead of the font
    // height.
    int m_nLines = 0;
};

// Uses its box as the frame, one pixel inside the area, and returns to status 0 on release.
class CPushButtonObj : public CButtonObj {
public:
    CPushButtonObj();
    int RecalcArea() override;
    int Draw(CDC* dc) override;
    void OnLButtonDn(int x, int y, unsigned flags) override;
    void OnLButtonUp(int x, int y, unsigned flags) override;
};

// Reacts to button down alone, so the selection changes before the release.
class CRadioButtonObj : public CButtonObj {
public:
    CRadioButtonObj();
    void OnLButtonDn(int x, int y, unsigned flags) override;
};

class CCheckButtonObj : public CButtonObj {
public:
    CCheckButtonObj();
    void OnLButtonDn(int x, int y, unsigned flags) override;
};

// Chooses its picture by status and lets the pictures set the size of its box.
class CBitmapButtonObj : public CButtonObj {
public:
    CBitmapButtonObj();
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;
    void OnLButtonDn(int x, int y, unsigned flags) override;
    void OnLButtonUp(int x, int y, unsigned flags) override;

    int SetTransparentColor(COLORREF colour);
    COLORREF GetTransparentColor() const { return m_crTransparent; }

private:
    bool IsSlotBound(int slot);

    COLORREF m_crTransparent = 0x02FFFFFF;
};
