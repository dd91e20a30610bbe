// interim_hostdlg.cpp: temporary stand-ins for what the host dialogs call of the session dispatcher
// and the service manager until those arrive: the host reply and prompt sound of the dispatcher's
// service commands, and the service manager's exit flags and service ending.
#include "client/session/host_service_commands.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/winapp.h"

void SendHostReply(const std::string& reply) {
    CServiceManager* manager = g_pServiceManager;
    manager->PutSvcData(reply.c_str(), static_cast<LONG>(reply.size() + 1));
    manager->SendMsg(1, WM_HOSTCOMMAND, 'K', 0, 0);
}

void PlayHostSound(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        return;
    }
    const std::string folder = AfxGetApp()->GetProfileString("Path", "VoiceDir");
    if (!folder.empty()) {
        g_pServiceManager->PlayPromptWave(folder + "/" + name, TRUE);
    }
}

DWORD CServiceManager::GetExitFlags() const {
    return 0;
}

void CServiceManager::TerminateService() {}

BOOL CServiceManager::IsServiceExitPossible() {
    return TRUE;
}
