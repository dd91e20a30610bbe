// command_dlgs.cpp: the shared command, settings and help dialogs of the two chat modules.
#include "chatcommon/command_dlgs.h"

#include "chatcommon/dialog_texts.h"
#include "chatcommon/text_fields.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

namespace chatcommon {
namespace {

using namespace chatcommon_dlg;

// Runs the shared chat dialogs on one base class: a constructor lays out its widgets in dialog
// units, and OK calls the derived Check and goes on to Confirmed only if that passes. Where a
// dialog has fields, Check first copies them into members, which the getters then give out. Cancel
// and the close box end in Cancelled, and nothing here hides or deletes the dialog. The option and
// permission dialogs need SetMode before use, since their constructors leave the option texts
// empty. Edits hold Unicode, while limits, checks and results are in CP949 bytes.
class CByteLimit : public QValidator {
public:
    CByteLimit(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
    // Invalid, unlike Intermediate, makes the edit refuse the keystroke at once. The size is
    // counted after conversion: a limit of 4 takes four ASCII letters or two Hangul syllables.
    State validate(QString& input, int&) const override {
        return platform::ToCp949(input).size() <= static_cast<std::size_t>(bytes_) ? Acceptable : Invalid;
    }

private:
    int bytes_;
};

QString Q(const char* text) {
    return platform::FromCp949(text);
}

void SetText(QAbstractButton* button, const char* text) {
    button->setText(Q(text));
}

} // namespace

void LimitEditBytes(QLineEdit& edit, int bytes) {
    // setValidator does not free the validator it replaces. Without the delete, each SetMode call
    // that sets a limit would leave one more child object on the edit.
    delete edit.validator();
    edit.setValidator(new CByteLimit(bytes, &edit));
}

std::string EditText(const QLineEdit& edit) {
    return platform::ToCp949(edit.text());
}

CCommandDlgBase::CCommandDlgBase(QWidget* parent, int templateId, const char* caption, int width, int height,
                                 const char* warnCaption)
    : QDialog(parent, Qt::Dialog), du_(listwnd::DialogFont(true, 9)), warnCaption_(warnCaption) {
    setObjectName(QString::number(templateId));
    // The units returned here replace the initial ones. Derived constructors place their widgets
    // with Units(), so this has to be done in the base constructor. warnCaption_ is kept as a bare
    // pointer, so its text must outlive the dialog.
    du_ = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), caption, width, height);
    setModal(false);
}

void CCommandDlgBase::ConfirmIfValid() {
    if (Check()) {
        Confirmed();
    }
}

