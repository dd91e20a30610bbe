// interim_dispatch.cpp: minimal stand-ins for what the session dispatcher calls of the service
// manager's session operations, the frame's Go and disconnect commands, the tool bars and the host
// dialogs, until those arrive. Each records its call in InterimCallLog for the tests.
#include "client/session/host_service_commands.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/go/go_history.h"
#include "client/shell/host_prompts.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "libs/veskutil/bufferparser.h"
#include "platform/prompt/prompt.h"

#include <string>
#include <vector>

// Answers the dispatcher's calls with fixed results and a line of text in one process-wide list,
// from which a test can read what was called and in what order. Nothing here empties the list, so
// earlier entries stay until a caller clears it through the returned reference. Some functions act
// besides or instead of recording: ServiceExit settles a lost line, SendMoveCommand passes its
// text on, and the two prompts open a message box.
std::vector<std::string>& InterimCallLog() {
    static std::vector<std::string> log;
    return log;
}
// GetExitFlags returns this for every service manager, so a value set once holds until it is set
// again.
DWORD g_dwInterimExitFlags = 0;

namespace {

void Record(const std::string& call) {
    InterimCallLog().push_back(call);
}

} // namespace

void CServiceManager::ServiceExit(CMenuItem*) {
    Record("ServiceExit");
    // The flag is cleared before the event is posted, so a second ServiceExit for the same lost
    // line posts nothing more. m_bLineLostReposted is set even when there is no frame to take the
    // event.
    if (m_bLineLost) {
        m_bLineLost = FALSE;
        m_bLineLostReposted = TRUE;
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) {
            if (auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd.data())) {
                frame->PostMessage(WM_HOSTEVENT, '5', 0);
            }
        }
    }
}

BOOL CServiceManager::SendMoveCommand(const std::string& text) {
    if (text.empty()) {
        return FALSE;
    }
    // The length counts the closing null, so "TOP" is put as 4 bytes. The text is put before the
    // 'N' command is sent; an empty text does neither and returns FALSE.
    PutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
    SendMsg(1, WM_HOSTCOMMAND, 'N', 0, 0);
    return TRUE;
}

BOOL CServiceManager::CreateNoticeService(const CBufferParser& fields) {
    Record("CreateNoticeService(" + std::to_string(fields.GetCount()) + ")");
    return TRUE;
}

BOOL CServiceManager::OnComponentArrived(const std::string& path) {
    Record("OnComponentArrived(" + path + ")");
    return TRUE;
}

DWORD CServiceManager::GetExitFlags() const {
    return g_dwInterimExitFlags;
}

void CServiceManager::TerminateService() {
    Record("TerminateService");
}

void CServiceManager::OnAdPictureAnswer() {
    Record("OnAdPictureAnswer");
}

void CServiceManager::OnStreamedMedia(char letter) {
    Record(std::string("OnStreamedMedia(") + letter + ")");
}

void CServiceManager::KillService(BOOL) {
    Record("KillService");
}

BOOL CServiceManager::IsServiceExitPossible() {
    return TRUE;
}

BOOL CServiceManager::CreateTerminalService() {
    Record("CreateTerminalService");
    return TRUE;
}

void CServiceManager::OpenHtmlService(const std::string& address) {
    Record("OpenHtmlService(" + address + ")");
}

void CServiceManager::RunRaBrowser(const std::string& argument) {
    Record("RunRaBrowser(" + argument + ")");
}

void CMainFrame::GoTo(const std::string& text) {
    Record("GoTo(" + text + ")");
}

void CMainFrame::OnDisconnect() {
    Record("OnDisconnect");
}

void CMainFrame::OnDisconnected() {
    Record("OnDisconnected");
}

CGoHistory& CMainFrame::GetGoHistory() {
    // One history serves every frame and lasts as long as the process, so a frame created later
    // sees the entries of an earlier one.
    static CGoHistory history;
    return history;
}

void CMainFrame::ShowConnectButton(int show) {
    Record("ShowConnectButton(" + std::to_string(show) + ")");
}

int ShowHostNotice(QWidget* parent, const std::string& text, UINT icon) {
    return platform::MessageBox(parent, text, "", icon);
}

int AskLogoutChoice(QWidget* parent) {
    // Yes becomes kLogoutDisconnect and No becomes kLogoutExitNow. Cancel and any other result
    // come back as IDCANCEL, so callers have a single value for "no choice made".
    switch (platform::MessageBox(parent, "logout", "", platform::MB_YESNOCANCEL)) {
    case platform::IDYES:
        return kLogoutDisconnect;
    case platform::IDNO:
        return kLogoutExitNow;
    default:
        return platform::IDCANCEL;
    }
}

void RunLogoutPictureCommand(CMainFrame&, const CBufferParser&) {
    Record("Q:A");
}

void RunHostMessageCommand(CMainFrame&, const CBufferParser&) {
    Record("Q:B");
}

void RunHostNoticeCommand(CMainFrame&, const CBufferParser&) {
    Record("Q:C");
}

void RunNoticeTextCommand(CMainFrame&, const CBufferParser&) {
    Record("Q:F");
}

void RunHostPromptCommand(CMainFrame&, const CBufferParser&) {
    Record("Q:G");
}
