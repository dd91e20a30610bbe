// frame_dialogs.h: the host dialogs the frame's commands run modally, each as the service
// manager's message target while it is open (the frame is the target again afterwards). Texts are
// CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CMainFrame;

// The basket wait box (dialog 149) while the host answers the basket query.
int RunBasketWaitDlg(CMainFrame& frame);
// The basket (dialog 150); after OK *request holds the host request to send.
int RunBasketDlg(CMainFrame& frame, std::string* request);
// The logout choice (dialog 151): IDOK, 1037, 1036 or IDCANCEL.
int RunLogoutDlg(CMainFrame& frame);
// The chat-invitation permission (dialog 153).
void RunChatPermitDlg(CMainFrame& frame);
