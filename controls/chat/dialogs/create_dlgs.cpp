// create_dlgs.cpp: the room-creation dialogs, laid out from their table.
#include "controls/chat/dialogs/create_dlgs.h"

#include "controls/chat/dialogs/dialog_texts.h"
#include "controls/chat/notice_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace chat_dlg_text;

namespace {

// A zero id for the radios, minutes, count or title leaves that row out of the dialog, and the
// later steps test the null pointer that results. The initialisers follow the member order of
// CreateDialogLayout, so the count id comes before the title id (2010, then 2009). The tables need
// static lifetime because each dialog keeps a reference to its own.
const CreateDialogLayout kGeneral{2001,   0,    kCreateCaption, 193,  125,  {2005, 2006, 2007},
                                  {0, 0}, 2008, 2010,           2009, 2011, 10};
// With no count field, the maxCount of 0 is never compared with anything.
const CreateDialogLayout kQuiet{2003, 1, kCreateQuietCaption, 185, 96, {0, 0, 0}, {0, 0}, 2020, 0, 0, 0, 0};
const CreateDialogLayout kConference{
    2002, 2, kCreateConfCaption, 212, 143, {2012, 2013, 0}, {2014, 2015}, 2016, 2018, 2017, 2019, 50};
const CreateDialogLayout kLive{
    2004, 3, kCreateLiveCaption, 193, 125, {2021, 2022, 0}, {0, 0}, 2023, 2025, 2024, 2026, 10};

// In dialog units. Labels are 46 wide, so they end at 56, two units short of the fields.
constexpr int kLabelX = 10;
constexpr int kFieldX = 58;

} // namespace

// Answers that the input method is open, and inserts each WM_IME_CHAR at the caret, replacing any
// selection. Everything else is swallowed with 0.
LRESULT CChatCharEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    if (msg == WM_IME_CHAR && wParam != 0) {
        const std::string bytes = platform::ImeCharBytes(wParam);
        // The test looks at the last byte only. A CP949 trail byte is never below 0x41 and never
        // '|', so double-byte characters pass while single control characters and the bar are
        // dropped.
        if (static_cast<unsigned char>(bytes.back()) >= 0x20 && bytes.back() != '|') {
            insert(platform::FromCp949(bytes));
        }
    }
    return 0;
}

// Kind 0 and any unknown kind give the general dialog. The caller gets a bare pointer from new.
CChatCreateDlg* CChatCreateDlg::ForChatKind(CChatCtrl& owner, int chatKind) {
    switch (chatKind) {
    case 1:
        return new CChatCreateQuietDlg(owner);
    case 2:
        return new CChatCreateConfDlg(owner);
    case 3:
        return new CChatCreateLiveDlg(owner);
    default:
        return new CChatCreateRoomDlg(owner);
    }
}

CChatCreateRoomDlg::CChatCreateRoomDlg(CChatCtrl& owner) : CChatCreateDlg(owner, kGeneral) {}
CChatCreateQuietDlg::CChatCreateQuietDlg(CChatCtrl& owner) : CChatCreateDlg(owner, kQuiet) {}
CChatCreateConfDlg::CChatCreateConfDlg(CChatCtrl& owner) : CChatCreateDlg(owner, kConference) {}
CChatCreateLiveDlg::CChatCreateLiveDlg(CChatCtrl& owner) : CChatCreateDlg(owner, kLive) {}

