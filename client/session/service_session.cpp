// service_session.cpp: the service manager across a session: what follows the end of the connect
// dialog (the navigator, the terminal window or the request for the service-window library), and
// the return to the start state when the line has gone.
#include "client/session/service_manager.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/mainfrm.h"

void CServiceManager::OnLoginResult(BOOL ok) {
    if (!ok) {
        KillService(FALSE);
        m_pFrameOps->ShowConnectButton(1);
        if (CMainFrame* frame = MainFrame()) {
            frame->GetToolBar().setEnabled(true);
        }
        return;
    }
    // The memo control made below keeps its local groups under this member from its start.
    LoadUserId();
    LoadGoEntryPath();
    LoadFavoritePath();
    if (m_bTerminalLogin) {
        m_pFrameOps->ShowConnectButton(0);
        if (LoadServiceWndDll()) {
            CreateTerminalService();
        }
        m_bTerminalLogin = FALSE;
        SetLoggedIn();
        return;
    }
    // A library version announced by the host means the local one is to be replaced first.
    if (!m_strHostVersion.empty() || !LoadServiceWndDll()) {
        m_nPendingKind = 1;
        RequestServiceDll();
        return;
    }
    CreateNavigator();
}

void CServiceManager::Reset() {
    FreeServiceWndDll();
    delete m_pGoAddressTable;
    m_pGoAddressTable = nullptr;
    ResetState();
}

void CServiceManager::ResetState() {
    m_pServiceWnd = nullptr;
    m_hServiceDll = nullptr;
    m_pCurrentItem = nullptr;
    m_pExecutingItem = nullptr;
    m_bPendingGo = FALSE;
    m_strPendingGo.clear();
    m_bNavigatorWait = FALSE;
    m_bReloginAfterExit = FALSE;
    m_bLineLostAfterExit = FALSE;
    m_bLineLostReposted = FALSE;
    m_bCloseAfterExit = FALSE;
    m_bDisconnectOnReady = FALSE;
    m_bZvsStartPending = FALSE;
    m_bReopenZvs200 = FALSE;
    m_nPendingKind = 0;
    m_nPendingType = 0;
    m_strPendingPage.clear();
    m_strHostVersion.clear();
    m_strLocalVersion.clear();
    m_strAnchor.clear();
    m_strGoEntryFile.clear();
    m_strFavoriteFile.clear();
    m_strPortText.clear();
    m_bFrameEnabled = TRUE;
    m_bWebMode = FALSE;
    m_bStopOn = FALSE;
    // An advertisement control destroyed with the line never reports the end of its download.
    m_bAdImageShown = FALSE;
    m_bSendPage = TRUE;
    m_nPageCode = 1218;
    m_tSessionStart = std::chrono::system_clock::now();
}

void CServiceManager::SetFrameOps(CServiceFrameOps* ops) {
    m_pFrameOps = ops ? ops : &MainFrameOps();
}
