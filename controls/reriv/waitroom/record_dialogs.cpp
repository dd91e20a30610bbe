// record_dialogs.cpp: the browse and record list dialogs, in dialog units of 9-point "굴림체".
#include "controls/reriv/waitroom/record_dialogs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/game_dialog_checks.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace reriv {

namespace {

// Lets the user pick which game records to see and shows the host's list of them page by page.
// Neither dialog closes itself or fetches a record: each stores what was chosen and posts a
// command to the lobby window, which acts on it. In the list dialog the pages already received are
// kept in pages_, so stepping back needs no request, while stepping past them asks the host, whose
// answer arrives through AddRows. A record chosen in the list goes to the lobby through its
// hand-over text, set before the command is posted.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kRecordCommand = 1802;

QFont DialogFont() {
    return listwnd::DialogFont(true, 9);
}

void Warn(QWidget* dialog, const char* message) {
    platform::MessageBox(dialog, message, reriv_text::kGuide, platform::MB_ICONEXCLAMATION);
}

} // namespace

CRecordBrowseDlg::CRecordBrowseDlg(CWaitRoomWnd& owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kBrowseCaption, 180, 96);
    radios_[0] = listwnd::AddRadio(this, du, 2033, reriv_text::kAllRecords, 10, 10, 100, 10);
    radios_[1] = listwnd::AddRadio(this, du, 2031, reriv_text::kMemberRecords, 10, 28, 80, 10);
    radios_[2] = listwnd::AddRadio(this, du, 2032, reriv_text::kNumberRecords, 10, 46, 80, 10);
    idEdit_ = listwnd::AddEdit(this, du, 2034, 100, 26, 70, 12);
    // The length limits hold for typing only up to a point: an empty field is still possible, and
    // the digit pattern accepts it too, so OnOK checks for that.
    idEdit_->setMaxLength(8);
    numberEdit_ = listwnd::AddEdit(this, du, 2035, 100, 44, 70, 12);
    numberEdit_->setMaxLength(5);
    numberEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), numberEdit_));
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOk, 32, 72, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancel, 98, 72, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    for (int i = 0; i < 3; ++i) {
        // SetChoice alone keeps the three radios exclusive. Without Qt's own grouping a click on
        // the chosen radio unchecks it, and the SetChoice call that follows checks it again.
        radios_[i]->setAutoExclusive(false);
        connect(radios_[i], &QRadioButton::clicked, this, [this, i] { SetChoice(i); });
        new CKeyButton(*this, kKeyKind, *radios_[i]);
    }
    new CKeyEdit(*this, kKeyKind, *idEdit_);
    new CKeyEdit(*this, kKeyKind, *numberEdit_);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    // Comes last because it touches all three radios and both edits, which must exist by then.
    SetChoice(0);
}

// Only the edit that belongs to the choice is enabled, and it takes the focus. Choice 0 has no
// edit and leaves the focus where it is, so a caller who wants it elsewhere moves it.
void CRecordBrowseDlg::SetChoice(int choice) {
    choice_ = choice;
    for (int i = 0; i < 3; ++i) {
        radios_[i]->setChecked(i == choice);
    }
    idEdit_->setEnabled(choice == 1);
    numberEdit_->setEnabled(choice == 2);
    if (choice == 1) {
        idEdit_->setFocus();
    } else if (choice == 2) {
        numberEdit_->setFocus();
    }
}

// Both texts are stored whatever the choice, so a reader has to go by Choice to know which one
// counts. A failed check returns before the command is posted, and the dialog stays open for a
// correction.
void CRecordBrowseDlg::OnOK() {
    id_ = platform::ToCp949(idEdit_->text());
    number_ = platform::ToCp949(numberEdit_->text());
    if (choice_ == 1 && id_.empty()) {
        Warn(this, reriv_text::kEnterRecordId);
        return;
    }
    if (choice_ == 2 && number_.empty()) {
        Warn(this, reriv_text::kEnterRecordNumber);
        return;
    }
    // The ID goes into a '|' request.
    if (choice_ == 1 && !IsSafeRequestField(id_)) {
        platform::MessageBox(this, reriv_text::kBadCharacters, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    owner_.PostMessage(WM_COMMAND, LobbyCommand::RecordRequest);
}

void CRecordBrowseDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseRecordBrowse);
}

// Tab moves the choice along with the focus, in a ring: all records, the ID edit, the number edit
// and back. With the focus anywhere else it does nothing.
void CRecordBrowseDlg::OnTabKey() {
    QWidget* focus = focusWidget();
    if (focus == radios_[0]) {
        SetChoice(1);
    } else if (focus == idEdit_) {
        SetChoice(2);
    } else if (focus == numberEdit_) {
        SetChoice(0);
        // SetChoice(0) sets no focus, and it has just disabled the edit that had it, so the ring
        // is closed by hand.
        radios_[0]->setFocus();
    }
}

