// config_wizard.cpp: the wizard sheet's buttons.
#include "client/shell/settings/config_wizard.h"

#include "client/connect/connect_dlg.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "platform/prompt/prompt.h"

#include <QApplication>
#include <QPushButton>

namespace {

// The connect dialog's font once it has set one, else the default.
QFont ConnectDialogFont() {
    // The cast yields null both when there is no main window yet and when that window is not a
    // CMainFrame; either way the default font is used.
    auto* frame = AfxGetApp() ? dynamic_cast<CMainFrame*>(AfxGetApp()->m_pMainWnd.data()) : nullptr;
    if (frame && frame->GetConnectDlg()) {
        return frame->GetConnectDlg()->font();
    }
    return QApplication::font();
}

} // namespace

CConfig::CConfig(const std::string& caption, QWidget* parent, UINT initialPage)
    : CPropertySheet(caption, parent, initialPage) {}

void CConfig::OnCreated() {
    const QFont font = ConnectDialogFont();
    // Each button is looked up by id and skipped when GetButton returns null, so the loop doesn't
    // depend on which buttons the sheet has.
    for (UINT id : {ID_WIZBACK, ID_WIZNEXT, static_cast<UINT>(platform::IDCANCEL)}) {
        if (QPushButton* button = GetButton(id)) {
            button->setFont(font);
        }
    }
    // The wizard opens on its starting page with Back off; a page that allows going back must
    // switch it on.
    EnableBackButton(FALSE);
}

void CConfig::EnableBackButton(BOOL enable) {
    if (QPushButton* back = GetButton(ID_WIZBACK)) {
        back->setEnabled(enable != FALSE);
    }
}
