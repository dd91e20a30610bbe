// input_dlgs.cpp: the input box and the vote dialog.
#include "controls/chat/dialogs/input_dlgs.h"

#include "controls/chat/dialogs/dialog_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace chat_dlg_text;

// 2408.

CChatInputBoxDlg::CChatInputBoxDlg(CChatCtrl& owner, bool keyword)
    : CChatDialog(owner, kTemplate, kInputCaption, 236, 115), keyword_(keyword) {
    // The prompt label starts empty until SetPrompt fills it. The keyword flag limits the entry to
    // four characters and is also passed on to the key handler.
    listwnd::AddGroup(this, Units(), "", 7, 4, 222, 84);
    prompt_ = listwnd::AddStatic(this, Units(), 2413, "", 16, 18, 204, 18);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    edit_ = listwnd::AddEdit(this, Units(), 2414, 25, 50, 185, 13);
    RefuseRecordBytes(*edit_);
    if (keyword_) {
        edit_->setMaxLength(4);
    }
    // Letters become capitals as they are typed.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the caret to the end, so it is put back. Typing c between A and B
            // gives "AcB" with the caret at 2; the text becomes "ACB" and the caret returns to 2
            // instead of staying at 3.
            const int caret = edit_->cursorPosition();
            edit_->setText(upper);
            edit_->setCursorPosition(caret);
        }
    });
    new CKeyEdit(*this, kTemplate, keyword_, *edit_);
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOk, 60, 95, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, Units(), 2, kCancel, 126, 95, 50, 14);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    Centre();
    edit_->setFocus();
}

void CChatInputBoxDlg::SetPrompt(const std::string& text) {
    prompt_->setText(platform::FromCp949(text));
}

// Converts back from the label; no separate copy of the text is used.
std::string CChatInputBoxDlg::Prompt() const {
    return platform::ToCp949(prompt_->text());
}

// Stores the text before sending, so that it is ready for whoever handles the command. An empty
// entry warns and leaves the dialog open.
void CChatInputBoxDlg::OnOK() {
    entered_ = EditText(*edit_);
    if (entered_.empty()) {
        Warn(kNoData);
        return;
    }
    SendCommand(kOkCommand);
}

void CChatInputBoxDlg::OnCancel() {
    SendCommand(kCancelCommand);
}

// 2416.

CChatVoteDlg::CChatVoteDlg(CChatCtrl& owner) : CChatDialog(owner, kTemplate, kVoteCaption, 235, 151) {
    // CustomizeWindowHint drops the default title bar buttons, so there is a title but no close
    // box. No Cancel button is added below either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    listwnd::AddStatic(this, Units(), 0, kQuestionLabel, 7, 9, 28, 8);
    question_ = listwnd::AddEdit(this, Units(), 2417, 38, 7, 190, 13);
    question_->setReadOnly(true);
    listwnd::AddStatic(this, Units(), 0, kChoicesLabel, 7, 26, 28, 8);
    choices_ = new QPlainTextEdit(this);
    choices_->setObjectName(QStringLiteral("2418"));
    choices_->setReadOnly(true);
    choices_->setGeometry(Units().Rect(38, 24, 190, 88));
    listwnd::AddStatic(this, Units(), 0, kAnswerLabel, 38, 121, 50, 8);
    answerEdit_ = listwnd::AddEdit(this, Units(), 2419, 90, 119, 40, 13);
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOk, 170, 118, 50, 14);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // The read-only fields are included because they can still take the focus. The list type is
    // spelled out since the pointers have different types and could not be deduced.
    for (QWidget* field : std::initializer_list<QWidget*>{question_, choices_, answerEdit_}) {
        new CKeyEdit(*this, kTemplate, false, *field);
    }
    Centre();
    answerEdit_->setFocus();
}

// Must run before OK, which checks the answer against the vote_ parsed here. A second call
// replaces the question and choices but leaves a typed answer alone.
void CChatVoteDlg::Fill(const std::string& text) {
    vote_ = chat_notice::ParseVoteText(text);
    question_->setText(platform::FromCp949(vote_.question));
    choices_->setPlainText(platform::FromCp949(vote_.choices));
}

// Only an answer that passes the check is sent; the other results warn and keep the dialog open
// with the text in place. After a warning answer_ holds the refused text, so it counts only once
// kOkCommand has been sent.
void CChatVoteDlg::OnOK() {
    answer_ = EditText(*answerEdit_);
    // There is no default case: a new VoteAnswer value would do nothing, neither warn nor send,
    // until it gets a case here.
    switch (chat_notice::CheckVoteAnswer(vote_, answer_)) {
    case chat_notice::VoteAnswer::Empty:
        Warn(kNoData);
        return;
    case chat_notice::VoteAnswer::NotDigits:
        Warn(kDigitsOnly);
        return;
    case chat_notice::VoteAnswer::OutOfRange:
        Warn(kOutOfRange);
        return;
    case chat_notice::VoteAnswer::Ok:
        SendCommand(kOkCommand);
        return;
    }
}
