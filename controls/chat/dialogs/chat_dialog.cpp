// chat_dialog.cpp: the chat dialogs' shared set-up, warnings and commands.
#include "controls/chat/dialogs/chat_dialog.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// Gives the chat control's dialogs their font, size and window style, and the ways to hand a
// command to the control. Derived dialogs place their fields with the dialog units worked out
// here. SendCommand has the command handled before it returns, while PostCommand leaves it for
// later. Closing the window only calls OnCloseBox, so the derived class decides what follows.
CChatDialog::CChatDialog(CChatCtrl& owner, int templateId, const char* caption, int width, int height)
    : QDialog(&owner, caption ? Qt::Dialog : Qt::Dialog | Qt::FramelessWindowHint), owner_(owner),
      templateId_(templateId), du_(listwnd::DialogFont(true, 9)) {
    setObjectName(QString::number(templateId));
    du_ = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), caption ? caption : "", width, height);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

std::string CChatDialog::EditText(const QLineEdit& edit) {
    return platform::ToCp949(edit.text());
}

void CChatDialog::RefuseRecordBytes(QLineEdit& edit) {
    // One expression serves all fields, and each validator belongs to its edit and goes with it.
    // An empty field passes.
    static const QRegularExpression kAllowed(QStringLiteral("[^|\\x00-\\x1f]*"));
    edit.setValidator(new QRegularExpressionValidator(kAllowed, &edit));
}

void CChatDialog::SendCommand(unsigned command) {
    owner_.SendMessage(WM_COMMAND, command, 0);
}

void CChatDialog::PostCommand(unsigned command) {
    owner_.PostCommand(command);
}

void CChatDialog::Warn(const char* text) {
    platform::MessageBox(this, text, kChatModuleName, platform::MB_OK | platform::MB_ICONWARNING);
}

void CChatDialog::Centre() {
    listwnd::CenterWindow(this);
}

void CChatDialog::closeEvent(QCloseEvent* event) {
    // An accepted close event would hide the dialog behind the control's back.
    event->ignore();
    OnCloseBox();
}
