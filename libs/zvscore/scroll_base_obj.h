// scroll_base_obj.h: CScrollBaseObj, the window object with a border and scroll bars of its own,
// drawn and operated by the engine inside the object's rectangle: arrows that repeat every 100 ms
// while held, page areas, a draggable thumb, a size grip, a drop shadow and border styles. Mouse work
// on the bars and the navigation keys become scroll requests that the subclasses (list box, text
// pane) carry out by moving their content. Positions are 32-bit.
#pragma once

#include "zvscore/scroll_codes.h"
#include "zvscore/wnd_obj.h"

#include <memory>

// A scroll request's wParam: the code in the low word, the 32-bit position above it.
inline WPARAM ScrollParam(int code, int pos) {
    return static_cast<WPARAM>(code & 0xFFFF) | (static_cast<WPARAM>(static_cast<std::uint32_t>(pos)) << 16);
}

struct tagSCROLLBAR {
    int min = 0;
    int max = 0;
    unsigned page = 0;
    int pos = 0;
    bool shown = false;
    int pressed[2] = {0, 0}; // first and second arrow
    RECT bar{};
    RECT arrow1{}; // up or left
    RECT arrow2{}; // down or right
    RECT thumb{};
    RECT track{};
};

class CScrollBaseObj : public CWndObj {
public:
    static constexpr int kVert = 0;
    static constexpr int kHorz = 1;
    static constexpr int kNoPage = 100;
    static constexpr UINT kRepeatMs = 100;

    ~CScrollBaseObj() override;

    int RecalcArea() override;
    int Move(int dx, int dy) override;
    void OnDPtoLP(long& x, long& y) override;
    void OnLPtoDP(long& x, long& y) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    virtual void VScroll(int delta);
    virtual void HScroll(int delta);
    virtual void HandlePgUp();
    virtual void HandlePgDn();
    virtual void HandleHome();
    virtual void HandleEnd();
    virtual void HandleUp();
    virtual void HandleDown();
    virtual void HandleLeft();
    virtual void HandleRight();

    int SetBorderType(int type);
    int SetVert(int on);
    int SetHorz(int on);
    int GetBorderType() const { return static_cast<int>((m_bAttr >> 2) & 15); }
    bool IsVert() const { return (m_bAttr & 0x40) != 0; }
    bool IsHorz() const { return (m_bAttr & 0x80) != 0; }
    BYTE GetScrAttr() const { return m_bAttr; }

    int GetScrollPos(int bar) const { return m_Bar[bar & 1].pos; }
    int SetScrollPos(int bar, int pos, int redraw);
    void GetScrollRange(int bar, int& min, int& max, unsigned& page) const;
    void SetScrollRange(int bar, int min, int max, unsigned page, int redraw);
    void UpdateClient() const;
    void PushButton(const RECT* rect, int& flag, int value);
    void OnVScroll(int code, int pos) { OnScroll(kVert, code, pos); }
    void OnHScroll(int code, int pos) { OnScroll(kHorz, code, pos); }

    const RECT& GetWindowRect() const { return m_rcWindow; }
    const RECT& GetClientRect() const { return m_rcClient; }
    int GetWindowWidth() const { return m_rcWindow.right - m_rcWindow.left; }
    int GetWindowHeight() const { return m_rcWindow.bottom - m_rcWindow.top; }
    int GetClientWidth() const { return m_rcClient.right - m_rcClient.left; }
    int GetClientHeight() const { return m_rcClient.bottom - m_rcClient.top; }
    const tagSCROLLBAR& GetBar(int bar) const { return m_Bar[bar & 1]; }
    int GetPressedPage() const { return m_nPressedPage; }
    int GetBorderWidth() const { return m_nBorder; }
    // Whether an arrow, page or thumb action holds the left button now.
    bool IsTracking() const { return m_Track != Track::None; }

protected:
    CScrollBaseObj();
    int m_nHLineStep = 0;
    int m_nVLineStep = 0;

private:
    enum class Track { None, Arrow, Page, Thumb };
    class RepeatTimer;

    void LayoutBar(int bar, bool relayoutOther);
    void CalcThumb(int bar);
    void OnScroll(int bar, int code, int pos);
    void SendScroll(int bar, int code, int pos);
    void RedrawBar(int bar) const;
    // The page area of a bar under a point (0-3), or kNoPage.
    int PageAreaAt(int bar, POINT pt) const;
    RECT PageRect(int bar, int area) const;
    bool StartTracking(POINT pt);
    void OnRepeat();
    void TrackMove(POINT pt);
    void TrackRelease(POINT pt);
    void EndNotice();
    void DrawBar(QPainter& p, int bar) const;

    BYTE m_bAttr = 0x04;
    RECT m_rcWindow{};
    RECT m_rcClient{};
    tagSCROLLBAR m_Bar[2];
    int m_nPressedPage = kNoPage;
    int m_nBorder = 0;

    Track m_Track = Track::None;
    int m_nTrackBar = 0;
    int m_nTrackPart = 0; // arrow 0 or 1; page area 0-3
    POINT m_ptTrack{};
    int m_nTrackP0 = 0;
    int m_nTrackXY0 = 0;
    std::unique_ptr<RepeatTimer> m_pTimer;
};
