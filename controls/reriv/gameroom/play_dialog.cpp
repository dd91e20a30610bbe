// play_dialog.cpp: the play dialog; also the factory that gives the control its game room.
#include "controls/reriv/gameroom/play_dialog.h"

#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/gameroom/play_view.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QTimer>

namespace reriv {

namespace {
// Hosts one play view in a top-level window and relays the control's calls to it. view_ lives from
// Open until DestroyWindow, and IsWindow reports exactly that, so relayed calls outside that span
// do nothing. The dialog doesn't close itself: closeEvent can only ask the view to leave, and the
// window goes away when DestroyWindow is called.
constexpr int kIcon = 1;
} // namespace

std::unique_ptr<CPlayRoom> MakeRerivPlayDlg(CVozedAtrl& control) {
    return std::make_unique<CRerivPlayDlg>(control);
}

CRerivPlayDlg::CRerivPlayDlg(CVozedAtrl& control)
    : QDialog(&control, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      control_(control) {
    setObjectName(QString::number(kTemplate));
    setWindowTitle(platform::FromCp949(reriv_text::kPlayCaption));
    setWindowIcon(RerivIcon(kIcon));
    setModal(false);
}

CRerivPlayDlg::~CRerivPlayDlg() {
    DestroyWindow();
}

bool CRerivPlayDlg::Open(int mode) {
    view_ = new CPlayView(this, control_, mode);
    view_->setGeometry(rect());
    showMaximized();
    return true;
}

void CRerivPlayDlg::OnHostMessage(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    if (view_) {
        view_->OnHostMessage(msg, wParam, lParam, send);
    }
}

bool CRerivPlayDlg::ReaderEnded() const {
    return view_ && view_->Reader().Ended();
}

void CRerivPlayDlg::IdleUpdate() {
    if (view_) {
        view_->IdleUpdate();
    }
}

void CRerivPlayDlg::ShowMaximized() {
    showMaximized();
}

void CRerivPlayDlg::Copy() {
    if (view_) {
        view_->Copy();
    }
}

void CRerivPlayDlg::Paste() {
    if (view_) {
        view_->Paste();
    }
}

// Also called from the destructor, where the view may already be gone; deleting a null pointer
// does nothing. Deleting the view here, and not leaving it to Qt's child cleanup, lets its
// destructor run while the dialog is still complete.
void CRerivPlayDlg::DestroyWindow() {
    delete view_;
    view_ = nullptr;
    hide();
}

void CRerivPlayDlg::resizeEvent(QResizeEvent*) {
    if (view_) {
        view_->setGeometry(rect());
    }
}

void CRerivPlayDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Every size change ends maximized.
    if (event->type() == QEvent::WindowStateChange && view_ && !isMaximized()) {
        // Waits for the event loop so the state isn't changed inside the event that reports its
        // change. view_ is tested again because DestroyWindow may run in between.
        QTimer::singleShot(0, this, [this] {
            if (view_) {
                showMaximized();
            }
        });
    }
}

void CRerivPlayDlg::closeEvent(QCloseEvent* event) {
    // Keeps the window open whatever the answer is.
    event->ignore();
    if (!view_) {
        return;
    }
    const int answer = platform::MessageBox(this, reriv_text::kForcedClose, reriv_text::kGuide,
                                            platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
    if (answer == platform::IDOK) {
        view_->ForceLeave();
    }
}

// QDialog calls this for Escape and would hide the window; going through close() asks the same
// question as the close box.
void CRerivPlayDlg::reject() {
    close();
}

} // namespace reriv
