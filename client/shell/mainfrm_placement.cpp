// mainfrm_placement.cpp: the frame's window placement: read from and written to the profile,
// taken from and applied to the window.
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"

// On FALSE, when the stored text cannot be parsed, the caller's placement is left untouched.
BOOL CMainFrame::LoadWindowPlacement(WINDOWPLACEMENT& placement) const {
    const auto loaded = ParseWindowPlacement(m_pApp->GetProfileString("MainWnd", "WindowPos"));
    if (!loaded) {
        return FALSE;
    }
    placement = *loaded;
    return TRUE;
}

void CMainFrame::SaveWindowPlacement(const WINDOWPLACEMENT& placement) {
    m_pApp->WriteProfileString("MainWnd", "WindowPos", FormatWindowPlacement(placement).c_str());
}

// A request other than SW_SHOWNORMAL overrides the saved state. With a window saved as maximized,
// SW_SHOWNORMAL opens it maximized, but SW_SHOWMINIMIZED opens it minimized.
void CMainFrame::ShowAtSavedPlacement(UINT showCmd) {
    WINDOWPLACEMENT placement;
    if (LoadWindowPlacement(placement)) {
        if (showCmd != SW_SHOWNORMAL) {
            placement.showCmd = showCmd;
        }
        // This sets the rectangle alone; the show state is applied by ShowWindow afterwards, so
        // the normal rectangle is already known when the window is maximized or minimized.
        SetWindowPlacement(placement);
        showCmd = placement.showCmd;
    }
    ShowWindow(showCmd);
}

WINDOWPLACEMENT CMainFrame::GetWindowPlacement() const {
    WINDOWPLACEMENT placement;
    placement.showCmd = isMinimized() ? SW_SHOWMINIMIZED : isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    // A minimized, maximized or full-screen window reports its last normal rectangle, not the one
    // it has now.
    const QRect normal = IsNormalState() ? QRect(pos(), size()) : m_rcNormal;
    placement.left = normal.left();
    placement.top = normal.top();
    // The right edge is exclusive, one more than QRect::right(): left 100 and width 800 give 900,
    // from which SetWindowPlacement gets 800 back.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    return placement;
}

void CMainFrame::SetWindowPlacement(const WINDOWPLACEMENT& placement) {
    move(placement.left, placement.top);
    resize(placement.right - placement.left, placement.bottom - placement.top);
    m_rcNormal = QRect(pos(), size());
}

bool CMainFrame::IsNormalState() const {
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moves made while minimized, maximized or full screen must not overwrite the rectangle to
    // return to.
    if (IsNormalState()) {
        m_rcNormal = QRect(pos(), size());
    }
}

void CMainFrame::ShowWindow(UINT showCmd) {
    switch (showCmd) {
    case SW_HIDE:
        hide();
        break;
    case SW_SHOWMINIMIZED:
        showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    default:
        showNormal();
        break;
    }
}
