// content_obj.h: CContentObj, the base of every object that occupies a rectangle of a page and can
// be seen: its area and the rules by which the area follows a resized parent, the mouse cursor
// type, the tooltip, line and fill attributes with their two colours, visibility and flicker.
// Hit regions are QPainterPaths in page coordinates; a point is in a region when its pixel's
// centre is.
#pragma once

#include "zvscore/zvml_obj.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

struct tagCONTENTATTR {
    RECT area;
    DWORD resizeFlags = 0;
    BYTE mouseType = 0;
    DWORD toolTipFlags = 0;
    std::string toolTip;
};

struct tagDRAWATTR {
    DWORD drawFlags = 0xF1;  // line type 1, fill allowed, fill type 7
    DWORD stateFlags = 0x10; // visible, flicker off, speed 0
    COLORREF foreColor = 0x02000000;
    COLORREF backColor = 0x02FFFFFF;
};

bool RegionHolds(const QPainterPath& region, POINT pt);

class CContentObj : public virtual CZVMLObj {
public:
    ~CContentObj() override;

    virtual int SetVisible(int visible);
    virtual void GetToolTipPos(POINT* pt);
    virtual int RecalcArea();
    virtual int GetRegion(CDC* dc, QPainterPath& region);
    virtual int Move(int dx, int dy);
    virtual int Rotate(int degree);

    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    const RECT& GetArea() const { return m_Content.area; }
    int SetArea(int edge, int value);
    int SetArea(const RECT* area);
    int SetResizeFlag(int which, int mode);
    int GetResizeFlag(int which) const;
    int SetMouseType(int type);
    int GetMouseType() const { return m_Content.mouseType; }
    int SetToolTipArrow(int arrow);
    int GetToolTipArrow() const { return static_cast<int>((m_Content.toolTipFlags >> 1) & 7); }
    int SetToolTipType(int type);
    int GetToolTipType() const { return static_cast<int>((m_Content.toolTipFlags >> 5) & 7); }
    int SetToolTipContent(const std::string& text);
    const std::string& GetToolTipContent() const { return m_Content.toolTip; }
    int SetEnableToolTip(int enable);
    bool IsToolTip() const { return (m_Content.toolTipFlags & 0x10) != 0; }
    int SetLineType(int type);
    int GetLineType() const;
    int SetFillType(int type);
    int GetFillType() const { return static_cast<int>((m_Draw.drawFlags >> 5) & 7); }
    bool IsFill() const { return (m_Draw.drawFlags & 0x10) != 0; }
    int SetFlick(int on);
    bool IsFlick() const { return (m_Draw.stateFlags & 0x20) != 0; }
    int SetSpeedType(int speed);
    int GetSpeedType() const { return static_cast<int>((m_Draw.stateFlags >> 6) & 3); }
    bool IsFlickShow() const { return m_nFlickShow != 0; }
    int SetForeColor(COLORREF color);
    COLORREF GetForeColor() const { return m_Draw.foreColor; }
    int SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return m_Draw.backColor; }
    // The object's own visible flag and-ed with that of the groups it sits in.
    bool IsVisible() const;
    const tagCONTENTATTR* GetContentAttr() const { return &m_Content; }
    const tagDRAWATTR* GetDrawAttr() const { return &m_Draw; }

protected:
    CContentObj();
    // Whether a derived Draw paints now: visible and in the shown flicker phase.
    bool IsDrawn() const { return IsVisible() && IsFlickShow(); }
    // The pen of the line type in the fore colour; its width, for inside-frame shapes.
    QPen MakePen() const;
    int PenWidth() const;
    // Fills the path with the fill type's brush (hatches in the fore colour over the back colour).
    void FillPath(CDC* dc, const QPainterPath& path) const;
    void StrokePath(CDC* dc, const QPainterPath& path) const;
    // The area shrunk so that a pen of the line type stays inside it.
    QRectF InsideFrame(const RECT& r) const;
    void SetStateFlags(DWORD flags) { m_Draw.stateFlags = flags; }
    // Line type, whether filling is allowed and the fill type, as a class's constructor sets them.
    void SetDrawFlags(DWORD flags) { m_Draw.drawFlags = flags; }
    DWORD GetStateFlags() const { return m_Draw.stateFlags; }
    DWORD GetResizeFlags() const { return m_Content.resizeFlags; }
    void SetResizeFlags(DWORD flags) { m_Content.resizeFlags = flags; }
    void StoreArea(const RECT& area) { m_Content.area = area; }

private:
    void OnFlickTimer();

    WORD m_wFlickCount = 0;
    int m_nFlickShow = 1;
    tagCONTENTATTR m_Content;
    tagDRAWATTR m_Draw;
};
