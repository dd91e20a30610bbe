// game_request_dlgs.cpp: the request form and the two request notices, in dialog units of
// 9-point "굴림체".
#include "controls/reriv/waitroom/game_request_dlgs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/game_dialog_checks.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "controls/reriv/waitroom/up_down.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <cstdio>

namespace reriv {

namespace {

// Runs the request form and the two request notices, which hand their results to the lobby and
// leave their own closing to it. The form gathers its widgets into a GameRequestFields, has it
// checked, stores it in the lobby and posts a command; the notices keep an answer text and post
// likewise. Close events are ignored and handled as a cancel. In the form, time_ follows the time
// edit and decides whether the byo-yomi can be edited.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

QFont DialogFont() {
    return listwnd::DialogFont(true, 9);
}

// The pattern also accepts an empty text, so emptiness is left to the check on OK. The validator
// is a child of the edit and goes with it.
QLineEdit* AddNumberEdit(QWidget* dialog, const DialogUnits& du, int id, int digits, int x, int y, int w) {
    QLineEdit* edit = listwnd::AddEdit(dialog, du, id, x, y, w, 12);
    edit->setMaxLength(digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

// The spin starts at its low bound. The form gives its edits the same starting values, 0, 10 and
// 2, so texts and spins agree at first.
CUpDown* AddUpDown(QWidget* dialog, const DialogUnits& du, int id, int low, int high, int x, int y) {
    auto* spin = new CUpDown(dialog, id);
    spin->setGeometry(du.Rect(x, y, 10, 12));
    spin->SetRange(low, high);
    spin->SetPos(low);
    return spin;
}

std::string Cp949(const QString& text) {
    return platform::ToCp949(text);
}

void Warn(QWidget* dialog, const char* message) {
    platform::MessageBox(dialog, message, reriv_text::kGuide, platform::MB_ICONEXCLAMATION);
}

} // namespace

// Builds the widgets, connects them and fills the opponents, and applies the starting state last,
// since those calls use nearly all the widgets made before.
CGameRequestDlg::CGameRequestDlg(CWaitRoomWnd& owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, DialogFont(), reriv_text::kGameRequestCaption, 200, 150);
    listwnd::AddStatic(this, du, -1, reriv_text::kOpponent, 7, 9, 40, 10);
    opponents_ = new QComboBox(this);
    opponents_->setObjectName("2037");
    opponents_->setGeometry(du.Rect(50, 7, 143, 12));
    listwnd::AddStatic(this, du, -1, reriv_text::kTimeLimitLabel, 7, 27, 60, 10);
    timeEdit_ = AddNumberEdit(this, du, 2020, 3, 70, 25, 30);
    timeSpin_ = AddUpDown(this, du, 2021, 0, 180, 100, 25);
    listwnd::AddStatic(this, du, -1, reriv_text::kByoyomiLabel, 115, 27, 42, 10);
    byoyomiEdit_ = AddNumberEdit(this, du, 2022, 2, 158, 25, 24);
    byoyomiSpin_ = AddUpDown(this, du, 2023, 10, 60, 182, 25);
    kinds_[0] = listwnd::AddRadio(this, du, 2024, reriv_text::kEvenGame, 7, 45, 100, 10);
    kinds_[1] = listwnd::AddRadio(this, du, 2025, reriv_text::kNoKomi, 7, 58, 100, 10);
    kinds_[2] = listwnd::AddRadio(this, du, 2026, reriv_text::kHandicapGame, 7, 71, 70, 10);
    handicapEdit_ = AddNumberEdit(this, du, 2027, 1, 80, 70, 20);
    handicapSpin_ = AddUpDown(this, du, 2028, 2, 9, 100, 70);
    choiceGroup_ = listwnd::AddGroup(this, du, reriv_text::kStoneChoice, 115, 42, 78, 42);
    choiceGroup_->setObjectName("2036");
    choices_[0] = listwnd::AddRadio(this, du, 2029, reriv_text::kEvenStones, 122, 55, 60, 10);
    choices_[1] = listwnd::AddRadio(this, du, 2030, reriv_text::kOddStones, 122, 68, 60, 10);
    // The radio buttons are checked by the dialog's own state, not as one automatic group.
    for (QRadioButton* radio : {kinds_[0], kinds_[1], kinds_[2], choices_[0], choices_[1]}) {
        radio->setAutoExclusive(false);
    }
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOk, 44, 128, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancel, 106, 128, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    for (int i = 0; i < 3; ++i) {
        connect(kinds_[i], &QRadioButton::clicked, this, [this, i] { SetKind(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(choices_[i], &QRadioButton::clicked, this, [this, i] { SetChoice(i); });
    }
    // The three spins share one handler, which ignores the value passed and reads the positions
    // itself.
    for (CUpDown* spin : {timeSpin_, byoyomiSpin_, handicapSpin_}) {
        spin->OnChanged([this](int) { OnSpinChanged(); });
    }
    for (QLineEdit* edit : {timeEdit_, byoyomiEdit_, handicapEdit_}) {
        new CKeyEdit(*this, kKeyKind, *edit);
    }
    for (QRadioButton* radio : {kinds_[0], kinds_[1], kinds_[2], choices_[0], choices_[1]}) {
        new CKeyButton(*this, kKeyKind, *radio);
    }
    // Without a member table the list stays empty, and OK can then get no further than the
    // opponent check.
    if (CRoomMemberTable* table = owner_.MemberTable()) {
        for (int i = 0; i < table->Count(); ++i) {
            std::string id;
            std::string nickname;
            table->GetIdAndNickname(i, id, nickname);
            char entry[64];
            // The nickname is padded or cut to 10 bytes, then come four blanks and the id: "abc"
            // and "xy" give abc, eleven blanks and xy. PresetOpponent and OnOK find the id by
            // these blanks, so it must stay last. The buffer leaves 49 bytes for the id.
            std::snprintf(entry, sizeof entry, "%-10.10s    %s", nickname.c_str(), id.c_str());
            // The combo box keeps its entries in upper case.
            opponents_->addItem(platform::FromCp949(entry).toUpper());
        }
    }
    // Qt selects the first entry added to an empty combo box; clearing that makes the user choose
    // an opponent.
    opponents_->setCurrentIndex(-1);
    timeEdit_->setText("0");
    byoyomiEdit_->setText("10");
    handicapEdit_->setText("2");
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    // time_ is still "0" here, so the byo-yomi edit starts disabled.
    ApplyByoyomiState();
    SetKind(kind_);
    SetChoice(choice_);
}

// The leading blanks tie the match to the start of the id column, so an id is not found in the
// middle of another. The wanted text is upper-cased because the entries are.
void CGameRequestDlg::PresetOpponent(const std::string& id) {
    const QString wanted = platform::FromCp949("  " + id).toUpper();
    for (int i = 0; i < opponents_->count(); ++i) {
        if (opponents_->itemText(i).contains(wanted)) {
            opponents_->setCurrentIndex(i);
            timeEdit_->setFocus();
            return;
        }
    }
    opponents_->setFocus();
}

// Goes by time_, not by the edit's text, so time_ must be updated before the call. "30" enables
// the byo-yomi; "0" and an empty text disable it.
void CGameRequestDlg::ApplyByoyomiState() {
    byoyomiEdit_->setEnabled(!time_.empty() && time_.front() != '0');
}

// Unchecks the other buttons itself because automatic exclusion is off. Kind 0 opens the stone
// choice, kind 2 the handicap, and kind 1 neither. setChecked does not emit clicked, so this does
// not call itself again.
void CGameRequestDlg::SetKind(int kind) {
    kind_ = kind;
    for (int i = 0; i < 3; ++i) {
        kinds_[i]->setChecked(i == kind);
    }
    const bool even = kind == 0;
    choices_[0]->setEnabled(even);
    choices_[1]->setEnabled(even);
    choiceGroup_->setEnabled(even);
    handicapEdit_->setEnabled(kind == 2);
    if (kind == 2) {
        handicapEdit_->setFocus();
    }
}

// The choice is kept while its group is disabled, and OnOK passes it on for every game kind.
void CGameRequestDlg::SetChoice(int choice) {
    choice_ = choice;
    choices_[0]->setChecked(choice == 0);
    choices_[1]->setChecked(choice == 1);
}

// A change of one spin rewrites all three edits from the spin positions. time_ is set here as well
// because setText produces no key for OnKeyFilter to follow.
void CGameRequestDlg::OnSpinChanged() {
    time_ = std::to_string(timeSpin_->Pos());
    timeEdit_->setText(QString::fromStdString(time_));
    byoyomiEdit_->setText(QString::number(byoyomiSpin_->Pos()));
    handicapEdit_->setText(QString::number(handicapSpin_->Pos()));
    ApplyByoyomiState();
}

// Follows the typing in time_ key by key so the byo-yomi edit reacts at once. From "0", the keys 4
// and 5 give "4" and "45", and Backspace gives "4" again.
void CGameRequestDlg::OnKeyFilter(int key) {
    if (focusWidget() != timeEdit_) {
        return;
    }
    if (key == Qt::Key_Backspace) {
        if (!time_.empty()) {
            time_.pop_back();
        }
    } else if (key == Qt::Key_Delete || key == Qt::Key_Clear) {
        // What Delete removes depends on the cursor and selection, so the text is read from the
        // edit.
        time_ = Cp949(timeEdit_->text());
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const char digit = static_cast<char>('0' + (key - Qt::Key_0));
        // A leading 0 means unlimited, so the next digit replaces it instead of following it.
        if (!time_.empty() && time_.front() == '0') {
            time_ = std::string(1, digit);
        } else {
            time_ += digit;
        }
    }
    ApplyByoyomiState();
}

// Moves from the time to the byo-yomi, the first game kind, the first stone choice and back to the
// time. An unlimited or empty time skips the disabled byo-yomi. With the focus elsewhere nothing
// moves.
void CGameRequestDlg::OnTabKey() {
    QWidget* focus = focusWidget();
    if (focus == timeEdit_) {
        if (!time_.empty() && time_.front() != '0') {
            byoyomiEdit_->setFocus();
        } else if (!byoyomiEdit_->isEnabled()) {
            kinds_[0]->setFocus();
        }
    } else if (focus == byoyomiEdit_) {
        kinds_[0]->setFocus();
    } else if (focus == kinds_[0]) {
        choices_[0]->setFocus();
    } else if (focus == choices_[0]) {
        timeEdit_->setFocus();
    }
}

// Goes through SetKind so that kind_, the check marks and the enabled fields change together.
void CGameRequestDlg::OnSpaceKey() {
    QWidget* focus = focusWidget();
    for (int i = 0; i < 3; ++i) {
        if (focus == kinds_[i]) {
            SetKind(i);
        }
    }
}

// Reads the edits themselves, so the check sees the text on display and not time_. A failed check
// warns and leaves the form open with its input.
void CGameRequestDlg::OnOK() {
    GameRequestFields fields;
    fields.timeLimit = Cp949(timeEdit_->text());
    fields.byoyomi = Cp949(byoyomiEdit_->text());
    fields.handicap = Cp949(handicapEdit_->text());
    fields.gameKind = kind_;
    fields.stoneChoice = choice_;
    if (opponents_->currentIndex() >= 0) {
        const std::string entry = Cp949(opponents_->currentText());
        // The id is what follows the last blank, in the upper case of the entry: "ABC" and eleven
        // blanks before "XY" give "XY".
        fields.opponent = entry.substr(entry.rfind(' ') + 1);
    }
    if (const char* message = CheckGameRequest(fields)) {
        Warn(this, message);
        return;
    }
    // Comes after the check, which may have set the byo-yomi to "0", and before the post, so the
    // command's handler finds the fields in place.
    owner_.SetGameRequest(fields);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::GameRequest);
}

void CGameRequestDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseGameRequest);
}

// Ignoring the event keeps the form alive until the lobby handles the posted command.
void CGameRequestDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

CGameRequestReceivedDlg::CGameRequestReceivedDlg(CWaitRoomWnd& owner)
    : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kReceivedCaption, 220, 84);
    text_ = listwnd::AddStatic(this, du, kTextId, "", 7, 7, 206, 42);
    text_->setWordWrap(true);
    choice_ = listwnd::AddButton(this, du, kChoiceId, reriv_text::kStoneToggle, 7, 60, 66, 15);
    ok_ = listwnd::AddButton(this, du, kOkId, reriv_text::kAcceptGame, 86, 60, 60, 15);
    cancel_ = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancelGame, 153, 60, 60, 15);
    // Pressed is odd, the start state.
    choice_->setCheckable(true);
    choice_->setChecked(true);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    for (QPushButton* button : {choice_, ok_, cancel_}) {
        new CKeyButton(*this, 61, *button);
    }
    setModal(false);
    chatcommon::CenterOnOwner(*this);
}

