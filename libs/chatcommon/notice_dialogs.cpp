// notice_dialogs.cpp: the shared notices, laid out in dialog units of the 9-point "굴림".
#include "chatcommon/notice_dialogs.h"

#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace chatcommon {

namespace {

// "잠시 기다려 주십시오"
constexpr char kWaitText[] = "\xC0\xE1\xBD\xC3 \xB1\xE2\xB4\xD9\xB7\xC1 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0";
// "확 인"
constexpr char kOkSpaced[] = "\xC8\xAE \xC0\xCE";
// "알림"
constexpr char kNoticeCaption[] = "\xBE\xCB\xB8\xB2";

// The button takes this id, and Enter and Esc reach the same OnOK through the key filters.
constexpr int kOkId = 1;

// The type test must come before the cast, because only key events may be read as a QKeyEvent. Qt
// reports the main Return key and the keypad Enter as different codes, so both are tested.
bool IsConfirmKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

void CenterOnOwner(QWidget& window) {
    listwnd::CenterWindow(&window);
}

// show() does nothing for a window that is already visible, so raise() and activateWindow() do the
// work when a notice is opened again.
void Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// The filter is a QObject child of the widget it watches, so it is destroyed with that widget and
// the dialogs keep no pointer to it.
CKeyStatic::CKeyStatic(QWidget& text, int kind, std::function<void()> confirm)
    : QObject(&text), kind_(kind), confirm_(std::move(confirm)) {
    text.installEventFilter(this);
}

bool CKeyStatic::eventFilter(QObject*, QEvent* event) {
    if ((kind_ == 4 || kind_ == 5) && IsConfirmKey(event)) {
        confirm_();
        // Returning true swallows the key. Passed on, an Esc could reach QDialog, whose reject()
        // leads to OnOK in the notice board and would post the command a second time.
        return true;
    }
    return false;
}

CChatWaitDlg::CChatWaitDlg(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), "", 120, 30);
    // In dialog units, 7 on the left plus 106 of text leaves 7 on the right of the 120; 10 above
    // plus 10 of text leaves 10 below in the 30.
    QLabel* text = listwnd::AddStatic(this, du, 0, kWaitText, 7, 10, 106, 10);
    text->setAlignment(Qt::AlignCenter);
    setModal(false);
    CenterOnOwner(*this);
}

CChatFlashNoteDlg::CChatFlashNoteDlg(QWidget* owner, HWND ownerWindow, UINT closeCommand)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), ownerWindow_(ownerWindow),
      closeCommand_(closeCommand) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), "", 220, 28);
    text_ = listwnd::AddStatic(this, du, kTextId, "", 7, 9, 206, 10);
    text_->setAlignment(Qt::AlignCenter);
    setModal(false);
}

void CChatFlashNoteDlg::SetText(const std::string& text) {
    text_->setText(platform::FromCp949(text));
}

// The timer starts here and not in the constructor, so the second counts from the moment the note
// is shown. Centring also waits until then.
void CChatFlashNoteDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetTimer(kTimer, kElapseMs);
    CenterOnOwner(*this);
}

LRESULT CChatFlashNoteDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimer) {
        // The timer would go on ticking, so it is stopped before the command is posted, and one
        // showing posts one command. Posting rather than sending lets this method return before
        // the owner handles the command and destroys the note.
        KillTimer(kTimer);
        ::PostMessage(ownerWindow_, WM_COMMAND, closeCommand_, 0);
    }
    return 0;
}

CChatNoticeDlg::CChatNoticeDlg(QWidget* owner, HWND ownerWindow, UINT confirmCommand)
    : QDialog(owner, Qt::Dialog), ownerWindow_(ownerWindow), confirmCommand_(confirmCommand) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kNoticeCaption, 240, 130);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::number(kTextId));
    text_->setReadOnly(true);
    text_->setGeometry(du.Rect(7, 7, 226, 96));
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, kOkSpaced, 95, 109, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // Key presses go to the widget that has the focus, so the text and the button each need a
    // filter. Kind 4 is one of the two kinds that confirm.
    new CKeyStatic(*text_, 4, [this] { OnOK(); });
    new CKeyStatic(*ok, 4, [this] { OnOK(); });
    setModal(false);
    CenterOnOwner(*this);
    ok->setFocus();
}

void CChatNoticeDlg::SetText(const std::string& text) {
    text_->setPlainText(platform::FromCp949(text));
}

// The text is read back from the widget and converted again, so line breaks come back as a single
// '\n' even where SetText was given "\r\n".
std::string CChatNoticeDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

// This only posts; the dialog stays open until its owner acts on the command.
void CChatNoticeDlg::OnOK() {
    ::PostMessage(ownerWindow_, WM_COMMAND, confirmCommand_, 0);
}

void CChatNoticeDlg::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, so closing it by the title bar is just another way
    // to confirm.
    event->ignore();
    OnOK();
}

} // namespace chatcommon
