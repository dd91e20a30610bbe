// join_room_dlg.cpp: the join-room dialog, in dialog units of 9-point "굴림".
#include "controls/reriv/waitroom/join_room_dlg.h"

#include "chatcommon/list_views.h"
#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace reriv {

namespace {

// Asks for a room number and passes it to the lobby window. OK converts the edit's text to CP949,
// refuses an empty or unfit one with a message, and otherwise posts the join command. Cancel, Esc
// and the close box all post the close command instead. None of these paths closes the dialog
// here; it stays up until the owner acts on the message.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kEditKeys = 11;

} // namespace

CJoinRoomDlg::CJoinRoomDlg(CWaitRoomWnd& owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog), owner_(owner) {
    setObjectName(QString::number(kTemplate));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), reriv_text::kJoinCaption, 160, 62);
    listwnd::AddStatic(this, du, 0, reriv_text::kJoinPrompt, 7, 12, 80, 10);
    edit_ = listwnd::AddEdit(this, du, kEditId, 90, 10, 60, 13);
    edit_->setMaxLength(kEditLimit);
    QPushButton* ok = listwnd::AddButton(this, du, kOkId, reriv_text::kOkSpaced, 25, 38, 50, 14);
    QPushButton* cancel = listwnd::AddButton(this, du, kCancelId, reriv_text::kCancelSpaced, 85, 38, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyEdit(*this, kEditKeys, *edit_);
    // Outside a room the edit starts with column 0 of the selected row, the same text the room
    // list hands over for its own joins. The list pointer is tested because it can be null.
    if (!owner_.InRoom() && owner_.RoomList()) {
        edit_->setText(platform::FromCp949(owner_.RoomList()->GetSelectedText(0)));
    }
    setModal(false);
    chatcommon::CenterOnOwner(*this);
}

void CJoinRoomDlg::OnOK() {
    room_ = platform::ToCp949(edit_->text());
    if (room_.empty()) {
        platform::MessageBox(this, reriv_text::kEnterJoinRoom, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    if (!IsSafeRequestField(room_)) {
        platform::MessageBox(this, reriv_text::kBadCharacters, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    // The buffer is filled before the post, because the command carries no room number.
    owner_.SetHandOver(room_);
    owner_.PostMessage(WM_COMMAND, LobbyCommand::Join);
}

void CJoinRoomDlg::OnCancel() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseJoin);
}

// Ignoring the event keeps the dialog open, so closing takes the same route through the lobby as
// Cancel.
void CJoinRoomDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCancel();
}

} // namespace reriv
