// host_prompts.cpp: the frame's notice box to the member through the host dialogs, with its default
// time-out.
#include "client/shell/host_prompts.h"

#include "client/session/host_dialogs/host_notice_dlg.h"

int ShowHostNotice(QWidget* parent, const std::string& text, UINT icon) {
    CHostNoticeDlg notice(parent);
    notice.m_strText = text;
    notice.m_nIconKind = static_cast<int>(icon);
    return notice.DoModal();
}
