// service_manager.cpp: construction of the one service manager and its start-up paths.
#include "client/session/service_manager.h"

#include "client/shell/go/go_address_table.h"
#include "client/shell/lumo_app.h"

CServiceManager* g_pServiceManager = nullptr;

CServiceManager::CServiceManager() {
    g_pServiceManager = this;
}

CServiceManager::~CServiceManager() {
    delete m_pGoAddressTable;
    if (g_pServiceManager == this) {
        g_pServiceManager = nullptr;
    }
}

void CServiceManager::LoadGoEntryPath() {
    const CWinApp* app = AfxGetApp();
    m_strGoEntryFile = app->GetProfileString("Path", "ExeDir") + "/" + m_strUserGroupType +
                       app->GetProfileString("GoEntry", "GoEntryFileName");
}

void CServiceManager::OnLoginResult(BOOL ok) {
    // What follows a login on the service-window side (the navigator, the memo control, the
    // terminal window, the library request) and the tool bars' return to their connect state after
    // a refusal arrive with the service-window library and the tool bars; until then an accepted
    // login only settles the Go table and, for a terminal session, the logged-in status.
    if (!ok) {
        return;
    }
    LoadGoEntryPath();
    if (m_bTerminalLogin) {
        m_bTerminalLogin = FALSE;
        SetLoggedIn();
    }
}

void CServiceManager::SetUserGroupType(const std::string& type) {
    m_strUserGroupType = type;
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString("GoEntry", "UserGroupType", type.c_str());
    }
}

void CServiceManager::RequestPowerOff() {
    if (auto* app = dynamic_cast<CLumoApp*>(AfxGetApp())) {
        app->m_bPowerOffAtExit = TRUE;
    }
}
