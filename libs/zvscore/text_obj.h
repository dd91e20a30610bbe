// text_obj.h: CTextObj, one block of static text laid into its area with margins, horizontal and
// vertical arrangement, an optional drop shadow that can act as a push button, an optional
// background fill and an end ellipsis that offers the whole text as the tooltip.
#pragma once

#include "zvscore/font_obj.h"

struct tagTEXTATTR {
    BYTE margins[4] = {0, 0, 0, 0}; // left, top, right, bottom
    // Bit 0 extended byte in the stream, 1 only the text is hit, 2 transparent, 3 shadow, 4-5
    // horizontal and 6-7 vertical arrangement (0 full, 1 left or top, 2 right or bottom, 3 centre).
    DWORD flags = 0xF6;
};

struct tagEXTTEXTATTR {
    DWORD flags = 0xFF; // bit 6 end ellipsis, bit 7 pushable
};

class CTextObj : public CFontObj {
public:
    CTextObj();

    void GetToolTipPos(POINT* pt) override;
    int RecalcArea() override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetLMargin(int v) { return SetMargin(0, v); }
    int SetTMargin(int v) { return SetMargin(1, v); }
    int SetRMargin(int v) { return SetMargin(2, v); }
    int SetBMargin(int v) { return SetMargin(3, v); }
    int GetLMargin() const { return m_Text.margins[0]; }
    int GetTMargin() const { return m_Text.margins[1]; }
    int GetRMargin() const { return m_Text.margins[2]; }
    int GetBMargin() const { return m_Text.margins[3]; }
    int SetOnlyContext(int on);
    int SetTransparent(int on) { return SetTextFlag(0x04, on); }
    int SetShadow(int on) { return SetTextFlag(0x08, on); }
    int SetArrangeType(int type);
    int SetTextData(const char* text);
    int SetXShadowDistance(int d);
    int SetYShadowDistance(int d);
    int SetShadowColor(COLORREF color);
    int SetEllipsis(int on);
    int SetPushable(int on);
    bool IsOnlyContext() const { return (m_Text.flags & 0x02) != 0; }
    bool IsTransparent() const { return (m_Text.flags & 0x04) != 0; }
    bool IsShadow() const { return (m_Text.flags & 0x08) != 0; }
    int GetArrangeType() const { return static_cast<int>((m_Text.flags >> 4) & 15); }
    const std::string& GetTextData() const { return m_strText; }
    int GetXShadowDistance() const { return m_nShadowX; }
    int GetYShadowDistance() const { return m_nShadowY; }
    COLORREF GetShadowColor() const { return m_crShadow; }
    bool IsEllipsis() const { return (m_Ext.flags & 0x40) != 0; }
    bool IsPushable() const { return (m_Ext.flags & 0x80) != 0; }
    const RECT& GetTextRect() const { return m_rcText; }
    int GetLineCount() const { return m_nLines; }
    int GetPushState() const { return m_nPush; }
    const tagTEXTATTR* GetTextAttr() const { return &m_Text; }
    const tagEXTTEXTATTR* GetExtTextAttr() const { return &m_Ext; }

private:
    int SetMargin(int which, int v);
    int SetTextFlag(DWORD bit, int on);
    void DrawLines(QPainter* painter, const RECT& rect, COLORREF color) const;

    RECT m_rcText{};
    int m_nPush = 0;
    int m_nLines = 0;
    tagTEXTATTR m_Text;
    std::string m_strText = "TEXT";
    short m_nShadowX = 0;
    short m_nShadowY = 0;
    COLORREF m_crShadow = 0x02808080;
    tagEXTTEXTATTR m_Ext;
};
