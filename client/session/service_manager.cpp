// service_manager.cpp: construction of the one service manager and its start-up paths.
#include "client/session/service_manager.h"

#include "client/shell/go/go_address_table.h"
#include "client/shell/lumo_app.h"

#include <algorithm>
#include <cctype>

CServiceManager* g_pServiceManager = nullptr;

CServiceManager::CServiceManager() : m_pFrameOps(&MainFrameOps()) {
    g_pServiceManager = this;
    ResetState();
}

CServiceManager::~CServiceManager() {
    FreeServiceWndDll();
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

void CServiceManager::LoadFavoritePath() {
    const CWinApp* app = AfxGetApp();
    m_strFavoriteFile = app->GetProfileString("Path", "ExeDir") + "/" + m_strUserGroupType +
                        app->GetProfileString("Favorite", "RecommendedFavoriteFileName");
}

void CServiceManager::SetUserGroupType(const std::string& type) {
    // The type begins file names in the program folder: only one or two letters or digits are
    // taken, anything else counts as no type.
    const bool plain = !type.empty() && type.size() <= 2 && std::all_of(type.begin(), type.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    m_strUserGroupType = plain ? type : std::string();
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString("GoEntry", "UserGroupType", m_strUserGroupType.c_str());
    }
}

void CServiceManager::RequestPowerOff() {
    if (auto* app = dynamic_cast<CLumoApp*>(AfxGetApp())) {
        app->m_bPowerOffAtExit = TRUE;
    }
}
