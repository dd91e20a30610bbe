// frame_dialogs.cpp: the frame's commands' modal host dialogs (frame_dialogs.h) and the member
// profile sheet, each the service manager's message target while it is open.
#include "client/shell/frame_dialogs.h"

#include "client/session/host_dialogs/basket_dlg.h"
#include "client/session/host_dialogs/basket_wait_dlg.h"
#include "client/session/host_dialogs/chat_permit_dlg.h"
#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/logout_dlg.h"
#include "client/session/host_dialogs/profile_sheet.h"
#include "client/shell/mainfrm.h"
#include "platform/prompt/prompt.h"

int RunBasketWaitDlg(CMainFrame& frame) {
    CBasketWaitDlg dialog(&frame);
    return dialog.DoModal();
}

int RunBasketDlg(CMainFrame& frame, std::string* request) {
    CBasketDlg dialog(&frame);
    dialog.m_strFetchRequest.clear();
    const int result = dialog.DoModal();
    if (result == platform::IDOK) {
        *request = dialog.m_strFetchRequest;
    }
    return result;
}

int RunLogoutDlg(CMainFrame& frame) {
    CLogoutDlg dialog(&frame);
    return dialog.DoModal();
}

void RunChatPermitDlg(CMainFrame& frame) {
    CChatPermitDlg dialog(&frame);
    const CScopedMsgTarget target(dialog.GetSafeHwnd());
    dialog.DoModal();
}

void CMainFrame::ShowMemberProfile(const std::string& userId) {
    // "회원정보"
    CProfileSheet sheet("\xC8\xB8\xBF\xF8\xC1\xA4\xBA\xB8", this, 0, userId.c_str());
    int result = 0;
    {
        const CScopedMsgTarget target(sheet.GetSafeHwnd());
        result = sheet.DoModal();
    }
    // The sheet's memo and talk buttons end it with their ids.
    if (result == static_cast<int>(IDHELP)) {
        OpenMemo(sheet.GetSelectedUserID());
    } else if (result == static_cast<int>(ID_APPLY_NOW)) {
        OpenOneToOneTalk(sheet.GetSelectedUserID());
    }
}
