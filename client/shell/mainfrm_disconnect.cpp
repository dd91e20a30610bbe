// mainfrm_disconnect.cpp: how a session ends from the frame: the disconnect command with its basket
// question and the ending page, the basket command, the logout record, the exit command with the
// logout choice, and the tear-down once the line is gone.
#include "client/session/service_manager.h"
#include "client/shell/frame_commands.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/host_prompts.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/window_styles.h"

#include "platform/prompt/prompt.h"

using namespace frame_state;

namespace {

// "안내" (information)
constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";
// "장바구니에 파일이 있습니다. 다운 받으시겠습니까?\n다운받지 않으시면 자동 삭제 됩니다."
constexpr char kBasketQuestion[] =
    "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF\xBF\xA1 \xC6\xC4\xC0\xCF\xC0\xCC \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\xB4\xD9\xBF\xEE "
    "\xB9\xDE\xC0\xB8\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB1\xEE?\n\xB4\xD9\xBF\xEE\xB9\xDE\xC1\xF6 "
    "\xBE\xCA\xC0\xB8\xBD\xC3\xB8\xE9 \xC0\xDA\xB5\xBF \xBB\xE8\xC1\xA6 \xB5\xCB\xB4\xCF\xB4\xD9.";
// "접속을 종료 합니다." (the connection ends)
constexpr char kDisconnecting[] = "\xC1\xA2\xBC\xD3\xC0\xBB \xC1\xBE\xB7\xE1 \xC7\xD5\xB4\xCF\xB4\xD9.";
// "이 서비스에서는 접속종료를 할수 없습니다." (this service cannot be disconnected from)
constexpr char kNoDisconnectHere[] = "\xC0\xCC \xBC\xAD\xBA\xF1\xBD\xBA\xBF\xA1\xBC\xAD\xB4\xC2 "
                                     "\xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1\xB8\xA6 \xC7\xD2\xBC\xF6 "
                                     "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// Buttons of the logout choice besides OK and Cancel.
constexpr int kLogoutAndExit = 1037;
constexpr int kExitAtOnce = 1036;
constexpr int kExclamation = 48;

// Tells the service to end with the disconnection waiting for its end.
void ParkDisconnect(CServiceWnd* window, BOOL exitAfter, CMainFrame& frame) {
    if (exitAfter) {
        frame.m_bExitAfterDisconnect = TRUE;
    }
    g_pServiceManager->m_bDisconnectOnReady = TRUE;
    window->Terminate();
}

// The disconnect choice of the logout dialog (exitAfter: disconnect, then close the program).
void LogoutDisconnect(CMainFrame& frame, BOOL exitAfter) {
    CServiceWnd* window = frame.GetServiceWnd();
    if (!FrameEnabled()) {
        if (window && (Browser() || (HasExitFlag(SRX_ASKEXIT) && window->IsExitPossible()))) {
            ParkDisconnect(window, exitAfter, frame);
        } else if (exitAfter && frame.GetConnectDlg() && frame.IsConnectDlgActive()) {
            frame.m_bExitAfterDisconnect = TRUE;
            frame.DestroyConnectDlg();
        } else {
            ShowHostNotice(&frame, kNoDisconnectHere, kExclamation);
        }
        return;
    }
    if (window && HasExitFlag(SRX_OWNGO)) {
        ParkDisconnect(window, exitAfter, frame);
        return;
    }
    if (exitAfter) {
        frame.m_bExitAfterDisconnect = TRUE;
    }
    frame.PostMessage(WM_COMMAND, ID_DISCONNECT, 0);
}

} // namespace

void CMainFrame::OnExit() {
    CServiceWnd* window = GetServiceWnd();
    if (!LoggedIn()) {
        if (window && HasExitFlag(SRX_OWNGO)) {
            CloseAfterService(*window);
        } else {
            PostMessage(WM_CLOSE, 0, 0);
        }
        return;
    }
    switch (RunLogoutDlg(*this)) {
    case platform::IDOK:
        LogoutDisconnect(*this, FALSE);
        break;
    case kLogoutAndExit:
        LogoutDisconnect(*this, TRUE);
        break;
    case kExitAtOnce:
        // Without a window to ask, the program closes as it would for any other service.
        if ((HasExitFlag(SRX_OWNGO) || Browser()) && window) {
            CloseAfterService(*window);
        } else {
            PostMessage(WM_CLOSE, 0, 0);
        }
        break;
    default:
        break;
    }
}