bool CCommandDlgBase::Refuse(const char* text) {
    platform::MessageBox(this, text, warnCaption_, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

// The warning box opens only when the field test fails, because || stops at the first true
// operand. The result is then the false that Refuse returns.
bool CCommandDlgBase::CheckField(const std::string& text, const char* warning) {
    return IsRecordField(text) || Refuse(warning);
}

// A dialog that never calls this, such as the help dialog, has null OkButton() and CancelButton().
// The buttons are 50 units wide, so the step of 56 leaves a gap of 6.
void CCommandDlgBase::AddOkCancel(int x, int y, const char* ok, const char* cancel) {
    ok_ = listwnd::AddButton(this, du_, 1, ok ? ok : kOk, x, y, 50, 14);
    cancel_ = listwnd::AddButton(this, du_, 2, cancel ? cancel : kCancel, x + 56, y, 50, 14);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { ConfirmIfValid(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Dismiss(); });
}

void CCommandDlgBase::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window by itself. Whether the dialog goes away
    // is left to the derived Cancelled.
    event->ignore();
    Dismiss();
}

// --- option dialog ---

COptionDlg::COptionDlg(QWidget* parent, const Ids& ids, const char* warnCaption)
    : CCommandDlgBase(parent, ids.templateId, kCommandCaption, 200, 100, warnCaption) {
    const DialogUnits& du = Units();
    prompt_ = listwnd::AddStatic(this, du, ids.prompt, "", 7, 7, 186, 10);
    const int optionIds[] = {ids.option1, ids.option2, ids.option3};
    for (int i = 0; i < 3; ++i) {
        // An id of 0 leaves this slot of options_ null, so the third option must be tested for
        // null before use.
        if (optionIds[i] == 0) {
            continue;
        }
        QRadioButton* option = listwnd::AddRadio(this, du, optionIds[i], "", 12, 24 + 13 * i, 88, 10);
        options_[static_cast<std::size_t>(i)] = option;
        // clicked comes from the user and not from setChecked, so code that checks an option
        // itself must also call Choose.
        connect(option, &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }
    label_ = listwnd::AddStatic(this, du, ids.label, "", 105, 24, 85, 10);
    edit_ = listwnd::AddEdit(this, du, ids.edit, 105, 37, 85, 13);
    AddOkCancel(44, 79);
}

void COptionDlg::SetMode(Mode mode, bool personal) {
    mode_ = mode;
    personal_ = personal;
    struct Texts {
        const char *prompt, *label, *first, *second;
        int limit;
    };
    // The rows are indexed by the Mode value and must stay in the order of the enum: State, Echo,
    // Whisper. The last number is the edit's limit in bytes, and 0 means the mode takes no text.
    static constexpr Texts kTexts[] = {
        {kStatePrompt, kKeywordLabel, kStateOpen, kStateKeyword, 4},
        {kEchoPrompt, "", kEchoOn, kEchoOff, 0},
        {kWhisperPrompt, kNicknameLabel, kWhisperOn, kWhisperOff, 10},
    };
    const Texts& t = kTexts[static_cast<int>(mode)];
    prompt_->setText(Q(t.prompt));
    label_->setText(Q(t.label));
    SetText(options_[0], t.first);
    SetText(options_[1], t.second);
    if (QRadioButton* third = options_[2]) {
        SetText(third, mode == Mode::State ? kStatePersonal : kNone);
        third->setEnabled(mode == Mode::State && personal);
    }
    // Echo leaves an earlier limit in place, which has no effect there because ApplyEditRule keeps
    // the edit disabled in that mode.
    if (t.limit > 0) {
        LimitEditBytes(*edit_, t.limit);
    }
    // The hidden flag is read only here, so SetKeywordHidden has to be called before SetMode to
    // take effect.
    edit_->setEchoMode(mode == Mode::State && keywordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
    options_[0]->setChecked(true);
    Choose(0);
    listwnd::CenterWindow(this);
}

// Call this after SetMode, which sets the mode tested here and resets the choice to the first
// option. A word that matches nothing leaves the choice as it is, and so does any word in echo
// mode.
void COptionDlg::Preset(const std::string& word, bool otherOff) {
    const auto is = [&word](char letter) {
        // Only a one-letter word matches, in either case: for 'K' (75) the second test compares
        // with 75 - 65 + 97 = 107, which is 'k'.
        return word.size() == 1 && (word[0] == letter || word[0] == letter - 'A' + 'a');
    };
    int choice = -1;
    if (mode_ == Mode::State) {
        if (is('K')) {
            choice = 1;
        } else if (is('P') && personal_ && options_[2]) {
            choice = 2;
        }
    } else if (mode_ == Mode::Whisper) {
        // In whisper mode "S" picks option 0. Another word, or an empty one, picks option 1 if
        // otherOff is set and otherwise gives -1, which changes nothing.
        choice = is('S') ? 0 : otherOff ? 1 : -1;
    }
    if (choice >= 0) {
        options_[static_cast<std::size_t>(choice)]->setChecked(true);
        Choose(choice);
    }
}

void COptionDlg::Choose(int choice) {
    choice_ = choice;
    ApplyEditRule();
}

// The edit is open in state mode for any option but the first, and in whisper mode only for the
// first. The label follows a looser rule: it is greyed only in echo mode, even when the edit
// beside it is disabled.
void COptionDlg::ApplyEditRule() {
    bool enabled = false;
    if (mode_ == Mode::State) {
        enabled = choice_ != 0;
    } else if (mode_ == Mode::Whisper) {
        enabled = choice_ == 0;
    }
    edit_->setEnabled(enabled);
    label_->setEnabled(enabled || mode_ != Mode::Echo);
    if (enabled) {
        edit_->setFocus();
    }
}

bool COptionDlg::Check() {
    // The text is taken even from a disabled edit, so Text() can hold words that do not belong to
    // the current choice.
    text_ = EditText(*edit_);
    // Only the keyword option insists on text at this point. The personal option goes straight to
    // the field test at the end.
    if (mode_ == Mode::State && choice_ == 1 && text_.empty()) {
        return Refuse(kEnterPassword);
    }
    if (mode_ == Mode::Whisper && choice_ == 0 && text_.empty()) {
        return Refuse(kEnterWhisperName);
    }
    // A disabled edit passes whatever it holds. An enabled one must hold text that can travel in a
    // record, and the mode selects the warning.
    return !edit_->isEnabled() ||
           CheckField(text_, mode_ == Mode::State ? kEnterPassword : kEnterWhisperName);
}

// --- permission dialog ---

CPermitDlg::CPermitDlg(QWidget* parent, const Ids& ids, const char* warnCaption)
    : CCommandDlgBase(parent, ids.templateId, kCommandCaption, 200, 104, warnCaption) {
    const DialogUnits& du = Units();
    // The order of the ids fixes the meaning of the index: radios 0 and 1 are the action, 2 and 3
    // the direction.
    const int radioIds[] = {ids.action1, ids.action2, ids.direction1, ids.direction2};
    const QRect places[] = {{10, 8, 180, 10}, {10, 21, 180, 10}, {24, 35, 60, 10}, {90, 35, 60, 10}};
    for (int i = 0; i < 4; ++i) {
        const QRect& r = places[i];
        radios_[static_cast<std::size_t>(i)] =
            listwnd::AddRadio(this, du, radioIds[i], "", r.x(), r.y(), r.width(), r.height());
    }
    // Two groups of two: what to do, and which way.
    radios_[0]->setAutoExclusive(false);
    // Qt treats all radio buttons of one parent as a single exclusive group, so choosing a
    // direction would otherwise clear the action. With that switched off, ApplyEnableRule has to
    // keep each pair exclusive.
    radios_[1]->setAutoExclusive(false);
    radios_[2]->setAutoExclusive(false);
    radios_[3]->setAutoExclusive(false);
    for (int i = 0; i < 4; ++i) {
        // Without auto-exclusion, a click on a checked radio unchecks it. The handler therefore
        // records the choice and lets ApplyEnableRule set all four again. Radio 3, for example,
        // gives direction 3 - 2 = 1.
        connect(radios_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            if (i < 2) {
                action_ = i;
            } else {
                direction_ = i - 2;
            }
            ApplyEnableRule();
        });
    }
    label_ = listwnd::AddStatic(this, du, ids.label, kMemberIdLabel, 10, 54, 40, 10);
    edit_ = listwnd::AddEdit(this, du, ids.edit, 52, 52, 80, 13);
    AddOkCancel(44, 82);
}

void CPermitDlg::SetMode(Mode mode) {
    mode_ = mode;
    const bool invitation = mode == Mode::Invitation;
    SetText(radios_[0], invitation ? kAllowQuery : kRefuseQuery);
    SetText(radios_[1], invitation ? kAllowSet : kRefuseSet);
    SetText(radios_[2], invitation ? kAllowYes : kRefuseOn);
    SetText(radios_[3], invitation ? kAllowNo : kRefuseOff);
    // Invitation mode never enables the edit, so only refusal mode needs the limit.
    if (!invitation) {
        LimitEditBytes(*edit_, 8);
    }
    action_ = 0;
    direction_ = 0;
    // The mode and both choices must be set before this call, which derives the checked and
    // enabled state of the widgets from them.
    ApplyEnableRule();
    listwnd::CenterWindow(this);
}

// Brings the widgets into line with mode_, action_ and direction_. setChecked does not emit
// clicked, so the click handler is not entered again from here.
void CPermitDlg::ApplyEnableRule() {
    radios_[0]->setChecked(action_ == 0);
    radios_[1]->setChecked(action_ == 1);
    radios_[2]->setChecked(direction_ == 0);
    radios_[3]->setChecked(direction_ == 1);
    radios_[2]->setEnabled(action_ == 1);
    radios_[3]->setEnabled(action_ == 1);
    // A member ID is wanted for just one combination: refusal mode, second action, first
    // direction. Check repeats this condition, and the two must change together.
    const bool editOn = mode_ == Mode::Refusal && action_ == 1 && direction_ == 0;
    edit_->setEnabled(editOn);
    label_->setEnabled(mode_ == Mode::Refusal);
    if (editOn) {
        edit_->setFocus();
    }
}

bool CPermitDlg::Check() {
    text_ = EditText(*edit_);
    // For the other combinations the edit is disabled, and text left in it must not hold up OK.
    if (mode_ != Mode::Refusal || action_ != 1 || direction_ != 0) {
        return true;
    }
    if (text_.empty()) {
        return Refuse(kEnterId);
    }
    return CheckField(text_, kEnterId);
}

// --- expression dialog ---

CExpressionDlg::CExpressionDlg(QWidget* parent, const Ids& ids, const char* warnCaption)
    : CCommandDlgBase(parent, ids.templateId, kExprCaption, 230, 90, warnCaption) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kExprPrompt, 7, 7, 216, 10);
    listwnd::AddStatic(this, du, 0, kExprCommandLabel, 7, 24, 50, 10);
    commandEdit_ = listwnd::AddEdit(this, du, ids.command, 60, 22, 100, 13);
    listwnd::AddStatic(this, du, 0, kExprTextLabel, 7, 42, 50, 10);
    expressionEdit_ = listwnd::AddEdit(this, du, ids.text, 60, 40, 163, 13);
    LimitEditBytes(*commandEdit_, 20);
    LimitEditBytes(*expressionEdit_, 60);
    AddOkCancel(59, 68);
    listwnd::CenterWindow(this);
}

