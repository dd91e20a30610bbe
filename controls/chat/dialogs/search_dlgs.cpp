// search_dlgs.cpp: the information-search menu and its two dialogs.
#include "controls/chat/dialogs/search_dlgs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/dialogs/list_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace chat_list_text;

namespace {

constexpr unsigned kSearchClosed = 33344;

// Warning icon, no caption; the dialog stays open.
void WarnPlain(QWidget* parent, const char* text) {
    platform::MessageBox(parent, text, "", platform::MB_OK | platform::MB_ICONWARNING);
}

// Letters become capitals as they are typed.
void UpperCaseAsTyped(QLineEdit* edit, std::function<bool()> enabled) {
    // textEdited fires for typing but not for setText, so the replacement below does not call this
    // handler again. enabled is asked at each edit, so one connection serves a dialog whose mode
    // changes.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, enabled](const QString& text) {
        const QString upper = text.toUpper();
        if (enabled() && upper != text) {
            // setText puts the cursor at the end, so the caret is put back: typing c between a and
            // b gives acb with the caret at 2, and ACB keeps it at 2.
            const int caret = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(caret);
        }
    });
}

// Both callers pass themselves twice: dialog is the Qt parent and ends the connections when it
// goes, keys receives OnOK and OnCancel.
void AddOkCancel(CChatDialog* dialog, const DialogUnits& du, int y, CKeyDialog& keys) {
    QPushButton* ok = listwnd::AddButton(dialog, du, 1, kOkButton, 45, y, 50, 14);
    QPushButton* cancel = listwnd::AddButton(dialog, du, 2, kCancelButton, 105, y, 50, 14);
    // With auto-default on, Enter in a QDialog could press one of these by itself.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, [&keys] { keys.OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [&keys] { keys.OnCancel(); });
}

} // namespace

// 2201.

CChatUserSearchDlg::CChatUserSearchDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kUserSearchCaption, 200, 80) {
    prompt_ = listwnd::AddStatic(this, Units(), 2203, "", 7, 8, 186, 9);
    prompt_->setAlignment(Qt::AlignCenter);
    label_ = listwnd::AddStatic(this, Units(), 2204, "", 25, 30, 40, 9);
    edit_ = listwnd::AddEdit(this, Units(), 2205, 68, 28, 100, 13);
    RefuseRecordBytes(*edit_);
    UpperCaseAsTyped(edit_, [this] { return mode_ != 1855; });
    new CKeyEdit(*this, kTemplate, false, *edit_);
    AddOkCancel(this, Units(), 58, *this);
    SetMode(1852);
}

void CChatUserSearchDlg::SetMode(int mode) {
    mode_ = mode;
    const bool nickname = mode == 1855;
    prompt_->setText(platform::FromCp949(mode == 1852   ? kPromptInfo
                                         : mode == 1854 ? kPromptPresence
                                                        : kPromptNick));
    label_->setText(platform::FromCp949(nickname ? kNickLabel : kIdLabel));
    // Lowering the limit cuts text already there: a nickname of 10 characters left from 1855 is
    // cut to 8 when an ID is asked for.
    edit_->setMaxLength(nickname ? 10 : 8);
    Centre();
    edit_->setFocus();
}

void CChatUserSearchDlg::OnOK() {
    entered_ = EditText(*edit_);
    if (entered_.empty()) {
        WarnPlain(this, mode_ == 1855 ? kEnterNick : kEnterId);
        edit_->setFocus();
        return;
    }
    // 1852 gives choice 4, 1854 gives 3 and 1855 gives 1. It is set before the post so that it is
    // in place when the command is handled.
    Owner().SetInfoSearchChoice(mode_ == 1852 ? 4 : mode_ == 1854 ? 3 : 1);
    PostCommand(ChatCommand::InfoSearch);
}

void CChatUserSearchDlg::OnCancel() {
    PostCommand(kSearchClosed);
}

// 2202.