// Must run before the user answers, because OnOK reads the button's enabled state to choose the
// kind of answer. The mark is searched in the CP949 bytes, before the conversion for display.
void CGameRequestReceivedDlg::SetText(const std::string& text) {
    choice_->setEnabled(text.find(reriv_text::kEvenGameMark) != std::string::npos);
    text_->setText(platform::FromCp949(text));
}

// With no stone choice on offer the answer is "/y"; otherwise a pressed button gives "/1" and a
// released one "/2". Only accepting marks the member as playing.
void CGameRequestReceivedDlg::OnOK() {
    if (!choice_->isEnabled()) {
        answer_ = "/y";
    } else {
        answer_ = choice_->isChecked() ? "/1" : "/2";
    }
    owner_.SetPlaying(true);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::AnswerGameRequest);
}

// Posts the same command as accepting, so only answer_ tells the two apart.
void CGameRequestReceivedDlg::OnCancel() {
    answer_ = "/z";
    owner_.PostMessage(WM_COMMAND, LobbyCommand::AnswerGameRequest);
}

void CGameRequestReceivedDlg::OnTabKey() {
    QWidget* focus = focusWidget();
    if (focus == choice_) {
        ok_->setFocus();
    } else if (focus == ok_) {
        cancel_->setFocus();
    } else {
        choice_->setFocus();
    }
}

// Closing the window counts as a refusal. reject() is empty in this class, so the answer has to
// come from here.
void CGameRequestReceivedDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

// Creating the notice already marks the member as playing, so it should be created only for a
// request that is really pending. OnCancel takes the mark back.
CGameRequestResultDlg::CGameRequestResultDlg(CWaitRoomWnd& owner)
    : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kResultCaption, 200, 72);
    text_ = listwnd::AddStatic(this, du, kTextId, "", 7, 7, 186, 36);
    text_->setWordWrap(true);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancelGame, 70, 50, 60, 15);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, 62, *cancel);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
    owner_.SetPlaying(true);
}

void CGameRequestResultDlg::SetText(const std::string& text) {
    text_->setText(platform::FromCp949(text));
}

// The playing mark is cleared at once, without waiting for the lobby to handle the command.
void CGameRequestResultDlg::OnCancel() {
    answer_ = "/z";
    owner_.SetPlaying(false);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CancelOwnRequest);
}

void CGameRequestResultDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

} // namespace reriv
