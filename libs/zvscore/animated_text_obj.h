// animated_text_obj.h: CAnimatedTextObj, a one-block text that moves through its area on every engine
// tick: scrolling with wrap-around, bouncing, stair-stepping when the other axis wraps, or jumping
// to random places.
#pragma once

#include "zvscore/font_obj.h"

class CAnimatedTextObj : public CFontObj {
public:
    CAnimatedTextObj();

    int RecalcArea() override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetAnimatedVertType(int v);
    int SetAnimatedHoriType(int h);
    int SetData(const char* text);
    int GetAnimatedVertType() const { return static_cast<int>((m_dwAnimated >> 2) & 7); }
    int GetAnimatedHoriType() const { return static_cast<int>((m_dwAnimated >> 5) & 7); }
    const std::string& GetData() const { return m_strText; }
    DWORD GetAnimatedAttr() const { return m_dwAnimated; }
    const RECT& GetTextRect() const { return m_rcText; }
    // One step of the movement, by step pixels.
    void RepositionText(int step);

private:
    RECT m_rcText{};
    int m_nLines = 0;
    DWORD m_dwAnimated = 0;
    std::string m_strText = "AniText";
};
