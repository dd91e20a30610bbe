// interim_frame.cpp: what the frame's commands use of the host dialogs (basket, logout choice,
// notice box) and of the frame's messages, until the session dispatcher and the host dialogs join the
// frame: each keeps the state its callers and tests observe and nothing more.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/mainfrm.h"

#include "platform/prompt/prompt.h"

void CMainFrame::ShowMemberProfile(const std::string&) {}
void CMainFrame::OpenOneToOneTalk(const std::string&) {}
BOOL CMainFrame::IsMemoWindowVisible() {
    CMemoProxy* memo = GetMemoProxy();
    return memo && (memo->IsMemoVisible() || memo->IsBuddyVisible());
}
void CMainFrame::OnCloseHostWindow() {}

int RunBasketWaitDlg(CMainFrame&) {
    return platform::IDOK;
}
int RunBasketDlg(CMainFrame&, std::string*) {
    return platform::IDCANCEL;
}
int RunLogoutDlg(CMainFrame& frame) {
    // "Veskaro 접속종료" and the choices after it, answered like a message box in tests.
    return platform::MessageBox(&frame, "Veskaro \xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1", "",
                                platform::MB_OKCANCEL);
}
void ShowHostNotice(CMainFrame& frame, const std::string& text, UINT iconStyle) {
    platform::MessageBox(&frame, text, "\xBE\xC8\xB3\xBB", iconStyle);
}