// Going on after a match does no harm: for choices 1 and 2 the focus has moved to an edit by then,
// and no later radio matches.
void CRecordBrowseDlg::OnSpaceKey() {
    for (int i = 0; i < 3; ++i) {
        if (focusWidget() == radios_[i]) {
            SetChoice(i);
        }
    }
}

// The close is refused and turned into Cancel, so that the lobby decides when the dialog goes
// away.
void CRecordBrowseDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

CRecordListBox::CRecordListBox(CWaitRoomWnd& owner, QWidget* parent, bool popupAllowed)
    : QListWidget(parent), owner_(owner), popupAllowed_(popupAllowed) {
    setObjectName("2038");
}

bool CRecordListBox::InputBoxFirst() {
    CRerivInputDlg* input = owner_.InputBox();
    if (!input) {
        return false;
    }
    input->raise();
    input->Edit()->setFocus();
    return true;
}

// Works on the current row and quietly does nothing without one, when no record can be read from
// its text, or when the record holds characters unfit for a '|' request.
void CRecordListBox::OpenSelected() {
    if (currentRow() < 0) {
        return;
    }
    const std::optional<std::string> record = RecordOfRow(platform::ToCp949(currentItem()->text()));
    if (!record || !IsSafeRequestField(*record)) {
        return;
    }
    // The posted command carries no record, so the hand-over must be in place before it.
    owner_.SetHandOver(*record);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::RecordRequest);
}

void CRecordListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (!InputBoxFirst()) {
        OpenSelected();
    }
}

void CRecordListBox::contextMenuEvent(QContextMenuEvent* event) {
    // InputBoxFirst stands first because it also acts: an open input box comes forward even where
    // the list has no row or no menu.
    if (InputBoxFirst() || currentRow() < 0 || !popupAllowed_) {
        return;
    }
    QMenu menu(this);
    menu.setTitle("Kibo Menu");
    menu.addAction(platform::FromCp949(reriv_text::kRecordMenuItem))->setData(kRecordCommand);
    const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    if (chosen && chosen->data().toInt() == kRecordCommand) {
        OpenSelected();
    }
}

CRecentResultsDlg::CRecentResultsDlg(CWaitRoomWnd& owner) : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kResultsCaption, 300, 220);
    list_ = new CRecordListBox(owner, this, true);
    list_->setGeometry(du.Rect(7, 7, 286, 184));
    next_ = listwnd::AddButton(this, du, 2039, reriv_text::kNextPage, 60, 198, 50, 14);
    previous_ = listwnd::AddButton(this, du, 2040, reriv_text::kPreviousPage, 125, 198, 50, 14);
    cancel_ = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancel, 190, 198, 50, 14);
    // Both stay off until AddRows has brought rows and UpdateButtons has asked pages_ which way
    // the user can go.
    next_->setEnabled(false);
    previous_->setEnabled(false);
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, 59, *cancel_);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    cancel_->setFocus();
}

// Appends to what the list shows, which is why OnNext empties it before asking for more. Cancel
// comes back here after OnNext has switched it off for the wait.
void CRecentResultsDlg::AddRows(const std::string& text, bool last) {
    cancel_->setEnabled(true);
    for (const std::string& row : pages_.ReceivePage(text, last)) {
        list_->addItem(platform::FromCp949(row));
    }
    UpdateButtons();
}

void CRecentResultsDlg::SetCaption(const std::string& caption) {
    setWindowTitle(platform::FromCp949(caption));
}

void CRecentResultsDlg::EnableCancel(bool enable) {
    cancel_->setEnabled(enable);
}

void CRecentResultsDlg::UpdateButtons() {
    next_->setEnabled(pages_.NextEnabled());
    previous_->setEnabled(pages_.PreviousEnabled());
}

void CRecentResultsDlg::ShowPage() {
    list_->clear();
    for (const std::string& row : pages_.PageLines()) {
        list_->addItem(platform::FromCp949(row));
    }
}

// Shows the next page from pages_ if it is there already; if not, the list stays empty until the
// host's answer reaches AddRows.
void CRecentResultsDlg::OnNext() {
    list_->clear();
    if (pages_.StepNext()) {
        ShowPage();
    } else {
        owner_.ShowWaitNotice();
        // The lobby's stop request tells which kind of list is open: "L|S|" is continued with
        // "L|N|", and a list with another stop request with "ID|N|".
        owner_.SendRequest(1, owner_.StopRequest() == "L|S|" ? "L|N|" : "ID|N|");
        cancel_->setEnabled(false);
    }
    UpdateButtons();
}

// The check is repeated here because the method is public and can be called without the button.
// Earlier pages come from pages_, so nothing is sent.
void CRecentResultsDlg::OnPrevious() {
    if (!pages_.PreviousEnabled()) {
        return;
    }
    list_->clear();
    pages_.StepPrevious();
    UpdateButtons();
    ShowPage();
}

void CRecentResultsDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CancelRecordList);
}

void CRecentResultsDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

} // namespace reriv
