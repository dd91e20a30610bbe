// interim_frame.cpp: temporary definitions of what other parts of the client provide to the frame's
// commands, so that this branch builds and its tests run until those parts are merged: the host
// dialogs, the settings sheet, the favourites menu, the
// connection profiles dialog, the frame's small operations and the service manager's service
// operations. Each keeps the state its callers and tests observe and nothing more.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/mainfrm.h"

#include "platform/prompt/prompt.h"

void CMainFrame::ShowConnectButton(int) {}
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
void RunChatPermitDlg(CMainFrame&) {}
