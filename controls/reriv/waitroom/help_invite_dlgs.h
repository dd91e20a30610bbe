// help_invite_dlgs.h: the Go lobby's help dialog 3251 (the host's list of slash commands and, on a
// double click, one command's description) and its game-room invitation dialog 3081 (the member ID
// to invite). Both hand their results to the lobby window, which sends the requests and destroys
// them: the help dialog posts 33390 from OK, its close box and Esc on OK; the invitation posts 33377
// with an ID, 33378 on Cancel and the close box. Texts are CP949.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/reriv/lobbychat/key_controls.h"

namespace reriv {

class CWaitRoomWnd;

class CLobbyHelpDlg : public chatcommon::CHelpDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3251;
    explicit CLobbyHelpDlg(CWaitRoomWnd& lobby);
    ~CLobbyHelpDlg() override;
    // Enables "확  인", brings the dialog forward and focuses the button (the list has ended).
    void FinishList();
    // Detaches and deletes the OK button's key subclass.
    void ReleaseOkButton();
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override {}
    void PostToLobby(UINT command) override;

protected:
    void Confirmed() override;
    void Cancelled() override { Confirmed(); }
    void AskDescription(const std::string& request) override;

private:
    CWaitRoomWnd& lobby_;
    CKeyButton* okKeys_ = nullptr;
};

class CRoomInviteDlg : public chatcommon::CInviteDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3081;
    explicit CRoomInviteDlg(CWaitRoomWnd& lobby);
    ~CRoomInviteDlg() override;
    // Detaches and deletes the edit's key subclass.
    void ReleaseEdit();
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& lobby_;
    CKeyEdit* editKeys_ = nullptr;
};

} // namespace reriv
