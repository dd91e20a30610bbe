// command_dlgs.cpp: the chat room's command dialogs.
#include "controls/chat/dialogs/command_dlgs.h"

#include "chatcommon/dialog_rules.h"
#include "chatcommon/dialog_texts.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/command_menu.h"
#include "controls/chat/dialogs/command_dlg_texts.h"
#include "controls/chat/dialogs/create_dlgs.h"
#include "controls/chat/dialogs/dialog_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace chat_cmd_text;

// Runs the six dialogs behind the room's menu commands. The input and question dialogs lay out
// their own fields and check the text themselves, while the other four take both from shared base
// classes and add key handling and the mapping to the control's commands. The menu window sets the
// mode of a dialog with several uses before the member confirms. OK then ends in the menu's
// Confirm with a command choice that BuildCommand understands, and the control reads the dialog's
// values afterwards; Cancel goes to the menu's Cancel.
void AddButtons(CChatDialog& dialog, const DialogUnits& du, int x, int y) {
    QPushButton* ok = listwnd::AddButton(&dialog, du, 1, chatcommon_dlg::kOk, x, y, 50, 14);
    QPushButton* cancel = listwnd::AddButton(&dialog, du, 2, chatcommon_dlg::kCancel, x + 56, y, 50, 14);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.OnCancel(); });
}

} // namespace

// --- input dialog 2161 ---

CChatCommandDlg::CChatCommandDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : CChatDialog(owner, kTemplate, chatcommon_dlg::kCommandCaption, 200, 86), menu_(menu) {
    const DialogUnits& du = Units();
    // Prompt and hint stay empty until SetMode fills them.
    prompt_ = listwnd::AddStatic(this, du, kPromptId, "", 7, 7, 186, 10);
    hint_ = listwnd::AddStatic(this, du, kHintId, "", 7, 19, 186, 10);
    edit_ = new CChatCharEdit(this);
    edit_->setObjectName(QString::number(kEditId));
    edit_->setGeometry(du.Rect(7, 33, 130, 13));
    new CKeyEdit(*this, kTemplate, false, *edit_);
    // The edit ends at 7 + 130 = 137, so the button starts 6 units further on and ends at 143 + 50
    // = 193, level with the labels above.
    special_ = listwnd::AddButton(this, du, kSpecialId, chat_dlg_text::kSpecialChars, 143, 32, 50, 14);
    // Qt makes a dialog's push buttons auto-default, and Enter in the edit would then press one of
    // them.
    special_->setAutoDefault(false);
    connect(special_, &QPushButton::clicked, this, [this] {
        DoSpecialCodeInputFunc(nullptr, edit_->GetSafeHwnd());
        // The click moved the focus to the button; typing should go on in the edit.
        edit_->setFocus();
    });
    // Member IDs are typed in capitals in the kick mode.
    connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
        // setText puts the cursor at the end, so its position is saved and restored; otherwise
        // typing in the middle of an ID would jump. Since setText does not emit textEdited, this
        // handler does not call itself.
        if (mode_ == kKick && text != text.toUpper()) {
            const int at = edit_->cursorPosition();
            edit_->setText(text.toUpper());
            edit_->setCursorPosition(at);
        }
    });
    AddButtons(*this, du, 44, 64);
}

QLineEdit* CChatCommandDlg::Edit() const {
    return edit_;
}

// Has to run before OnOK, which picks its checks and command choice by mode_ and does nothing for
// an unknown mode. The edit is not cleared here when an open dialog changes its mode.
void CChatCommandDlg::SetMode(int mode) {
    mode_ = mode;
    struct Texts {
        int mode;
        const char *prompt, *hint;
        int limit;
    };
    const bool conference = Owner().GetChatKind() == 2;
    // The last number is a limit in bytes. None is above the limit BuildCommand uses for the same
    // field (kick: 8 against 10), so text within it is not cut again there.
    const Texts table[] = {
        {kNickname, chatcommon_dlg::kNewNickname, kNicknameHint, 10},
        {kTitle, kTitlePrompt, kTitleHint, 40},
        {kSize, kSizePrompt, conference ? kSizeHintConference : kSizeHint, 2},
        {kKick, kKickPrompt, kKickHint, 8},
    };
    for (const Texts& t : table) {
        if (t.mode == mode) {
            prompt_->setText(platform::FromCp949(t.prompt));
            hint_->setText(platform::FromCp949(t.hint));
            chatcommon::LimitEditBytes(*edit_, t.limit);
        }
    }
    // Special characters make sense in a nickname or title, not in a head count or an ID.
    special_->setEnabled(mode == kNickname || mode == kTitle);
    Centre();
    edit_->setFocus();
}