void CExpressionDlg::SetCommand(const std::string& text) {
    // setText bypasses the validator, so the text is cut to the edit's own limit of 20 bytes
    // first. Raising one number means raising the other.
    commandEdit_->setText(platform::FromCp949(platform::TruncateDbcs(text, 20)));
    expressionEdit_->setFocus();
}

// If neither edit has the focus, it goes to the command edit.
void CExpressionDlg::ToggleEdits() {
    (commandEdit_->hasFocus() ? expressionEdit_ : commandEdit_)->setFocus();
}

bool CExpressionDlg::Check() {
    // Both members are filled before the first test. The tests then stop at the first failure, so
    // one press of OK shows one warning at most.
    command_ = EditText(*commandEdit_);
    expression_ = EditText(*expressionEdit_);
    if (command_.empty()) {
        return Refuse(kEnterExprCommand);
    }
    if (expression_.empty()) {
        return Refuse(kEnterExprText);
    }
    return CheckField(command_, kEnterExprCommand) && CheckField(expression_, kEnterExprText);
}

// --- save dialog ---

CSaveChatDlg::CSaveChatDlg(QWidget* parent, const Ids& ids, const char* warnCaption,
                           std::function<std::string()> folder)
    : CCommandDlgBase(parent, ids.templateId, kSaveCaption, 220, 100, warnCaption),
      folder_(std::move(folder)) {
    const DialogUnits& du = Units();
    if (ids.prompt) {
        listwnd::AddStatic(this, du, 0, ids.prompt, 7, 5, 206, 10);
    }
    whole_ = listwnd::AddRadio(this, du, ids.whole, ids.wholeText, 10, 18, 150, 10);
    pageOnly_ = listwnd::AddRadio(this, du, ids.page, kSavePage, 10, 30, 150, 10);
    edit_ = listwnd::AddEdit(this, du, ids.edit, 10, 47, 140, 13);
    QPushButton* find = listwnd::AddButton(this, du, ids.find, kFindFile, 156, 46, 55, 14);
    AddOkCancel(54, 76);
    // setChecked does not run the handlers below. The starting state agrees because page_ is
    // initialised to 0, the value for the whole chat.
    whole_->setChecked(true);
    connect(whole_, &QRadioButton::clicked, this, [this] { page_ = 0; });
    connect(pageOnly_, &QRadioButton::clicked, this, [this] { page_ = 1; });
    connect(find, &QPushButton::clicked, this, [this] { FindFile(); });
    listwnd::CenterWindow(this);
}

