// help_dlgs.cpp: the chat's help, invite and report dialogs.
#include "controls/chat/dialogs/help_dlgs.h"

#include "chatcommon/dialog_texts.h"
#include "chatcommon/notice_dialogs.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/dialogs/command_dlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The base constructor has already built the controls, so the button with id 1 can be looked up
// here.
CChatHelpDlg::CChatHelpDlg(CChatCtrl& owner)
    : CHelpDlg(&owner, {kTemplate, 2253, 2252, chat_cmd_text::kHelpCaption}, true), owner_(owner) {
    new CKeyButton(*this, kTemplate, *listwnd::Item(this, 1));
}

// Cancelled comes here too: the dialog has no fields to hand over, so OK and Cancel both just ask
// the control to close it.
void CChatHelpDlg::Confirmed() {
    owner_.PostCommand(kCloseCommand);
}

// Disabling the controls keeps a second request from being started while this one is open. The
// pending kind and help state are set before the request goes out, so that they are in place when
// the answer is handled.
void CChatHelpDlg::AskDescription(const std::string& request) {
    EnableControls(false);
    owner_.SetPendingKind(72);
    owner_.SetHelpState(2);
    owner_.SendToHost(1, request.c_str());
    owner_.SetBusy(true);
}

void CChatHelpDlg::Activate() {
    chatcommon::Present(this);
}

// Hides the dialog at once but leaves the deletion to the event loop, so it may be called from one
// of the dialog's own handlers. The pointer must not be used afterwards.
void CChatHelpDlg::Destroy() {
    hide();
    deleteLater();
}

CChatInviteDlg::CChatInviteDlg(CChatCtrl& owner)
    : CInviteDlg(&owner, {kTemplate, 2082, chat_cmd_text::kInviteCaption}, kChatModuleName), owner_(owner) {
    new CKeyEdit(*this, kTemplate, false, *Edit());
}

// Only posts the command. The ID stays in the dialog and is read through Fields(), which must
// happen before Destroy().
void CChatInviteDlg::Confirmed() {
    owner_.PostCommand(33335);
}

void CChatInviteDlg::Cancelled() {
    owner_.PostCommand(33336);
}

void CChatInviteDlg::Activate() {
    chatcommon::Present(this);
}

void CChatInviteDlg::Destroy() {
    hide();
    deleteLater();
}

// Unlike the other two dialogs it posts no command and knows no control: the caller learns the
// answer from the result of exec(). The host's text arrives in CP949.
CChatReportDlg::CChatReportDlg(const std::string& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), chat_cmd_text::kReportCaption, 312, 103);
    QLabel* notice = listwnd::AddStatic(this, du, kTextId, "", 7, 7, 298, 69);
    notice->setText(platform::FromCp949(text));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton* ok = listwnd::AddButton(this, du, 1, chat_cmd_text::kReportStart, 98, 82, 55, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, 2, chatcommon_dlg::kCancel, 159, 82, 55, 14);
    // Enter therefore starts the report.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    listwnd::CenterWindow(this);
}