// Stores the text first, then lets the mode choose the command number and the checks. Any warning
// keeps the dialog open with the text still in it.
void CChatCommandDlg::OnOK() {
    text_ = EditText(*edit_);
    int choice = 0;
    const char* warning = nullptr;
    switch (mode_) {
    case kNickname:
        choice = 1;
        if (text_.empty()) {
            warning = chatcommon_dlg::kEnterNickname;
        } else if (text_.find_first_of(" ,") != std::string::npos) {
            // A space or comma anywhere in the nickname is refused. The byte search cannot hit
            // half a Korean character, because second bytes in CP949 start at 0x41.
            warning = kNicknameBlank;
        }
        break;
    case kTitle:
        // The title has no check of its own for empty text, unlike the other three modes.
        choice = 2;
        break;
    case kSize:
        choice = 9;
        warning = text_.empty() ? kEnterHeadCount : nullptr;
        break;
    case kKick:
        choice = 14;
        warning = text_.empty() ? kEnterKickId : nullptr;
        break;
    default:
        return;
    }
    // Runs only when the mode's own check passed, so the member sees one warning at a time.
    if (!warning && !chatcommon::IsRecordField(text_)) {
        warning = chatcommon_dlg::kWrongForm;
    }
    if (warning) {
        Warn(warning);
        return;
    }
    // Confirm only posts the command, so the dialog and text_ still exist when the control asks
    // for the fields.
    menu_.Confirm(choice, *this);
}

void CChatCommandDlg::OnCancel() {
    menu_.Cancel();
}

// --- question dialog 2163 ---

CChatQuestionDlg::CChatQuestionDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : CChatDialog(owner, kTemplate, kQuestionCaption, 200, 110), menu_(menu) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kQuestionPrompt, 7, 7, 186, 10);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QString::number(kEditId));
    edit_->setGeometry(du.Rect(7, 19, 186, 62));
    // Tab moves on to the buttons. Typed into the text it would be a control byte, and
    // BuildQuestion refuses those.
    edit_->setTabChangesFocus(true);
    QPushButton* ok = listwnd::AddButton(this, du, 1, chatcommon_dlg::kOk, 44, 88, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, 2, chatcommon_dlg::kCancel, 100, 88, 50, 14);
    new CKeyButton(*this, kTemplate, *ok);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    Centre();
}

// Line breaks are brought into one form before the checks, so that the checks see the text as it
// will be sent.
void CChatQuestionDlg::OnOK() {
    // The edit's line breaks go out as CR LF.
    std::string text = platform::ToCp949(edit_->toPlainText());
    std::string crlf;
    for (const char c : text) {
        // Each LF becomes a pair and any CR is dropped, so no break is doubled: "a\nb" grows from
        // 3 to 4 bytes as "a\r\nb".
        if (c == '\n') {
            crlf += "\r\n";
        } else if (c != '\r') {
            crlf += c;
        }
    }
    switch (chatcommon::CheckQuestion(crlf)) {
    case chatcommon::QuestionCheck::Empty:
        Warn(kNoQuestion);
        return;
    case chatcommon::QuestionCheck::TooManyLines:
        Warn(kQuestionTooLong);
        return;
    case chatcommon::QuestionCheck::Ok:
        break;
    }
    // CR and LF are control bytes themselves, so they are taken out for this check, as in
    // BuildQuestion. Checking here lets the member correct the text before any request is built.
    if (!chatcommon::IsRecordField(chat_request::WithoutLineBreaks(crlf))) {
        Warn(chatcommon_dlg::kWrongForm);
        return;
    }
    // Keeps the form with CR LF, and only once all checks have passed.
    text_ = crlf;
    menu_.Confirm(12, *this);
}

void CChatQuestionDlg::OnCancel() {
    menu_.Cancel();
}

// --- expression dialog 2162 ---

CChatExprCmdDlg::CChatExprCmdDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : CExpressionDlg(&owner, {kTemplate, 2171, 2172}, kChatModuleName), menu_(menu) {
    new CKeyEdit(*this, kTemplate, false, *CommandEdit());
    new CKeyEdit(*this, kTemplate, false, *ExpressionEdit());
}

void CChatExprCmdDlg::Confirmed() {
    // Choice 7 builds the "ADD|" record, which takes two text fields.
    menu_.Confirm(7, *this);
}

void CChatExprCmdDlg::Cancelled() {
    menu_.Cancel();
}

// --- option dialog 2164 ---