void CSaveChatDlg::FindFile() {
    platform::FileSaveRequest request;
    // The folder is asked for at each use and not stored, so a change made while the dialog is
    // open is followed.
    request.initialDir = folder_();
    request.defaultExt = "TXT";
    request.filter = kTextFilter;
    // A cancelled file dialog gives no value, and the name already typed stays.
    if (const auto chosen = platform::ChooseFileToSave(this, request)) {
        edit_->setText(platform::FromCp949(*chosen));
        edit_->setFocus();
        edit_->selectAll();
    }
}

bool CSaveChatDlg::Check() {
    path_ = EditText(*edit_);
    if (path_.empty()) {
        return Refuse(kEnterFileName);
    }
    // From here on path_ is the result of SaveFilePath for the folder and the typed name, so
    // Path() can differ from the text in the edit.
    path_ = SaveFilePath(folder_(), path_);
    return true;
}

// --- header/tail dialog ---

CHeadTailDlg::CHeadTailDlg(QWidget* parent, const Ids& ids, const char* warnCaption, HeadTailStore store,
                           bool sorted)
    : CCommandDlgBase(parent, ids.templateId, kHeadTailCaption, 230, 112, warnCaption),
      store_(std::move(store)), headers_(sorted), tails_(sorted) {
    const DialogUnits& du = Units();
    const auto addCombo = [this, &du](int id, int y) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        combo->setEditable(true);
        // By default, Enter in an editable combo box adds the typed text as an item. That would
        // bypass CHeadTailList, and the box would no longer match the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->setObjectName(QStringLiteral("1001"));
        LimitEditBytes(*combo->lineEdit(), 50);
        combo->setGeometry(du.Rect(7, y, 216, 14));
        return combo;
    };
    listwnd::AddStatic(this, du, 0, kHeaderLabel, 7, 7, 100, 10);
    headerCombo_ = addCombo(ids.header, 18);
    listwnd::AddStatic(this, du, 0, kTailLabel, 7, 36, 100, 10);
    tailCombo_ = addCombo(ids.tail, 47);
    QPushButton* remove = listwnd::AddButton(this, du, ids.remove, kDelete, 7, 68, 40, 14);
    listwnd::AddStatic(this, du, 0, kDeleteAll, 52, 71, 170, 10);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteAll(); });
    AddOkCancel(59, 92);

    headers_.Load(store_.loadHeaders());
    tails_.Load(store_.loadTails());
    Fill(*headerCombo_, headers_);
    Fill(*tailCombo_, tails_);
    header_ = store_.currentHeader();
    tail_ = store_.currentTail();
    // The current texts go in after Fill, which only puts back what the line edit held before it.
    headerCombo_->lineEdit()->setText(platform::FromCp949(header_));
    tailCombo_->lineEdit()->setText(platform::FromCp949(tail_));
    listwnd::CenterWindow(this);
}

