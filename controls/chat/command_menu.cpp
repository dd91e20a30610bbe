// command_menu.cpp: the command-menu window and which dialog each menu command opens.
#include "controls/chat/command_menu.h"

#include "chatcommon/notice_dialogs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/dialogs/command_dlgs.h"

// Opens the dialog that belongs to a menu command and carries its outcome back to the control. Of
// finds or creates the registered window, Run opens a dialog and sets its mode, and Preset may
// then fill it from a slash command. The dialog's OK calls Confirm, which remembers that dialog
// and posts a command; Fields later reads the remembered dialog while the control handles it.
// Cancel forgets the dialog and posts another command.
CChatCommandMenu& CChatCommandMenu::Of(CChatCtrl& owner) {
    if (auto* menu = dynamic_cast<CChatCommandMenu*>(owner.CommandWindow(ChatWindow::CommandMenu))) {
        return *menu;
    }
    auto* menu = new CChatCommandMenu(owner);
    owner.SetCommandWindow(ChatWindow::CommandMenu, menu);
    return *menu;
}

CChatCommandMenu::CChatCommandMenu(CChatCtrl& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setGeometry(0, 0, 0, 0);
    hide();
}

// The dialogs are built on the control, not on this window, so Qt would not delete them along with
// it. A dialog that was never opened has a null pointer here, and deleting null does nothing.
CChatCommandMenu::~CChatCommandMenu() {
    delete input_.data();
    delete expression_.data();
    delete question_.data();
    delete option_.data();
    delete allow_.data();
    delete save_.data();
}

template <typename Dialog> Dialog* CChatCommandMenu::Open(QPointer<Dialog>& slot) {
    // The QPointer turns null when its dialog is deleted, so a stale slot leads to a new dialog
    // and a live one is reused.
    if (!slot) {
        slot = new Dialog(owner_, *this);
    }
    chatcommon::Present(slot);
    return slot;
}

void CChatCommandMenu::Run(int command) {
    switch (command) {
    case CChatCommandDlg::kNickname:
    case CChatCommandDlg::kTitle:
    case CChatCommandDlg::kSize:
    case CChatCommandDlg::kKick:
        // Four commands share one dialog, so choosing another of them switches the open dialog's
        // mode.
        Open(input_)->SetMode(command);
        break;
    case CChatAllowDlg::kInvitation:
    case CChatAllowDlg::kRefusal:
        Open(allow_)->SetMenuMode(command);
        break;
    case 1834:
        Open(expression_);
        break;
    case CChatOptionDlg::kState:
    case CChatOptionDlg::kEcho:
    case CChatOptionDlg::kWhisper:
        Open(option_)->SetMenuMode(command);
        break;
    case 1842:
        Open(save_);
        break;
    case 1843:
        Open(question_);
        break;
    default:
        break;
    }
}

void CChatCommandMenu::Preset(int command, const std::string& argument) {
    if (argument.empty()) {
        return;
    }
    // Run must have opened the dialog first; with an empty slot the argument is dropped. The echo
    // command takes no argument here.
    if (command == 1834 && expression_) {
        expression_->SetCommand(argument);
    } else if ((command == CChatOptionDlg::kState || command == CChatOptionDlg::kWhisper) && option_) {
        option_->Preset(argument);
    }
}

void CChatCommandMenu::Confirm(int choice, const CChatCommandDialogFields& dialog) {
    // Set before posting, because the handler reads Fields only later. This is a plain pointer,
    // valid because the dialogs live until this window's destructor.
    confirmed_ = &dialog;
    owner_.SetCommandChoice(choice);
    owner_.PostCommand(33341);
}

void CChatCommandMenu::Cancel() {
    confirmed_ = nullptr;
    owner_.PostCommand(33342);
}

chat_request::CommandFields CChatCommandMenu::Fields() const {
    return confirmed_ ? confirmed_->Fields() : chat_request::CommandFields{};
}

void CChatCommandMenu::Destroy() {
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{input_, expression_, question_, option_, allow_, save_}) {
        // Hiding takes effect at once, while the deletion waits for the event loop, so a dialog
        // whose own handler led here is not deleted under its running code.
        if (dialog) {
            dialog->hide();
        }
    }
    deleteLater();
}

CChatCommandDlg* CChatCommandMenu::InputDialog() const {
    return input_;
}

CChatExprCmdDlg* CChatCommandMenu::ExpressionDialog() const {
    return expression_;
}

CChatQuestionDlg* CChatCommandMenu::QuestionDialog() const {
    return question_;
}

CChatOptionDlg* CChatCommandMenu::OptionDialog() const {
    return option_;
}

CChatAllowDlg* CChatCommandMenu::AllowDialog() const {
    return allow_;
}

CChatSaveDlg* CChatCommandMenu::SaveDialog() const {
    return save_;
}