CChatOptionDlg::CChatOptionDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : COptionDlg(&owner, {kTemplate, 2174, 2175, 2176, 2177, 2178, 2179}, kChatModuleName), owner_(owner),
      menu_(menu) {
    for (int i = 0; i < 3; ++i) {
        new CKeyButton(*this, kTemplate, *Option(i));
    }
    new CKeyEdit(*this, kTemplate, false, *Edit());
}

// Turns the menu's command number into the base class's mode. The state mode also gets a flag that
// is false in rooms of kind 2 and 3 and true elsewhere.
void CChatOptionDlg::SetMenuMode(int mode) {
    const int kind = owner_.GetChatKind();
    switch (mode) {
    case kState:
        SetMode(Mode::State, kind != 2 && kind != 3);
        break;
    case kEcho:
        SetMode(Mode::Echo);
        break;
    case kWhisper:
        SetMode(Mode::Whisper);
        break;
    default:
        break;
    }
}

void CChatOptionDlg::Preset(const std::string& argument) {
    // The personal option is no choice in a conference.
    if (CurrentMode() == Mode::State && owner_.GetChatKind() == 2 && (argument == "P" || argument == "p")) {
        return;
    }
    // The class name is needed: this class's own Preset hides the base version with two
    // parameters.
    COptionDlg::Preset(argument, true);
}

chat_request::CommandFields CChatOptionDlg::Fields() const {
    // BuildCommand reads mode 1 as echo on, but the first option here is number 0, so the value is
    // turned round: option 0 gives mode 1 and "E|", another gives mode 0 and "NE|".
    switch (CurrentMode()) {
    case Mode::Echo:
        return {{}, {}, true, Choice() == 0 ? 1 : 0};
    default:
        // State and whisper pass the option number on unchanged: 1 means "T|K|" with the keyword
        // for the state and "O|R|" for a whisper.
        return {Text(), {}, true, Choice()};
    }
}

void CChatOptionDlg::Confirmed() {
    // State gives 8, echo 6 and the remaining mode, whisper, 5. These must match the cases of
    // BuildCommand.
    const int choice = CurrentMode() == Mode::State ? 8 : CurrentMode() == Mode::Echo ? 6 : 5;
    menu_.Confirm(choice, *this);
}

void CChatOptionDlg::Cancelled() {
    menu_.Cancel();
}

// --- allow dialog 2165 ---

CChatAllowDlg::CChatAllowDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : CPermitDlg(&owner, {kTemplate, 2181, 2182, 2183, 2184, 2180, 2185}, kChatModuleName), menu_(menu) {
    for (int i = 0; i < 4; ++i) {
        new CKeyButton(*this, kTemplate, *Radio(i));
    }
    new CKeyEdit(*this, kTemplate, false, *Edit());
}

void CChatAllowDlg::SetMenuMode(int mode) {
    // Any command other than the refusal opens the invitation mode; Run passes only these two.
    SetMode(mode == kRefusal ? Mode::Refusal : Mode::Invitation);
}

chat_request::CommandFields CChatAllowDlg::Fields() const {
    if (CurrentMode() == Mode::Invitation) {
        // "ME|Y|" allows (the first way), "ME|N|" refuses.
        return {{}, {}, Action() == 1, Direction() == 0 ? 1 : 0};
    }
    // The direction is not turned round here: 0 sends "EX|" with the ID and 1 sends "EX|R|".
    return {Text(), {}, Action() == 1, Direction()};
}

void CChatAllowDlg::Confirmed() {
    // The mode is read at the moment of confirming, so the choice fits the fields that Fields
    // returns for the same mode.
    menu_.Confirm(CurrentMode() == Mode::Refusal ? 3 : 4, *this);
}

void CChatAllowDlg::Cancelled() {
    menu_.Cancel();
}

// --- save dialog 2166 ---

CChatSaveDlg::CChatSaveDlg(CChatCtrl& owner, CChatCommandMenu& menu)
    : CSaveChatDlg(&owner, {kTemplate, 2186, 2187, 2188, 2189, kSaveWhole, nullptr}, kChatModuleName,
                   [&owner] { return owner.Session().GetDownDir(); }),
      menu_(menu) {
    // The callback passed to the base class holds the control by reference and asks for the
    // download folder only when it is called, so the control must outlive this dialog.
    new CKeyButton(*this, kTemplate, *Whole());
    new CKeyButton(*this, kTemplate, *CurrentPage());
    new CKeyEdit(*this, kTemplate, false, *Edit());
}

void CChatSaveDlg::Confirmed() {
    // BuildCommand has no case for 11 and yields no request. Confirming still takes the common
    // path, so the control learns of it like any other command.
    menu_.Confirm(11, *this);
}

void CChatSaveDlg::Cancelled() {
    menu_.Cancel();
}
