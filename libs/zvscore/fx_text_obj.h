// fx_text_obj.h: CFxTextObj, a text drawn as glyph outlines stretched between two control polylines
// (a top and a bottom curve), filled or outlined. The curves can be turned and edited point by
// point; their dense pixel paths are rebuilt by RecalcArea.
#pragma once

#include "zvscore/font_obj.h"
#include "zvscore/poly_obj.h"

class CFxTextObj : public CFontObj {
public:
    // The most points a curve's pixel path may have.
    static constexpr std::size_t kMaxPathPoints = 64000;

    CFxTextObj();

    int RecalcArea() override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Move(int dx, int dy) override;
    int Rotate(int degree) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetOutline(int on);
    int SetTextData(const char* text);
    int SetTopControlPoint(int i, POINT* p) { return SetControlPoint(m_Top, m_RotatedTop, i, p); }
    int SetBotControlPoint(int i, POINT* p) { return SetControlPoint(m_Bottom, m_RotatedBottom, i, p); }
    int SetTopControlPoint(int i, int which, int value) {
        return SetControlPoint(m_Top, m_RotatedTop, i, which, value);
    }
    int SetBotControlPoint(int i, int which, int value) {
        return SetControlPoint(m_Bottom, m_RotatedBottom, i, which, value);
    }
    bool IsOutline() const { return (m_dwFx & 0x80) != 0; }
    const std::string& GetTextData() const { return m_strText; }
    int GetDegree() const { return m_nDegree; }
    int GetTopControlPointsNum() const { return static_cast<int>(CurrentTop().size()); }
    int GetBotControlPointsNum() const { return static_cast<int>(CurrentBottom().size()); }
    const POINT* GetTopControlPoint(int i) const;
    const POINT* GetBotControlPoint(int i) const;
    CControlPoint* GetTopCtlPnt() { return &m_Top; }
    CControlPoint* GetBotCtlPnt() { return &m_Bottom; }
    DWORD GetFxTextAttr() const { return m_dwFx; }
    const std::vector<POINT>& GetTopPath() const { return m_TopPath; }
    const std::vector<POINT>& GetBottomPath() const { return m_BottomPath; }
    // The glyph outlines as drawn: each character's outline mapped between the two paths.
    QPainterPath MappedText() const;

private:
    bool Turned() const { return m_nDegree % 360 != 0; }
    const std::vector<POINT>& CurrentTop() const { return Turned() ? m_RotatedTop.Points() : m_Top.Points(); }
    const std::vector<POINT>& CurrentBottom() const {
        return Turned() ? m_RotatedBottom.Points() : m_Bottom.Points();
    }
    int SetControlPoint(CControlPoint& plain, CControlPoint& rotated, int i, POINT* p);
    int SetControlPoint(CControlPoint& plain, CControlPoint& rotated, int i, int which, int value);

    std::vector<POINT> m_TopPath;
    std::vector<POINT> m_BottomPath;
    CControlPoint m_RotatedTop;
    CControlPoint m_RotatedBottom;
    int m_nDegree = 0;
    DWORD m_dwFx = 0;
    std::string m_strText = "FxText";
    CControlPoint m_Top;
    CControlPoint m_Bottom;
};
