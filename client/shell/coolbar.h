// coolbar.h: CCoolBar, the frame's control bar over a band control. The frame's layout places it at
// the top like any control bar; a subclass creates the bands when the bar is created
// (CreateBands), and whenever the band control changes its height the bar asks its parent window to
// lay itself out again (OnBarHeightChanged posts the parent a WM_SIZE with its unchanged size).
#pragma once

#include "client/shell/rebar_ctrl.h"

#include <QSize>

class CCoolBar : public CReBarCtrl {
public:
    CCoolBar() = default;

    // Creates the bar as a child of parent with the given window style (CCS_NORESIZE cleared,
    // CCS_NODIVIDER and CCS_NOPARENTALIGN set), bar style and id; the frame's standard tool-bar id
    // adds CBRS_HIDE_INPLACE to the bar style. FALSE when CreateBands fails.
    BOOL Create(QWidget* parent, DWORD style, DWORD barStyle, UINT id);

    DWORD GetBarStyle() const { return m_dwBarStyle; }

    // The size the frame's layout gives the bar: 0x7FFF along a stretched side, else the bar's
    // current width and height.
    QSize CalcFixedLayout(BOOL stretch, BOOL horz) const;
    QSize CalcDynamicLayout(int length, DWORD mode) const;

protected:
    // Creates the band children: 0 on success, -1 to make the creation fail.
    virtual int CreateBands() = 0;
    // After the band control changed its height; windowRect is the bar's window rectangle.
    virtual void OnBarHeightChanged(const QRect& windowRect);

    void OnHeightChange() override;

private:
    DWORD m_dwBarStyle = 0;
};