QLineEdit* CHeadTailDlg::HeaderEdit() const {
    return headerCombo_->lineEdit();
}

QLineEdit* CHeadTailDlg::TailEdit() const {
    return tailCombo_->lineEdit();
}

int CHeadTailDlg::HeaderCount() const {
    return headers_.Count();
}

void CHeadTailDlg::Fill(QComboBox& combo, const CHeadTailList& list) {
    // Clearing the box empties its line edit, and the first item added to an empty box becomes the
    // current one and shows there. The typed text is saved so that neither step replaces it.
    const QString typed = combo.lineEdit()->text();
    combo.clear();
    for (const std::string& entry : list.Entries()) {
        combo.addItem(platform::FromCp949(entry));
    }
    combo.lineEdit()->setText(typed);
}

void CHeadTailDlg::DeleteAll() {
    // Deleting takes effect at once and does not wait for OK, so a later Cancel does not bring the
    // entries back.
    store_.clearCurrent();
    header_.clear();
    tail_.clear();
    headers_.Clear();
    tails_.Clear();
    headerCombo_->clear();
    tailCombo_->clear();
    headerCombo_->lineEdit()->clear();
    tailCombo_->lineEdit()->clear();
    // Only the counts are written. The stored "V" values are left as they are.
    store_.writeHeader("HEADNUM", "0");
    store_.writeTail("TAILNUM", "0");
}