// Builds the rows top down, with y as the running position that each present row moves on by 18.
// For the general room the radios sit at 10, the keyword at 28, the count at 46, the title at 64
// and the special-character button at 82. Members of rows left out stay null.
CChatCreateDlg::CChatCreateDlg(CChatCtrl& owner, const CreateDialogLayout& layout)
    : CChatDialog(owner, layout.templateId, layout.caption, layout.width, layout.height), layout_(layout) {
    const DialogUnits& du = Units();
    int y = 10;
    if (layout.radioIds[0] != 0) {
        listwnd::AddStatic(this, du, 0, kOpennessLabel, kLabelX, y + 1, 46, 8);
        const char* names[] = {kPublic, kPrivate, kPersonal};
        auto* group = new QButtonGroup(this);
        // Stops at the first zero id, so the conference and live dialogs get two radios and
        // radios_[2] stays null.
        for (int i = 0; i < 3 && layout.radioIds[i] != 0; ++i) {
            radios_[i] =
                listwnd::AddRadio(this, du, layout.radioIds[i], names[i], kFieldX + i * 44, y, 42, 10);
            // Radios under one parent exclude each other by default. The separate groups keep the
            // openness and minutes choices independent.
            group->addButton(radios_[i]);
            new CKeyButton(*this, layout.templateId, *radios_[i]);
            connect(radios_[i], &QRadioButton::clicked, this, [this, i] {
                fields_.choice = i;
                OpennessStep();
            });
        }
        radios_[0]->setChecked(true);
        y += 18;
    }
    if (layout.minutesIds[0] != 0) {
        listwnd::AddStatic(this, du, 0, kMinutesLabel, kLabelX, y + 1, 46, 8);
        auto* group = new QButtonGroup(this);
        const char* names[] = {kNoSave, kSave};
        for (int i = 0; i < 2; ++i) {
            minutes_[i] =
                listwnd::AddRadio(this, du, layout.minutesIds[i], names[i], kFieldX + i * 55, y, 52, 10);
            group->addButton(minutes_[i]);
            new CKeyButton(*this, layout.templateId, *minutes_[i]);
        }
        minutes_[1]->setChecked(true);
        y += 18;
    }
    // Moves the lone keyword row of the quiet dialog from 10 down to 20.
    if (layout.chatKind == 1) {
        y += 10;
    }
    listwnd::AddStatic(this, du, 0, kKeywordLabel, kLabelX, y + 2, 46, 8);
    keyword_ = listwnd::AddEdit(this, du, layout.keywordId, kFieldX, y, 36, 13);
    keyword_->setMaxLength(4);
    RefuseRecordBytes(*keyword_);
    listwnd::AddStatic(this, du, 0, kKeywordHint, kFieldX + 40, y + 2, 80, 8);
    new CKeyEdit(*this, layout.templateId, false, *keyword_);
    y += 18;
    if (layout.countId != 0) {
        listwnd::AddStatic(this, du, 0, kCountLabel, kLabelX, y + 2, 46, 8);
        count_ = listwnd::AddEdit(this, du, layout.countId, kFieldX, y, 20, 13);
        count_->setMaxLength(2);
        RefuseRecordBytes(*count_);
        // Only the limits 10 and 50 have texts. Another maxCount would also need changes here and
        // in OnOK, which picks its default and warning the same way.
        listwnd::AddStatic(this, du, 0, layout.maxCount == 50 ? kRange50 : kRange10, kFieldX + 24, y + 2, 60,
                           8);
        new CKeyEdit(*this, layout.templateId, false, *count_);
        y += 18;
    }
    if (layout.titleId != 0) {
        listwnd::AddStatic(this, du, 0, kTitleLabel, kLabelX, y + 2, 46, 8);
        title_ = new CChatCharEdit(this);
        title_->setObjectName(QString::number(layout.titleId));
        title_->setGeometry(du.Rect(kFieldX, y, layout.width - kFieldX - 10, 13));
        title_->setMaxLength(40);
        RefuseRecordBytes(*title_);
        new CKeyEdit(*this, layout.templateId, false, *title_);
        y += 18;
        QPushButton* special =
            listwnd::AddButton(this, du, layout.specialId, kSpecialChars, layout.width - 60, y, 50, 14);
        special->setAutoDefault(false);
        connect(special, &QPushButton::clicked, this, [this] { InsertSpecialCharacters(); });
    }
    // Counted from the bottom edge: in the general dialog 125 - 21 = 104, below the
    // special-character button, which ends at 96.
    const int buttonsY = layout.height - 21;
    QPushButton* ok = listwnd::AddButton(this, du, 1, kOkSpaced, layout.width / 2 - 56, buttonsY, 50, 14);
    QPushButton* cancel =
        listwnd::AddButton(this, du, 2, kCancelSpaced, layout.width / 2 + 6, buttonsY, 50, 14);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    Centre();
    // Comes last because it uses keyword_ and count_, which must be created by then.
    OpennessStep();
}

QLineEdit* CChatCreateDlg::Field(int id) const {
    return listwnd::ItemAs<QLineEdit>(this, id);
}

