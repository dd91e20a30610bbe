// mainfrm_close.cpp: how the program ends: the close box, a quit signal, closing the frame and the end
// of the desktop session; and the session clock pane.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/core/clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kQuitBoxCloseMs = 100;
// How long a service told to end may take (an answer from its host) before the program ends anyway.
constexpr int kServiceEndBoundMs = 3000;

bool ServiceWindowAlive(const CServiceManager& manager) {
    return manager.m_pServiceWnd && manager.m_pServiceWnd->IsWindowAlive();
}

} // namespace

BOOL CMainFrame::OnSysCommandClose() {
    CServiceManager& manager = *g_pServiceManager;
    if (manager.IsLoggedIn()) {
        PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return FALSE;
    }
    if (manager.IsTerminalMode()) {
        if ((manager.GetExitFlags() & SRX_OWNGO) && ServiceWindowAlive(manager)) {
            CloseAfterService(*manager.m_pServiceWnd);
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

void CMainFrame::CloseAfterService(CServiceWnd& window) {
    g_pServiceManager->m_bCloseAfterExit = TRUE;
    if (!m_pServiceEndBound) {
        m_pServiceEndBound = new QTimer(this);
        m_pServiceEndBound->setSingleShot(true);
        connect(m_pServiceEndBound, &QTimer::timeout, this, [this] {
            if (!g_pServiceManager->m_bCloseAfterExit) {
                return;
            }
            // The member is answering the service's own question: its answer decides.
            if (QApplication::activeModalWidget()) {
                m_pServiceEndBound->start(kServiceEndBoundMs);
                return;
            }
            g_pServiceManager->m_bCloseAfterExit = FALSE;
            PostMessage(WM_CLOSE, 0, 0);
        });
    }
    m_pServiceEndBound->start(kServiceEndBoundMs);
    window.Terminate();
}

void CMainFrame::CloseOnSignal() {
    // The program ends: a box that opens on the way (one a service shows as it goes) is closed as
    // well, so that nothing waits for a click.
    if (!m_pQuitBoxCloser) {
        m_pQuitBoxCloser = new QTimer(this);
        connect(m_pQuitBoxCloser, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        m_pQuitBoxCloser->start(kQuitBoxCloseMs);
    }
    // Open boxes go first: each runs a loop of its own, so the close goes on once they have ended.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(0, this, [this] { CloseOnSignal(); });
        return;
    }
    CServiceManager& manager = *g_pServiceManager;
    if (manager.IsLoggedIn() || manager.IsTerminalMode()) {
        manager.SendMsg(1, WM_LINEHANGUP, 0, 0, 1);
    }
    close();
}

void CMainFrame::OnClose() {
    CServiceManager& manager = *g_pServiceManager;
    manager.KillService(TRUE);
    WINDOWPLACEMENT placement = GetWindowPlacement();
    placement.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    SaveWindowPlacement(placement);
    m_pApp->WriteProfileInt("Connect Status", "Status", 0);
    // The navigator and the memo (with its messenger window) go with the frame, while the frame and
    // every control module are whole.
    manager.DestroyServiceWindows();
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
