// interim_svc.cpp: temporary stand-ins for frame commands that arrive with the frame's Go navigation,
// its tool-bar buttons and its logout; removed when they do.
#include "client/session/service_frame_ops.h"
#include "client/shell/mainfrm.h"

void CMainFrame::GoTo(const std::string&) {}

void CMainFrame::ShowConnectButton(int) {}

void CMainFrame::SendBye() {}

std::string GoBoxTextOf(CMainFrame&) {
    return {};
}
