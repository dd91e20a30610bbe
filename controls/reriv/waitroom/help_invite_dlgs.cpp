// help_invite_dlgs.cpp: the Go lobby's help and invitation dialogs.
#include "controls/reriv/waitroom/help_invite_dlgs.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/command_texts.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"

#include <QLineEdit>
#include <QPushButton>

namespace reriv {

// Ties the shared help and invitation dialogs to the lobby: confirming or cancelling becomes a
// posted command, while a help description is requested directly. Asking for one disables OK, and
// FinishList enables it again. Each dialog owns a key handler on one of its controls, which can be
// released before the dialog goes.
CLobbyHelpDlg::CLobbyHelpDlg(CWaitRoomWnd& lobby)
    : CHelpDlg(&lobby, {kTemplate, 3253, 3252, reriv_cmd_text::kHelpCaption}, false), lobby_(lobby) {
    okKeys_ = new CKeyButton(*this, 49, *listwnd::Item(this, 1));
}

CLobbyHelpDlg::~CLobbyHelpDlg() {
    ReleaseOkButton();
}

void CLobbyHelpDlg::FinishList() {
    QWidget* ok = listwnd::Item(this, 1);
    // Qt gives no focus to a disabled widget, so OK is enabled first.
    ok->setEnabled(true);
    chatcommon::Present(this);
    ok->setFocus();
}

// Clearing the pointer lets the destructor call this again after an early release.
void CLobbyHelpDlg::ReleaseOkButton() {
    delete okKeys_;
    okKeys_ = nullptr;
}

void CLobbyHelpDlg::PostToLobby(UINT command) {
    lobby_.PostMessage(WM_COMMAND, command);
}

void CLobbyHelpDlg::Confirmed() {
    PostToLobby(LobbyCommand::CloseHelp);
}

void CLobbyHelpDlg::AskDescription(const std::string& request) {
    listwnd::Item(this, 1)->setEnabled(false);
    // Tag and state are set before sending, so they are in place when the reply comes.
    lobby_.SetRequestTag(49);
    lobby_.SetHelpState(2);
    lobby_.SendRequest(1, request.c_str());
}

CRoomInviteDlg::CRoomInviteDlg(CWaitRoomWnd& lobby)
    : CInviteDlg(&lobby, {kTemplate, 3082, reriv_cmd_text::kInviteCaption}, ""), lobby_(lobby) {
    editKeys_ = new CKeyEdit(*this, 12, *Edit());
}

// The key handler goes before the base class and its edit are destroyed.
CRoomInviteDlg::~CRoomInviteDlg() {
    ReleaseEdit();
}

void CRoomInviteDlg::ReleaseEdit() {
    delete editKeys_;
    editKeys_ = nullptr;
}

void CRoomInviteDlg::Confirmed() {
    lobby_.PostMessage(WM_COMMAND, LobbyCommand::Invite);
}

void CRoomInviteDlg::Cancelled() {
    lobby_.PostMessage(WM_COMMAND, LobbyCommand::CloseInvite);
}

} // namespace reriv