bool CHeadTailDlg::Store(CHeadTailList& list, QComboBox& combo, const std::string& text, bool header) {
    switch (list.Add(text)) {
    case CHeadTailList::AddResult::Full:
        return Refuse(header ? kTooManyHeaders : kTooManyTails);
    case CHeadTailList::AddResult::Added:
        break;
    // Any result other than Full or Added leaves the box and the profile alone and still lets OK
    // go on.
    default:
        return true;
    }
    Fill(combo, list);
    const auto& write = header ? store_.writeHeader : store_.writeTail;
    write(header ? "HEADNUM" : "TAILNUM", std::to_string(list.Count()));
    // The whole list is written again, so the place that Add gave the new entry does not matter.
    // Keys count from 1 and entries from 0: with three entries the count "3" is written first,
    // then V1 to V3 from entries 0 to 2.
    for (int n = 1; n <= list.Count(); ++n) {
        write("V" + std::to_string(n), list.Entries()[static_cast<std::size_t>(n - 1)]);
    }
    return true;
}

bool CHeadTailDlg::Check() {
    header_ = EditText(*headerCombo_->lineEdit());
    tail_ = EditText(*tailCombo_->lineEdit());
    // A header or tail travels inside every chat line the member sends.
    if (!CheckField(header_, kWrongForm) || !CheckField(tail_, kWrongForm)) {
        return false;
    }
    // Both fields have passed their test before either is stored, so a malformed tail does not
    // leave a new header behind. The header is stored first, and a full header list stops before
    // the tail is touched.
    return Store(headers_, *headerCombo_, header_, true) && Store(tails_, *tailCombo_, tail_, false);
}

// --- list settings ---

CListSettingsDlg::CListSettingsDlg(QWidget* parent, const Ids& ids, const char* warnCaption, int destination,
                                   const std::string& range, std::function<void(int)> setDestination)
    : CCommandDlgBase(parent, ids.templateId, kListCaption, 200, 110, warnCaption),
      setDestination_(std::move(setDestination)) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kListPrompt, 7, 7, 186, 10);
    waitRoom_ = listwnd::AddCheckBox(this, du, ids.waitRoom, kShowWaitRoom, 15, 21, 80, 10);
    rooms_ = listwnd::AddCheckBox(this, du, ids.rooms, kShowRooms, 15, 34, 80, 10);
    listwnd::AddStatic(this, du, 0, kRangeLabel, 7, 51, 186, 10);
    edit_ = listwnd::AddEdit(this, du, ids.range, 15, 63, 50, 13);
    listwnd::AddStatic(this, du, 0, kRangeHint, 70, 65, 100, 10);
    AddOkCancel(44, 88);
    edit_->setText(platform::FromCp949(range));
    // Each box is checked unless the destination names only the other list: 0 checks both, 1 only
    // the waiting room, 2 only the rooms. The range edit goes with the rooms box.
    waitRoom_->setChecked(destination != 2);
    rooms_->setChecked(destination != 1);
    edit_->setEnabled(destination != 1);
    connect(rooms_, &QCheckBox::clicked, this, [this] { OnRoomsClicked(); });
    listwnd::CenterWindow(this);
    if (destination != 1) {
        edit_->setFocus();
    }
}

void CListSettingsDlg::OnRoomsClicked() {
    edit_->setEnabled(rooms_->isChecked());
    if (rooms_->isChecked()) {
        edit_->setFocus();
    }
}