CChatClubSearchDlg::CChatClubSearchDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kClubSearchCaption, 200, 96) {
    all_ = listwnd::AddRadio(this, Units(), 2206, kClubAll, 20, 10, 160, 10);
    byId_ = listwnd::AddRadio(this, Units(), 2207, kClubById, 20, 28, 60, 10);
    edit_ = listwnd::AddEdit(this, Units(), 2208, 85, 27, 80, 13);
    edit_->setMaxLength(8);
    RefuseRecordBytes(*edit_);
    UpperCaseAsTyped(edit_, [] { return true; });
    new CKeyButton(*this, kTemplate, *all_);
    new CKeyButton(*this, kTemplate, *byId_);
    new CKeyEdit(*this, kTemplate, false, *edit_);
    // clicked comes from the user and not from setChecked, so SetMode can check a button without
    // being called again.
    connect(all_, &QRadioButton::clicked, this, [this] { SetMode(0); });
    connect(byId_, &QRadioButton::clicked, this, [this] { SetMode(1); });
    AddOkCancel(this, Units(), 72, *this);
    Centre();
    SetMode(0);
}

void CChatClubSearchDlg::SetMode(int mode) {
    mode_ = mode;
    (mode == 0 ? all_ : byId_)->setChecked(true);
    // Enabled before the focus call, as a disabled edit cannot take focus. In mode 0 the edit
    // keeps its text but takes no typing.
    edit_->setEnabled(mode == 1);
    if (mode == 1) {
        edit_->setFocus();
    }
}

void CChatClubSearchDlg::OnOK() {
    entered_ = EditText(*edit_);
    if (mode_ == 1 && entered_.empty()) {
        WarnPlain(this, kEnterId);
        edit_->setFocus();
        return;
    }
    Owner().SetInfoSearchChoice(9);
    PostCommand(ChatCommand::InfoSearch);
}

void CChatClubSearchDlg::OnCancel() {
    PostCommand(kSearchClosed);
}

// The menu's window.

CChatSearchMenu::~CChatSearchMenu() {
    // A QPointer is null once its dialog is gone, so a dialog destroyed earlier is not deleted
    // twice.
    delete userSearch_.data();
    delete clubSearch_.data();
}

void CChatSearchMenu::RunCommand(int command) {
    switch (command) {
    case 1852:
    case 1854:
    case 1855:
        // The dialog is made on first use and reused for all three commands, so text typed earlier
        // can still be there.
        if (!userSearch_) {
            userSearch_ = new CChatUserSearchDlg(owner_);
        }
        userSearch_->SetMode(command);
        userSearch_->show();
        userSearch_->activateWindow();
        return;
    case 1861:
        if (!clubSearch_) {
            clubSearch_ = new CChatClubSearchDlg(owner_);
        }
        clubSearch_->SetMode(0);
        clubSearch_->show();
        clubSearch_->activateWindow();
        return;
    case 1853:
    case 1856:
    case 1857:
    case 1858:
    case 1859:
    case 1860: {
        // Indexed by command - 1853: 1853 gives 2, 1856 gives 5 and 1860 gives 10. The two zeros
        // stand for 1854 and 1855, which the case above takes.
        static constexpr int kChoices[] = {2, 0, 0, 5, 6, 7, 8, 10};
        owner_.SetInfoSearchChoice(kChoices[command - 1853]);
        owner_.PostCommand(ChatCommand::InfoSearch);
        return;
    }
    default:
        return;
    }
}

chat_request::CommandFields CChatSearchMenu::Fields() const {
    chat_request::CommandFields fields;
    // The club dialog sets choice 9 in both its modes, so the mode goes along to tell them apart.
    if (clubSearch_ && owner_.InfoSearchChoice() == 9) {
        fields.text = clubSearch_->EnteredText();
        fields.mode = clubSearch_->Mode();
    } else if (userSearch_) {
        fields.text = userSearch_->EnteredText();
    }
    return fields;
}
