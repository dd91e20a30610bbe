// host_dialog_session.cpp: reading records for the host dialogs, and the program's session.
#include "client/session/host_dialogs/host_dialog_session.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/winapp.h"

#include <cstring>

LRESULT CHostDialogSession::PassToFrame(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(GetMainWnd(), msg, wParam, lParam);
}

bool CHostDialogSession::PeekRecord(std::string& text) {
    char* data = nullptr;
    LONG length = 0;
    m_nPending = 0;
    if (!GetSvcData(&data, &length, 0) || !data || length <= 0) {
        return false;
    }
    if (data[0] == '\0') {
        UpdateSvcData(length);
        return false;
    }
    text.assign(data, strnlen(data, static_cast<std::size_t>(length)));
    m_nPending = length;
    return true;
}

void CHostDialogSession::Consume() {
    if (m_nPending > 0) {
        UpdateSvcData(m_nPending);
        m_nPending = 0;
    }
}

namespace {

class ProgramSession : public CHostDialogSession {
public:
    void SendHostCommand(const std::string& text, char letter, LONG option) override {
        if (!g_pServiceManager) {
            return;
        }
        g_pServiceManager->PutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
        g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(static_cast<unsigned char>(letter)),
                                   option, 0);
    }
    LPARAM GetSvcData(char** data, LONG* length, short option) override {
        if (!g_pServiceManager) {
            *data = nullptr;
            *length = 0;
            return 0;
        }
        return g_pServiceManager->GetSvcData(data, length, option);
    }
    void UpdateSvcData(LONG count) override {
        if (g_pServiceManager) {
            g_pServiceManager->UpdateSvcData(count);
        }
    }
    HWND GetMainWnd() override {
        auto* frame = AfxGetApp() ? dynamic_cast<MessageWindow*>(AfxGetApp()->m_pMainWnd.data()) : nullptr;
        return frame ? frame->GetSafeHwnd() : HWND();
    }
};

} // namespace

CHostDialogSession& ProgramHostDialogSession() {
    static ProgramSession session;
    return session;
}
