// frame_dialogs.cpp: the host dialogs the frame's commands run, each as the service manager's
// message target while it is open.
#include "client/shell/frame_dialogs.h"

#include "client/session/host_dialogs/chat_permit_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"

namespace {

// The dialog takes the host's events while it runs; the previous target gets them back after.
template <typename Dialog> int RunAsMsgTarget(Dialog& dialog) {
    const HWND previous = g_pServiceManager->m_pMsgTarget;
    g_pServiceManager->m_pMsgTarget = dialog.GetSafeHwnd();
    const int result = dialog.DoModal();
    g_pServiceManager->m_pMsgTarget = previous;
    return result;
}

} // namespace

void RunChatPermitDlg(CMainFrame& frame) {
    CChatPermitDlg dialog(&frame);
    RunAsMsgTarget(dialog);
}