namespace {

constexpr FrameCommand kCommands[] = {
    {ID_APP_EXIT, [](CMainFrame& f) { f.OnExit(); }, [](CMainFrame&, CCmdUI& ui) { ui.Enable(!Busy()); }},
};

} // namespace

std::span<const FrameCommand> DisconnectCommands() {
    return kCommands;
}

void CMainFrame::OnDisconnect() {
    CServiceManager* manager = g_pServiceManager;
    CServiceWnd* window = GetServiceWnd();
    if (window && ((HasExitFlag(SRX_ASKEXIT) && window->IsExitPossible()) || HasExitFlag(SRX_OWNGO))) {
        manager->m_bDisconnectOnReady = TRUE;
        window->Terminate();
        return;
    }
    RunBasketWaitDlg(*this);
    if (manager->m_bBagItemInsertion &&
        platform::MessageBox(this, kBasketQuestion, kInfoCaption, platform::MB_YESNO) == platform::IDYES) {
        OnBasket();
        return;
    }
    if (manager->IsServiceWndDllLoaded() && manager->Bridges().DMOpenZVSBridge) {
        manager->Bridges().DMOpenZVSBridge(202, FALSE);
        setEnabled(false);
    }
}

void CMainFrame::OnBasket() {
    CServiceManager* manager = g_pServiceManager;
    std::string request;
    if (RunBasketDlg(*this, &request) != platform::IDCANCEL) {
        manager->Lock(9);
        SendHostRequest(request, 'U');
        manager->m_bBagItemInsertion = FALSE;
    } else if (GetServiceWnd() && HasExitFlag(SRX_TERMINAL) && !Terminal()) {
        manager->Lock(9);
        manager->Lock(9);
        SendHostRequest("BYE|", 'U');
    }
}

void CMainFrame::SendBye() {
    g_pServiceManager->Lock(9);
    g_pServiceManager->Lock(9);
    SendHostRequest("BYE|", 'U');
    ShowConnectButton(1);
}

void CMainFrame::OnDisconnected() {
    CServiceManager* manager = g_pServiceManager;
    manager->ClearLoggedIn();
    SetStatusText(kDisconnecting);
    m_bAdFirstDelivery = TRUE;
    m_bMemoFirstDelivery = TRUE;
    m_bNavigatorFirstDelivery = TRUE;

    if (manager->Bridges().DestroyNavigatorOcxBridge) {
        CNavigatorProxy* navigator = dynamic_cast<CNavigatorProxy*>(m_pNavigatorWnd);
        manager->Bridges().DestroyNavigatorOcxBridge(&navigator);
    }
    // A service control that ends its service while it is destroyed below reaches the manager,
    // which must not find the navigator that is gone.
    m_pNavigatorWnd = nullptr;
    manager->m_pNavigator = nullptr;
    m_wndAd.DestroyWindow();
    if (manager->Bridges().DestroyMemoBuddyOcxBridge) {
        CMemoProxy* memo = dynamic_cast<CMemoProxy*>(m_pMemoWnd);
        manager->Bridges().DestroyMemoBuddyOcxBridge(&memo);
    }
    m_pMemoWnd = nullptr;
    manager->m_pMemo = nullptr;
    m_wndViewer.DestroyWindow();
    OnCloseHostWindow();

    m_wndAd.Create(WS_CHILD | WS_VISIBLE, QRect(), &m_wndAdvertiseBar, IDC_ADVERTISE, m_wndAdvertiseBar);
    m_wndAdvertiseBar.SetControlId(IDC_ADVERTISE);
    if (!m_wndViewer.Create(WS_CHILD | WS_VISIBLE, QRect(), m_pView, IDC_VIEWER, *m_pView)) {
        platform::AfxMessageBox("Failed to create CViewer\n");
    }

    manager->KillService(TRUE);
    manager->Reset();
    if (manager->IsBusy()) {
        manager->Unlock(9);
        if (manager->IsBusy()) {
            manager->Unlock(100);
        }
    }
    UpdateToolBarButtons();
}
