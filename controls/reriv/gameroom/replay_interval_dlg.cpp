// replay_interval_dlg.cpp: the interval dialog, in dialog units of 9-point "굴림체".
#include "controls/reriv/gameroom/replay_interval_dlg.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/waitroom/game_dialog_checks.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "controls/reriv/waitroom/up_down.h"
#include "listwnd/dialog_layout.h"
#include "platform/core/messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace reriv {

namespace {
constexpr int kKeyKind = 60;
} // namespace

CReplayIntervalDlg::CReplayIntervalDlg(QWidget* owner, HWND ownerWindow)
    : QDialog(owner, Qt::Dialog), ownerWindow_(ownerWindow) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), reriv_text::kIntervalCaption, 160, 60);
    listwnd::AddStatic(this, du, -1, reriv_text::kIntervalLabel, 10, 12, 70, 10);
    edit_ = listwnd::AddEdit(this, du, 2042, 84, 10, 40, 12);
    // Two digits at most, but an empty field, 0 or 99 can still be typed, so OnOK has to check the
    // value.
    edit_->setMaxLength(2);
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit_));
    edit_->setText(QString::fromStdString(interval_));
    spin_ = new CUpDown(this, 2023);
    spin_->setGeometry(du.Rect(124, 10, 10, 12));
    spin_->SetRange(1, 60);
    spin_->SetPos(1);
    // Set after SetPos, so the starting position is not reported. The link runs one way: typing in
    // the field moves neither the spin control nor interval_.
    spin_->OnChanged([this](int pos) {
        interval_ = std::to_string(pos);
        edit_->setText(QString::fromStdString(interval_));
    });
    ok_ = listwnd::AddButton(this, du, 1, reriv_text::kOk, 22, 36, 50, 14);
    cancel_ = listwnd::AddButton(this, du, 2, reriv_text::kCancel, 88, 36, 50, 14);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyEdit(*this, kKeyKind, *edit_);
    new CKeyButton(*this, kKeyKind, *ok_);
    new CKeyButton(*this, kKeyKind, *cancel_);
    setModal(false);
    chatcommon::CenterOnOwner(*this);
}

void CReplayIntervalDlg::OnOK() {
    // Read again from the field, because typed digits have not reached interval_ yet. When the
    // check refuses them the dialog stays open and no command is posted.
    interval_ = platform::ToCp949(edit_->text());
    if (const char* message = CheckReplayInterval(interval_)) {
        platform::MessageBox(this, message, reriv_text::kGuide, platform::MB_ICONEXCLAMATION);
        return;
    }
    ::PostMessage(ownerWindow_, WM_COMMAND, kOkCommand, 0);
}

// Posted rather than sent: the play view destroys the dialog on this command, which must not
// happen while a method or click handler of the dialog is still running.
void CReplayIntervalDlg::OnCancel() {
    ::PostMessage(ownerWindow_, WM_COMMAND, kCancelCommand, 0);
}

// Goes round from the field to OK, to Cancel and back. Focus on another control, or on none, leads
// to the field.
void CReplayIntervalDlg::OnTabKey() {
    QWidget* focus = focusWidget();
    if (focus == edit_) {
        ok_->setFocus();
    } else if (focus == ok_) {
        cancel_->setFocus();
    } else {
        edit_->setFocus();
    }
}

void CReplayIntervalDlg::closeEvent(QCloseEvent* event) {
    // Closing is refused here, so the dialog stays until the play view has handled the command and
    // destroyed it. Escape takes the same way through reject().
    event->ignore();
    OnCancel();
}

} // namespace reriv
