// service_events.cpp: what the service manager does for the hosted controls' requests that reach
// the frame and the session: a Go, web mode and the address shown, the navigator's menu click and
// the enable state of back and forward, the navigator's executing item, advertisement text and
// category, and the communication driver's panic and file-transfer state.
#include "client/session/service_manager.h"

#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"

#include <string>

namespace {

// The modal-lock slot of waits for the host and of file transfers.
constexpr int kWaitSlot = 9;

} // namespace

void CServiceManager::DoGo(const char* name) {
    if (!IsLoggedIn()) {
        m_pFrameOps->PostToFrame(WM_COMMAND, ID_CONNECT, 0);
        return;
    }
    if (name && *name) {
        m_pFrameOps->GoTo(name);
    }
}

void CServiceManager::WwwMode(LONG on) {
    m_bWebMode = on & 0xFF;
    if (CMainFrame* frame = MainFrame()) {
        frame->SetTopMenuText(m_bWebMode);
    }
}

void CServiceManager::NotifyUrl(const char* text) {
    if (CMainFrame* frame = MainFrame()) {
        frame->SetGoBoxText(m_bWebMode && m_bAddressMode ? std::string() : std::string(text ? text : ""));
    }
}

void CServiceManager::MenuClick(CMenuItem* item) {
    CMainFrame* frame = MainFrame();
    if (CNavigatorProxy* navigator = frame ? frame->GetNavigatorProxy() : nullptr) {
        navigator->UpdateNavi(item, TRUE);
    }
}

BOOL CServiceManager::OnUpdateToBackward() {
    if (m_bWebMode) {
        return !m_bStopOn;
    }
    CMainFrame* frame = MainFrame();
    return frame && frame->GetGoHistory().CanGoBack();
}

BOOL CServiceManager::OnUpdateToForward() {
    if (m_bWebMode) {
        return !m_bStopOn;
    }
    CMainFrame* frame = MainFrame();
    return frame && frame->GetGoHistory().CanGoForward();
}

void CServiceManager::SetExeMenuItem(CMenuItem* item) {
    m_pExecutingItem = item;
    OpenTerminalMenu();
}

void CServiceManager::NotifyAdvs(const char* text) {
    if (text) {
        ShowNavigatorAds(text);
    } else {
        OpenZvsService();
    }
}

void CServiceManager::NotifyCategory(const char* text) {
    SetUserGroupType(text ? text : "");
    LoadGoEntryPath();
    LoadFavoritePath();
}

void CServiceManager::ConnectionPanic() {
    if (m_pServiceWnd && m_pServiceWnd->IsWindowAlive()) {
        m_pServiceWnd->Panic();
    }
    m_bPanic = TRUE;
}

void CServiceManager::FileTransferState(BOOL transferring) {
    CMainFrame* frame = MainFrame();
    if (CMemoProxy* memo = frame ? frame->GetMemoProxy() : nullptr) {
        memo->DuringTransferFile(transferring ? TRUE : FALSE);
    }
    if (transferring) {
        Lock(kWaitSlot);
    } else {
        Unlock(kWaitSlot);
    }
}