bool CListSettingsDlg::Check() {
    range_ = EditText(*edit_);
    const int destination = ListDestination(waitRoom_->isChecked(), rooms_->isChecked());
    // A negative destination means that neither box is checked. It is refused before the callback,
    // which therefore never receives it.
    if (destination < 0) {
        return Refuse(kNoneChosen);
    }
    setDestination_(destination);
    // The range is tested even when the rooms box is off and the edit is disabled, so the text
    // left there still has to be valid.
    return IsValidRange(range_) || Refuse(kBadRange);
}

// --- help ---

CHelpDlg::CHelpDlg(QWidget* parent, const Ids& ids, bool listDisabled)
    : CCommandDlgBase(parent, ids.templateId, ids.caption, 240, 172, "") {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, kHelpHint, 7, 5, 226, 10);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(ids.list));
    list_->setGeometry(du.Rect(7, 17, 226, 82));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QString::number(ids.description));
    description_->setReadOnly(true);
    description_->setGeometry(du.Rect(7, 103, 226, 46));
    QPushButton* ok = listwnd::AddButton(this, du, 1, kHelpOk, 95, 153, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { ConfirmIfValid(); });
    // A double click on a line that has no request does nothing. Otherwise the derived class gets
    // the request and has to obtain the description.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        const std::string request = RequestOfSelection();
        if (!request.empty()) {
            AskDescription(request);
        }
    });
    // OK starts disabled even when the list is usable, and stays so until EnableControls(true).
    ok->setEnabled(false);
    list_->setEnabled(!listDisabled);
    listwnd::CenterWindow(this);
}

void CHelpDlg::AddLine(const std::string& text) {
    list_->addItem(platform::FromCp949(HelpListLine(text)));
}

// An empty text is ignored, so the description shown before stays in place.
void CHelpDlg::SetDescription(const std::string& text) {
    if (!text.empty()) {
        // Every line break becomes one break of the edit.
        description_->setPlainText(platform::FromCp949(ConvertNewlines(text, true)).replace("\r\n", "\n"));
    }
}

void CHelpDlg::EnableControls(bool enable) {
    // OK is looked up by its id because this dialog adds the button itself, which leaves
    // OkButton() null.
    listwnd::Item(this, 1)->setEnabled(enable);
    list_->setEnabled(enable);
}

std::string CHelpDlg::RequestOfSelection() const {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) {
        return {};
    }
    // The list keeps nothing but the displayed text, so the request is worked out from the line as
    // HelpListLine formatted it. A change to that format must keep HelpRequest able to read it.
    return HelpRequest(platform::ToCp949(item->text())).value_or(std::string());
}

// --- invitation ---

CInviteDlg::CInviteDlg(QWidget* parent, const Ids& ids, const char* warnCaption)
    : CCommandDlgBase(parent, ids.templateId, ids.caption, 176, 74, warnCaption) {
    const DialogUnits& du = Units();
    QLabel* prompt = listwnd::AddStatic(this, du, 0, kInvitePrompt, 10, 10, 100, 28);
    prompt->setWordWrap(true);
    listwnd::AddStatic(this, du, 0, kMemberIdLabel, 10, 46, 40, 10);
    edit_ = listwnd::AddEdit(this, du, ids.edit, 52, 44, 60, 13);
    LimitEditBytes(*edit_, 8);
    AddOkCancel(120, 8, kInviteOk, kInviteCancel);
    // AddOkCancel puts Cancel at 120 + 56 = 176, the full width of this dialog, where it could not
    // be seen. It is moved below OK instead: 18 units down from a button 14 high leaves a gap of
    // 4.
    CancelButton()->move(OkButton()->x(), OkButton()->y() + du.Y(18));
    listwnd::CenterWindow(this);
}

bool CInviteDlg::Check() {
    id_ = EditText(*edit_);
    // The empty field is refused on its own, so the result does not depend on how the record test
    // treats empty text.
    if (id_.empty()) {
        return Refuse(kEnterInviteId);
    }
    return CheckField(id_, kEnterInviteId);
}

} // namespace chatcommon
