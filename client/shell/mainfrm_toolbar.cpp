// mainfrm_toolbar.cpp: what the frame's commands use of the band bar: the Go box's text, state and
// focus, the busy animation of the logo, the bars a new connection starts with, and the screen
// corner of a tool-bar button under which a pop-up opens.
#include "client/shell/frame_commands.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"

std::string CMainFrame::GetGoBoxText() const {
    return m_wndToolBar.m_wndGoBox.GetText();
}

void CMainFrame::SetGoBoxText(const std::string& text) {
    m_wndToolBar.m_wndGoBox.SetText(text);
}

void CMainFrame::EnableGoBox(BOOL enable) {
    m_wndToolBar.m_wndGoBox.setEnabled(enable);
}

void CMainFrame::FocusGoBox() {
    m_wndToolBar.m_wndGoBox.setFocus();
}

QPoint CMainFrame::GetButtonCorner(int bar, int index) const {
    const CToolBarBase* toolBar = &m_wndToolBar.m_wndPrevNextBar;
    if (bar == kShortcutBar) {
        toolBar = &m_wndToolBar.m_wndFavoriteBar;
    } else if (bar == kWwwBar) {
        toolBar = &m_wndToolBar.m_wndWWWBar;
    }
    QRect rect;
    toolBar->GetItemRect(index, &rect);
    return toolBar->mapToGlobal(rect.bottomLeft());
}

void CMainFrame::AnimateLogo(BOOL busy) {
    CAnimateCtrl& animation = m_wndToolBar.m_wndLogo.GetAnimateCtrl();
    if (busy && !animation.IsPlaying()) {
        animation.Play(0, -1, -1);
    } else if (!busy && animation.IsPlaying()) {
        animation.Stop();
        animation.Seek(0);
    }
}

void CMainFrame::EnableConnectToolBars() {
    m_wndToolBar.m_wndMainBar.setEnabled(true);
    m_wndToolBar.m_wndPrevNextBar.setEnabled(false);
    m_wndToolBar.m_wndFavoriteBar.setEnabled(false);
    m_wndToolBar.m_wndWWWBar.setEnabled(false);
}

void CMainFrame::ShowConnectButton(int show) {
    m_wndToolBar.m_wndMainBar.HideButton(ID_CONNECT, !show);
    m_wndToolBar.m_wndMainBar.HideButton(ID_DISCONNECT, show);
}
