// lobby_dialogs.cpp: the welcome notices and the find-room dialog, in dialog units of 9-point "굴림".
#include "controls/reriv/waitroom/lobby_dialogs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lobby_dialog.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace reriv {

namespace {

// Builds three modeless dialogs and turns what happens in them into calls or posted commands. The
// lobby welcome counts timer ticks and tells its owner when the limit is reached; the watching
// welcome runs two callbacks on OK and hides. The find-room dialog serves two kinds of search:
// Setup switches its texts for a member ID or a room number, and OK checks the text, sets the
// owner's find kind and posts the command.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kPictureId = 1018;

QFont DialogFont() {
    return listwnd::DialogFont(false, 9);
}

// The label is a child of the dialog, which deletes it. The bitmap is scaled to the rectangle in
// dialog units, so the picture's own size does not matter.
QLabel* AddPicture(QWidget* dialog, const DialogUnits& du, int x, int y, int w, int h) {
    auto* picture = new QLabel(dialog);
    picture->setObjectName(QString::number(kPictureId));
    picture->setGeometry(du.Rect(x, y, w, h));
    picture->setPixmap(RerivBitmap(kPictureId));
    picture->setScaledContents(true);
    return picture;
}

} // namespace

CLobbyWelcomeDlg::CLobbyWelcomeDlg(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), "", 230, 62);
    AddPicture(this, du, 7, 7, 40, 40);
    listwnd::AddStatic(this, du, 0, reriv_text::kWelcomeLobby, 54, 14, 170, 10);
    listwnd::AddStatic(this, du, 0, reriv_text::kWelcomeWait, 54, 32, 170, 10);
    setModal(false);
}

// The dialog is shown before the timer starts, so a false result means it is visible but will
// never time out. The limit is stored before SetTimer, so the first tick already compares with it.
bool CLobbyWelcomeDlg::Create(HWND ownerWindow, UINT_PTR timerId, UINT elapse) {
    ownerWindow_ = ownerWindow;
    chatcommon::CenterOnOwner(*this);
    show();
    tickLimit_ = static_cast<int>(elapse);
    timerId_ = SetTimer(timerId, elapse);
    return timerId_ != 0;
}

void CLobbyWelcomeDlg::StopTimer() {
    KillTimer(timerId_);
}

// The tick is compared before it is counted, so the post comes on tick number limit + 1. With
// elapse 100 that is the 101st tick, about 10.1 seconds after the start. Later ticks have passed
// the limit and post nothing more.
LRESULT CLobbyWelcomeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == timerId_) {
        if (ticks_ == tickLimit_) {
            ::PostMessage(ownerWindow_, WM_COMMAND, LobbyCommand::WelcomeTimeout, 0);
        }
        ++ticks_;
    }
    return 0;
}

CWatchWelcomeDlg::CWatchWelcomeDlg(QWidget* playView, std::function<void(const std::string&)> writeLine,
                                   std::function<void()> confirmed)
    : QDialog(playView, Qt::Dialog | Qt::FramelessWindowHint), writeLine_(std::move(writeLine)),
      confirmed_(std::move(confirmed)) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), "", 230, 86);
    AddPicture(this, du, 7, 7, 40, 40);
    listwnd::AddStatic(this, du, 0, reriv_text::kWelcomeWatch, 54, 10, 170, 10);
    QLabel* hint = listwnd::AddStatic(this, du, 0, reriv_text::kWatchHint, 54, 26, 170, 24);
    hint->setWordWrap(true);
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOk, 90, 64, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    setModal(false);
}

// The host gets its line before the callback runs. The dialog is only hidden, so the owner still
// has to destroy it.
void CWatchWelcomeDlg::OnOK() {
    writeLine_("/2\n");
    confirmed_();
    hide();
}

CFindRoomDlg::CFindRoomDlg(CWaitRoomWnd& owner, int kind) : QDialog(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du = listwnd::SetUpDialog(this, DialogFont(), reriv_text::kFindRoomCaption, 186, 74);
    prompt_ = listwnd::AddStatic(this, du, kPromptId, "", 7, 7, 172, 10);
    hint_ = listwnd::AddStatic(this, du, kHintId, "", 7, 20, 172, 10);
    edit_ = listwnd::AddEdit(this, du, kEditId, 7, 33, 172, 13);
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOk, 40, 53, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancel, 96, 53, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Member IDs are typed in upper case once the dialog has asked for one.
    TypeInUpperCase(*edit_, [this] { return upperCase_; });
    setModal(false);
    // Setup comes last because it writes to the prompt, the hint and the edit made above.
    Setup(kind);
}

// May be called again on a living dialog to change the kind of search. The key subclass is made on
// the first call only, so the edit never gets a second one.
void CFindRoomDlg::Setup(int kind) {
    if (!editKeys_) {
        editKeys_ = new CKeyEdit(*this, 64, *edit_);
    }
    kind_ = kind;
    if (kind == kById) {
        prompt_->setText(platform::FromCp949(reriv_text::kFindIdPrompt));
        edit_->setMaxLength(8);
        upperCase_ = true;
        hint_->clear();
    } else {
        prompt_->setText(platform::FromCp949(reriv_text::kFindRoomPrompt));
        hint_->setText(platform::FromCp949(reriv_text::kFindRoomHint));
    }
    chatcommon::CenterOnOwner(*this);
}

// A refused text leaves the dialog open with the edit unchanged, and nothing is posted.
void CFindRoomDlg::OnOK() {
    text_ = platform::ToCp949(edit_->text());
    if (text_.empty()) {
        platform::MessageBox(this, kind_ == kById ? reriv_text::kEnterUserId : reriv_text::kEnterRoomNumber,
                             "", platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!IsSafeRequestField(text_)) {
        platform::MessageBox(this, reriv_text::kBadCharacters, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    // A room search with a hyphen, such as "12-20", sets find kind 4, and "12" sets 1. A member ID
    // sets 1 even if it holds a hyphen. The kind must be set before the post, since the command
    // does not carry it.
    owner_.SetFindKind(kind_ == kByNumber && text_.find('-') != std::string::npos ? 4 : 1);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::Find);
}

void CFindRoomDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseFindRoom);
}

void CFindRoomDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

} // namespace reriv
