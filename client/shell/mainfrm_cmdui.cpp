// mainfrm_cmdui.cpp: the frame's command routing: one table over the command groups, the update
// rules that menus and tool bars run, and the session predicates those rules read.
#include "client/session/service_manager.h"
#include "client/shell/frame_commands.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/com/control.h"

#include <QPointer>
#include <QTimer>
#include <vector>

namespace {

// Searches the groups in the order listed and stops at the first match, so an id entered in two
// groups would run the earlier entry. The result points into the table behind the span, which
// therefore has to outlive the call.
const FrameCommand* FindCommand(UINT id) {
    for (const auto group :
         {FirstBlockCommands(), SecondBlockCommands(), GoCommands(), DisconnectCommands()}) {
        for (const FrameCommand& command : group) {
            if (command.id == id) {
                return &command;
            }
        }
    }
    return nullptr;
}

} // namespace

namespace frame_state {

bool Busy() {
    return g_pServiceManager->IsBusy() != FALSE;
}
bool LoggedIn() {
    return g_pServiceManager->IsLoggedIn() != FALSE;
}
bool Terminal() {
    return g_pServiceManager->IsTerminalMode() != FALSE;
}
bool FrameEnabled() {
    return g_pServiceManager->m_bFrameEnabled != FALSE;
}
DWORD ExitFlags() {
    return g_pServiceManager->m_result.exitFlags;
}
bool HasExitFlag(DWORD bit) {
    return (ExitFlags() & bit) != 0;
}
void ClearExitFlag(DWORD bit) {
    g_pServiceManager->m_result.exitFlags &= ~bit;
}
// With no service window Go is free; with one, the service must have set SRX_GO. This tests the
// raw pointer, so a window that is no longer alive still counts, unlike in GetServiceWnd.
bool GoAllowed() {
    return g_pServiceManager->m_pServiceWnd == nullptr || HasExitFlag(SRX_GO);
}
bool WwwMode() {
    return g_pServiceManager->m_bWebMode != FALSE;
}
bool PageLoading() {
    return g_pServiceManager->m_bStopOn != FALSE;
}
bool IpWww() {
    return g_pServiceManager->m_bIpWww != FALSE;
}
bool LoginRule() {
    return !Busy() && LoggedIn() && !Terminal() && FrameEnabled();
}
// Browser and HtmlPage split the web services between them: both need m_bWebService and they
// differ on m_bWebBrowser, so they are never true together.
bool Browser() {
    return g_pServiceManager->m_bWebService && g_pServiceManager->m_bWebBrowser;
}
bool HtmlPage() {
    return g_pServiceManager->m_bWebService && !g_pServiceManager->m_bWebBrowser;
}

} // namespace frame_state

// Null covers three cases: no window, a window of another type, and one that is no longer alive.
// Callers need just the one null test.
CServiceWnd* CMainFrame::GetServiceWnd() const {
    auto* window = dynamic_cast<CServiceWnd*>(g_pServiceManager->m_pServiceWnd);
    return window && window->IsWindowAlive() ? window : nullptr;
}

CMemoProxy* CMainFrame::GetMemoProxy() const {
    auto* memo = dynamic_cast<CMemoProxy*>(m_pMemoWnd);
    return memo && memo->IsWindowAlive() ? memo : nullptr;
}

CNavigatorProxy* CMainFrame::GetNavigatorProxy() const {
    auto* navigator = dynamic_cast<CNavigatorProxy*>(m_pNavigatorWnd);
    return navigator && navigator->IsWindowAlive() ? navigator : nullptr;
}

// The update rule is not consulted here, so a posted command runs even while its menu item is
// grey; run functions do their own checks. A table command counts as handled even when its
// function finds nothing to do.
BOOL CMainFrame::OnCmdMsg(UINT id) {
    if (const FrameCommand* command = FindCommand(id)) {
        command->run(*this);
        return TRUE;
    }
    if (OnFavoriteCommand(id)) {
        return TRUE;
    }
    return m_pApp->OnCmdMsg(id);
}

// The command is switched on before its rule runs. An entry with a null rule therefore stays on,
// and a rule that only sets the check mark need not enable anything.
void CMainFrame::UpdateCmdUI(CCmdUI& ui) {
    if (const FrameCommand* command = FindCommand(ui.m_nID)) {
        ui.Enable(TRUE);
        if (command->update) {
            command->update(*this, ui);
        }
        return;
    }
    if (OnUpdateFavoriteCommand(ui)) {
        return;
    }
    // Without a handler a command is off, as menus show it; the about box has its own elsewhere.
    ui.Enable(ui.m_nID == ID_APP_ABOUT);
}

void CMainFrame::UpdateToolBarButtons() {
    m_wndToolBar.UpdateButtons();
}

// Requests made before the event loop turns collapse into one: three calls in a row give one
// update pass.
void CMainFrame::ScheduleIdleUpdate() {
    if (m_bIdleUpdatePending) {
        return;
    }
    m_bIdleUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a request raised during the update schedules another pass
        // instead of being lost.
        m_bIdleUpdatePending = false;
        UpdateToolBarButtons();
        SendIdleUpdateToControls();
    });
}

void CMainFrame::SendIdleUpdateToControls() {
    // A control may close itself on this message (the browser host does), so the list is taken first
    // and a control gone meanwhile is skipped.
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (dynamic_cast<platform::Control*>(child)) {
            controls.emplace_back(child);
        }
    }
    for (const QPointer<QWidget>& widget : controls) {
        // A destroyed widget leaves its QPointer null, and the cast of null is null, so the same
        // test skips it.
        if (auto* control = dynamic_cast<platform::Control*>(widget.data())) {
            control->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    }
}
