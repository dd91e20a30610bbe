// mainfrm_close.cpp: how the program ends: the exit command with its logout question, the close
// box, closing the frame and the end of the desktop session; and the session clock pane.
#include "client/session/service_manager.h"
#include "client/shell/host_prompts.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/core/clock.h"

#include <QCloseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Exit flags of the last service result: the service decides whether it can be left; it handles
// Go, re-login and line loss itself.
constexpr DWORD SRX_ASKEXIT = 0x1;
constexpr DWORD SRX_OWNGO = 0x100;

// "이 서비스에서는 접속종료를 할수 없습니다."
constexpr char kCannotLeave[] = "\xC0\xCC \xBC\xAD\xBA\xF1\xBD\xBA\xBF\xA1\xBC\xAD\xB4\xC2 \xC1\xA2\xBC\xD3"
                                "\xC1\xBE\xB7\xE1\xB8\xA6 \xC7\xD2\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

bool ServiceWindowAlive(const CServiceManager& manager) {
    return manager.m_pServiceWnd && manager.m_pServiceWnd->IsWindowAlive();
}

bool IsWebBrowser(const CServiceManager& manager) {
    return manager.m_bWebService && manager.m_bWebBrowser;
}

} // namespace

void CMainFrame::OnExit() {
    CServiceManager& manager = *g_pServiceManager;
    const DWORD exitFlags = manager.GetExitFlags();
    const bool alive = ServiceWindowAlive(manager);
    if (!manager.IsLoggedIn()) {
        if (alive && (exitFlags & SRX_OWNGO)) {
            manager.m_bPendingExit = TRUE;
            manager.TerminateService();
        } else {
            PostMessage(WM_CLOSE, 0, 0);
        }
        return;
    }
    const int choice = AskLogoutChoice(this);
    if (choice == kLogoutExitNow) {
        if ((exitFlags & SRX_OWNGO) || IsWebBrowser(manager)) {
            if (alive) {
                manager.m_bPendingExit = TRUE;
                manager.TerminateService();
            }
        } else {
            PostMessage(WM_CLOSE, 0, 0);
        }
        return;
    }
    if (choice != kLogoutDisconnect && choice != kLogoutDisconnectAndExit) {
        return;
    }
    const bool andExit = choice == kLogoutDisconnectAndExit;
    auto terminate = [&] {
        if (andExit) {
            m_bExitAfterDisconnect = TRUE;
        }
        manager.m_bPendingDisconnect = TRUE;
        manager.TerminateService();
    };
    if (!manager.m_bFrameEnabled) {
        if (alive &&
            (IsWebBrowser(manager) || ((exitFlags & SRX_ASKEXIT) && manager.IsServiceExitPossible()))) {
            terminate();
        } else if (andExit && GetConnectDlg() && IsConnectDlgActive()) {
            m_bExitAfterDisconnect = TRUE;
            DestroyConnectDlg();
        } else {
            ShowHostNotice(this, kCannotLeave, 0x30);
        }
        return;
    }
    if (alive && (exitFlags & SRX_OWNGO)) {
        terminate();
        return;
    }
    if (andExit) {
        m_bExitAfterDisconnect = TRUE;
    }
    PostMessage(WM_COMMAND, ID_DISCONNECT, 0);
}

BOOL CMainFrame::OnSysCommandClose() {
    CServiceManager& manager = *g_pServiceManager;
    if (manager.IsLoggedIn()) {
        PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return FALSE;
    }
    if (manager.IsTerminalMode()) {
        if ((manager.GetExitFlags() & SRX_OWNGO) && ServiceWindowAlive(manager)) {
            manager.m_bPendingExit = TRUE;
            manager.TerminateService();
            return FALSE;
        }
    } else if (GetConnectDlg() && IsConnectDlgActive()) {
        DestroyConnectDlg();
    }
    return TRUE;
}

BOOL CMainFrame::OnQueryEndSession() {
    CServiceManager& manager = *g_pServiceManager;
    if (manager.IsBusy()) {
        return FALSE;
    }
    if (!manager.IsLoggedIn()) {
        return TRUE;
    }
    OnDisconnect();
    return FALSE;
}

void CMainFrame::OnClose() {
    g_pServiceManager->KillService(TRUE);
    WINDOWPLACEMENT placement = GetWindowPlacement();
    placement.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    SaveWindowPlacement(placement);
    m_pApp->WriteProfileInt("Connect Status", "Status", 0);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The window system's close box; the program's own closes come as WM_CLOSE.
    if (event->spontaneous() && !OnSysCommandClose()) {
        event->ignore();
        return;
    }
    OnClose();
    event->accept();
}

std::string CMainFrame::GetConnectTimeText() const {
    CServiceManager& manager = *g_pServiceManager;
    if (!manager.IsLoggedIn() && !manager.IsTerminalMode()) {
        return "00:00:00";
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(platform::WallNow() - manager.m_tSessionStart);
    const long long seconds = std::max<long long>(0, elapsed.count());
    char text[32];
    std::snprintf(text, sizeof text, "%2.2lld:%2.2lld:%2.2lld", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void CMainFrame::UpdateConnectTimePane() {
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_CONNECTTIME), GetConnectTimeText());
}
