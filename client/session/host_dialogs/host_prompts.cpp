// host_prompts.cpp: the frame's two questions to the member through the host dialogs: the notice box
// with its default time-out and the logout choice.
#include "client/shell/host_prompts.h"

#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/host_dialogs/logout_dlg.h"

int ShowHostNotice(QWidget* parent, const std::string& text, UINT icon) {
    CHostNoticeDlg notice(parent);
    notice.m_strText = text;
    notice.m_nIconKind = static_cast<int>(icon);
    return notice.DoModal();
}

int AskLogoutChoice(QWidget* parent) {
    CLogoutDlg choice(parent);
    return choice.DoModal();
}
