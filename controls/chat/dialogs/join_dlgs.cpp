// join_dlgs.cpp: the join dialogs and the welcome.
#include "controls/chat/dialogs/join_dlgs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/dialogs/dialog_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace chat_dlg_text;

namespace {

// Takes the number of the room the member wants, or the choice of the audience room, and greets
// the member while the service starts. OK copies the field into number_ before posting its
// command, so the control can read RoomNumber() when it handles the command; an empty number only
// warns and the dialog stays open. Presets arrive in CP949 and are converted for Qt. The welcome
// has no buttons: its timer messages are counted in WindowProc until the time-out is posted.
constexpr int kNumberLimit = 40;

// Sets the pair around the middle of the dialog: width 185 halves to 92, so OK spans 36 to 86 and
// Cancel 98 to 148, with 12 units between them.
void AddOkCancel(CChatDialog* dialog, const DialogUnits& du, int y, int width, std::function<void()> ok,
                 std::function<void()> cancel) {
    QPushButton* okButton = listwnd::AddButton(dialog, du, 1, kOkSpaced, width / 2 - 56, y, 50, 14);
    QPushButton* cancelButton = listwnd::AddButton(dialog, du, 2, kCancelSpaced, width / 2 + 6, y, 50, 14);
    // Keeps Qt from letting Enter pressed in another field click one of the buttons.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    // The dialog is the context object, so the connections end with it and the captured pointers
    // are not used afterwards.
    QObject::connect(okButton, &QPushButton::clicked, dialog, std::move(ok));
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, std::move(cancel));
}

} // namespace

// 2051.

CChatJoinDlg::CChatJoinDlg(CChatCtrl& owner, const std::string& preset)
    : CChatDialog(owner, kTemplate, kJoinCaption, 185, 84) {
    listwnd::AddStatic(this, Units(), 0, kJoinNumberLabel, 14, 22, 90, 10);
    edit_ = listwnd::AddEdit(this, Units(), 2052, 106, 20, 60, 13);
    // The limit counts characters, not CP949 bytes, and is set before the preset, which is cut if
    // longer.
    edit_->setMaxLength(kNumberLimit);
    RefuseRecordBytes(*edit_);
    edit_->setText(platform::FromCp949(preset));
    new CKeyEdit(*this, kTemplate, false, *edit_);
    AddOkCancel(
        this, Units(), 56, 185, [this] { OnOK(); }, [this] { OnCancel(); });
    Centre();
    edit_->setFocus();
}

void CChatJoinDlg::OnOK() {
    number_ = EditText(*edit_);
    if (number_.empty()) {
        Warn(kNoRoomNumber);
        return;
    }
    PostCommand(kOkCommand);
}

void CChatJoinDlg::OnCancel() {
    PostCommand(kCancelCommand);
}

// 2066.

CChatJoinLiveDlg::CChatJoinLiveDlg(CChatCtrl& owner, const std::string& preset)
    : CChatDialog(owner, kTemplate, kJoinLiveCaption, 186, 111) {
    audience_ = listwnd::AddRadio(this, Units(), 2067, kAudienceRoom, 20, 12, 140, 10);
    general_ = listwnd::AddRadio(this, Units(), 2068, kGeneralRoom, 20, 30, 140, 10);
    auto* group = new QButtonGroup(this);
    group->addButton(audience_);
    group->addButton(general_);
    listwnd::AddStatic(this, Units(), 0, kJoinNumberLabel, 30, 52, 90, 10);
    edit_ = listwnd::AddEdit(this, Units(), 2069, 118, 50, 50, 13);
    edit_->setMaxLength(kNumberLimit);
    RefuseRecordBytes(*edit_);
    new CKeyButton(*this, kTemplate, *audience_);
    new CKeyButton(*this, kTemplate, *general_);
    new CKeyEdit(*this, kTemplate, false, *edit_);
    connect(audience_, &QRadioButton::clicked, this, [this] { SetChoice(0); });
    connect(general_, &QRadioButton::clicked, this, [this] { SetChoice(1); });
    AddOkCancel(
        this, Units(), 82, 186, [this] { OnOK(); }, [this] { OnCancel(); });
    // An empty preset or "0" selects the audience room and leaves the field blank; a preset such
    // as "12" fills the field and selects the general room.
    if (!preset.empty() && preset != "0") {
        edit_->setText(platform::FromCp949(preset));
        SetChoice(1);
    } else {
        SetChoice(0);
    }
    Centre();
}

// Keeps choice_, the radio buttons and the field in step. setChecked does not emit clicked, so the
// handlers that call this method are not entered again.
void CChatJoinLiveDlg::SetChoice(int choice) {
    choice_ = choice;
    (choice == 1 ? general_ : audience_)->setChecked(true);
    // Enabled before the focus is set, since a disabled field cannot take it.
    edit_->setEnabled(choice == 1);
    if (choice == 1) {
        edit_->setFocus();
    }
}

void CChatJoinLiveDlg::PresetGeneral() {
    SetChoice(1);
}

void CChatJoinLiveDlg::OnOK() {
    // number_ is written only for a general room; for the audience room it means nothing, so
    // Choice() has to be read first.
    if (choice_ == 1) {
        number_ = EditText(*edit_);
        if (number_.empty()) {
            Warn(kNoRoomNumber);
            return;
        }
    }
    PostCommand(kOkCommand);
}

void CChatJoinLiveDlg::OnCancel() {
    PostCommand(kCancelCommand);
}

// 2402.

CChatWelcomeDlg::CChatWelcomeDlg(CChatCtrl& owner, UINT_PTR timer, UINT intervalMs)
    : CChatDialog(owner, kTemplate, nullptr, 177, 55), timer_(timer),
      tickLimit_(static_cast<int>(intervalMs)) {
    QLabel* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("1005"));
    picture->setPixmap(ChatBitmap(1005));
    picture->setGeometry(Units().Rect(4, 4, 20, 20));
    QLabel* first = listwnd::AddStatic(this, Units(), 0, kWelcome1, 28, 12, 146, 10);
    QLabel* second = listwnd::AddStatic(this, Units(), 0, kWelcome2, 28, 30, 146, 10);
    for (QLabel* text : {first, second}) {
        text->setAutoFillBackground(true);
        QPalette colours = text->palette();
        colours.setColor(QPalette::Window, QColor(192, 192, 192));
        text->setPalette(colours);
    }
    // The interval also serves as the tick limit: 200 means ticks of 200 ms and a limit of 200.
    SetTimer(timer_, intervalMs);
    Centre();
}

LRESULT CChatWelcomeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == timer_) {
        // Compared before the increment: with a limit of 200 the first 200 ticks see 0 to 199 and
        // tick 201 posts, after about 40 seconds. Testing for equality keeps later ticks silent,
        // although the timer runs on until StopTimer.
        if (ticks_ == tickLimit_) {
            PostCommand(kTimeoutCommand);
        }
        ++ticks_;
    }
    return 0;
}

void CChatWelcomeDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
}
