// wait_room_menus.cpp: the lobby's command and settings menu windows, its help and invitation
// dialogs, and what it does when they close: each is made on first use and destroyed by the
// lobby, after which the chat input takes the focus in a room.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/help_invite_dlgs.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/settings_wnd.h"

namespace reriv {

// The window is made on the first call and reused afterwards, so callers get a reference and need
// no null test. That reference is valid only until CloseCommandWnd deletes the window; don't keep
// it across a close.
CLobbyCommandWnd& CWaitRoomWnd::CommandWnd() {
    if (!commandWnd_) {
        commandWnd_ = new CLobbyCommandWnd(*this);
    }
    return *commandWnd_;
}

CLobbySettingsWnd& CWaitRoomWnd::SettingsWnd() {
    if (!settingsWnd_) {
        settingsWnd_ = new CLobbySettingsWnd(*this);
    }
    return *settingsWnd_;
}

// A second call only brings the open dialog forward and sends nothing. The first call asks for the
// list with "H|" and sets helpState_ to 1, which makes HandleHelpRow treat incoming rows as list
// lines until FinishHelpList sets it back to 0.
void CWaitRoomWnd::OpenHelp() {
    if (helpDlg_) {
        chatcommon::Present(helpDlg_);
        return;
    }
    helpDlg_ = new CLobbyHelpDlg(*this);
    helpDlg_->show();
    SendRequest(1, "H|");
    tag_ = 49;
    helpState_ = 1;
    ShowWaitNotice();
}

void CWaitRoomWnd::OpenInvite() {
    if (!inviteDlg_) {
        inviteDlg_ = new CRoomInviteDlg(*this);
    }
    chatcommon::Present(inviteDlg_);
}

void CWaitRoomWnd::OpenListSettings() {
    SettingsWnd().OnMenuCommand(1875);
}

void CWaitRoomWnd::CloseCommandWnd() {
    // The member is null before the destructor runs, so code reached from it can't find a
    // half-destroyed window. With no window open this deletes null, which does nothing, and only
    // the focus step remains.
    delete std::exchange(commandWnd_, nullptr);
    OnCloseCommand();
}

void CWaitRoomWnd::CloseSettingsWnd() {
    delete std::exchange(settingsWnd_, nullptr);
    OnCloseCommand();
}

void CWaitRoomWnd::CloseHelp() {
    if (CLobbyHelpDlg* help = std::exchange(helpDlg_, nullptr)) {
        help->ReleaseOkButton();
        help->hide();
        // Deletion is deferred so that a handler of the dialog still on the call stack can return
        // into a live object. The member is already null, so OpenHelp can make a new dialog
        // meanwhile.
        help->deleteLater();
    }
    OnCloseCommand();
}

void CWaitRoomWnd::CloseInvite() {
    if (CRoomInviteDlg* invite = std::exchange(inviteDlg_, nullptr)) {
        invite->ReleaseEdit();
        invite->hide();
        invite->deleteLater();
    }
    OnCloseCommand();
}

// The same kind of row serves two purposes: in state 1 it is added to the list, otherwise it
// replaces the description. Rows that come after the dialog has closed are dropped.
void CWaitRoomWnd::HandleHelpRow(const std::string& text) {
    if (!helpDlg_) {
        return;
    }
    if (helpState_ == 1) {
        helpDlg_->AddLine(text);
    } else {
        helpDlg_->SetDescription(text);
    }
}

void CWaitRoomWnd::FinishHelpList() {
    // The state is reset even if the dialog is gone.
    helpState_ = 0;
    if (helpDlg_) {
        helpDlg_->FinishList();
    }
}

void CWaitRoomWnd::SaveChat(const CommandFields& fields) {
    if (output_) {
        output_->SaveToFile(fields.text, fields.action == 1);
    }
}

} // namespace reriv