// Enables the keyword field to match the openness and puts the focus on the first field still to
// be filled: the keyword if one is needed, otherwise the count.
void CChatCreateDlg::OpennessStep() {
    // The quiet room's keyword is always asked for.
    const bool keyword = layout_.chatKind == 1 || fields_.choice != 0;
    keyword_->setEnabled(keyword);
    if (keyword) {
        keyword_->setFocus();
    } else if (count_) {
        count_->setFocus();
    }
}

// The choice indexes radios_ and must be 0 to 2. setChecked does not emit clicked, so the openness
// step has to be run here as well.
void CChatCreateDlg::SetChoice(int choice) {
    fields_.choice = choice;
    if (radios_[choice]) {
        radios_[choice]->setChecked(true);
    }
    OpennessStep();
}

void CChatCreateDlg::PresetMode(const std::string& mode) {
    if (layout_.chatKind == 1) {
        return;
    }
    const std::string upper = platform::AsciiUpper(mode);
    // Case does not matter: "k" gives 1. "P" gives 2 in the general dialog but 0 in the conference
    // and live ones, which have no third radio.
    SetChoice(upper == "K" ? 1 : upper == "P" && layout_.chatKind == 0 ? 2 : 0);
}

// Sets the openness first, since that decides whether the keyword is used at all; for a public
// room it is ignored. The focus then moves past the filled keyword, to the title in a conference
// and to the count in the general and live dialogs.
void CChatCreateDlg::Preset(const std::string& mode, const std::string& keyword) {
    PresetMode(mode);
    if (layout_.chatKind == 1 || fields_.choice != 0) {
        keyword_->setText(platform::FromCp949(keyword));
        if (layout_.chatKind == 2 && title_) {
            title_->setFocus();
        } else if (count_) {
            count_->setFocus();
        }
    }
}

// Steps from keyword to count to title and round again. In a public room the title leads back to
// the count, because the disabled keyword field cannot take the focus.
void CChatCreateDlg::OnFocusStep() {
    QWidget* focus = focusWidget();
    if (focus == keyword_ && count_) {
        count_->setFocus();
    } else if (focus == count_ && title_) {
        title_->setFocus();
    } else if (focus == title_) {
        (fields_.choice != 0 ? static_cast<QWidget*>(keyword_) : count_)->setFocus();
    }
}

// Rereads every field on each attempt, so values left from a refused OK are overwritten. A failed
// check warns and returns before anything is posted.
void CChatCreateDlg::OnOK() {
    fields_.keyword = EditText(*keyword_);
    fields_.title = title_ ? EditText(*title_) : std::string();
    fields_.headCount = count_ ? EditText(*count_) : std::string();
    // Dialogs without the minutes radios count as saving.
    fields_.saveMinutes = minutes_[1] == nullptr || minutes_[1]->isChecked();
    if (fields_.keyword.empty()) {
        // Taken together, the two tests demand a keyword for every room that is not public; they
        // differ only in the warning shown.
        if (layout_.chatKind == 1 || (layout_.chatKind == 2 && fields_.choice == 1)) {
            Warn(kPrivateNeedsKeyword);
            return;
        }
        if ((layout_.chatKind == 0 || layout_.chatKind == 3) && fields_.choice != 0) {
            Warn(kNeedKeyword);
            return;
        }
    }
    if (count_) {
        if (fields_.headCount.empty()) {
            // An empty count means the maximum. Only the record gets it; the field on screen stays
            // empty.
            fields_.headCount = layout_.maxCount == 50 ? "50" : "10";
        } else {
            const std::int32_t count = chat_notice::LeadingNumber(fields_.headCount);
            // Both ends are allowed: with a limit of 10, counts of 4 and 10 pass, while 3 and 11
            // are refused.
            if (count < 4 || count > layout_.maxCount) {
                Warn(layout_.maxCount == 50 ? kBadCount50 : kBadCount10);
                return;
            }
        }
    }
    PostCommand(kOkCommand);
}

void CChatCreateDlg::OnCancel() {
    PostCommand(kCancelCommand);
}

// The picks reach the title through CChatCharEdit::WindowProc. title_ is set whenever this runs,
// as the button is created only along with the title row.
void CChatCreateDlg::InsertSpecialCharacters() {
    DoSpecialCodeInputFunc(nullptr, title_->GetSafeHwnd());
    title_->setFocus();
}
