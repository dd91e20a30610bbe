// notice_dialogs.cpp: the notice board, the short notice and the input box, in dialog units of the
// 9-point "굴림".
#include "controls/reriv/waitroom/notice_dialogs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace reriv {

namespace {

// Implements three modeless dialogs that belong to the lobby window. Each constructor lays out its
// controls in dialog units, connects the buttons, attaches the key helpers, centres the dialog and
// sets the focus. The buttons and the close box never close a dialog here: they post a WM_COMMAND
// to owner_, and the lobby decides what happens next. Texts are CP949 outside and are converted at
// each setter and getter. The input box also keeps the typed text in typed_, set before its
// command is posted.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

QFont DialogFont() {
    return listwnd::DialogFont(false, 9);
}

} // namespace

// The lobby is the Qt parent, so a board that still exists when the lobby goes is deleted with it.
CRerivNoticeBoardDlg::CRerivNoticeBoardDlg(CWaitRoomWnd& owner) : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, DialogFont(), reriv_text::kNoticeBoardCaption, 280, 170);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::number(kTextId));
    text_->setReadOnly(true);
    text_->setGeometry(du.Rect(7, 7, 266, 136));
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOkSpaced, 115, 150, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyEdit(*this, 3, *text_);
    new CKeyButton(*this, 3, *ok);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    // The focus starts on the button, not on the text area, which takes no typing.
    ok->setFocus();
}

// Adds text exactly as given, with no line break of its own: "a" and then "b" read "ab", so a
// caller who wants separate lines must include the break.
void CRerivNoticeBoardDlg::AppendText(const std::string& text) {
    QTextCursor cursor = text_->textCursor();
    // Moving the cursor to the end also drops any selection the member has made; otherwise
    // insertText would replace the selected text. Read-only mode stops typing but not edits
    // through a cursor.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(platform::FromCp949(text));
    // The edits were made through a copy of the cursor, so it has to be set back before
    // ensureCursorVisible can scroll to the new end.
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
}

std::string CRerivNoticeBoardDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

// The command is posted, not carried out here, because the lobby destroys the board in answer to
// it and the button's click signal is still running at this point.
void CRerivNoticeBoardDlg::OnOK() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseNoticeBoard);
}

// The event is ignored so that Qt leaves the window open; the close box then takes the same way
// out as the button.
void CRerivNoticeBoardDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnOK();
}

CRerivNoticeDlg::CRerivNoticeDlg(CWaitRoomWnd& owner) : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kNoticeBoardCaption, 260, 52);
    text_ = listwnd::AddStatic(this, du, kTextId, "", 7, 9, 246, 16);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOkSpaced, 105, 32, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // Kind 3: every key on the text takes its default handling.
    new chatcommon::CKeyStatic(*text_, 3, [this] { OnOK(); });
    new CKeyButton(*this, 5, *ok);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    ok->setFocus();
}

// Replaces the line shown before, unlike the notice board, which collects its texts.
void CRerivNoticeDlg::SetText(const std::string& text) {
    text_->setText(platform::FromCp949(text));
}

std::string CRerivNoticeDlg::Text() const {
    return platform::ToCp949(text_->text());
}

void CRerivNoticeDlg::OnOK() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseShortNotice);
}

// As on the notice board, the close box counts as OK and the window stays until the lobby acts on
// the command.
void CRerivNoticeDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnOK();
}

CRerivInputDlg::CRerivInputDlg(CWaitRoomWnd& owner) : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kInputCaption, 240, 74);
    prompt_ = listwnd::AddStatic(this, du, kPromptId, "", 7, 7, 226, 20);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    edit_ = listwnd::AddEdit(this, du, kEditId, 7, 32, 226, 13);
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOk, 66, 53, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancel, 124, 53, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyEdit(*this, 6, *edit_);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    // The member can type at once, as the edit and not a button has the focus.
    edit_->setFocus();
}

void CRerivInputDlg::SetPrompt(const std::string& text) {
    prompt_->setText(platform::FromCp949(text));
}

std::string CRerivInputDlg::Prompt() const {
    return platform::ToCp949(prompt_->text());
}

// InputOk is posted only with a non-empty text, so the lobby can rely on Text() holding something
// when the command arrives. Blanks alone count as text.
void CRerivInputDlg::OnOK() {
    // The text is stored before the test, so an empty try also clears what an earlier OK had
    // stored.
    typed_ = platform::ToCp949(edit_->text());
    if (typed_.empty()) {
        platform::MessageBox(this, reriv_text::kEnterData, "", platform::MB_ICONEXCLAMATION);
        // The box stays open after the message and the member can try again.
        return;
    }
    owner_.PostMessage(WM_COMMAND, LobbyCommand::InputOk);
}

// Leaves typed_ as it was, so Text() says nothing about a cancelled input.
void CRerivInputDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::InputCancel);
}

// Here the close box counts as Cancel, not as OK as in the two notices; reject() also leads to
// OnCancel, so each way out without a text posts the same command.
void CRerivInputDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

} // namespace reriv
