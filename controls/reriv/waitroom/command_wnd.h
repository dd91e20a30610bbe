// command_wnd.h: CLobbyCommandWnd, the hidden child 508 of the Go lobby that turns the commands of
// the "명령어" menu 1831 (1832-1839) into its five modeless dialogs: the new nickname 3161, the
// expression command 3162, the room commands 3163 (room state, echo, whisper), the permissions 3164
// (invitation permission, message refusal) and saving the chat 3165. A confirmed dialog leaves its
// request code and fields in the lobby and posts 33383; Cancel and the close box post 33384. The
// lobby destroys the window, with its dialogs, on either. Texts are CP949.
#pragma once

#include "chatcommon/command_dlgs.h"
#include "controls/reriv/lobbychat/key_controls.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace reriv {

class CWaitRoomWnd;

class CNickNameDlg : public chatcommon::CCommandDlgBase, public CKeyDialog {
public:
    static constexpr int kTemplate = 3161;
    static constexpr int kEditId = 3169;
    explicit CNickNameDlg(CWaitRoomWnd& owner);
    const std::string& Text() const { return text_; }
    QLineEdit* Edit() const { return edit_; }
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    bool Check() override;
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
    std::string text_;
    QLineEdit* edit_;
};

class CExpressionAddDlg : public chatcommon::CExpressionDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3162;
    explicit CExpressionAddDlg(CWaitRoomWnd& owner);
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }
    void OnToggleEdits() override { ToggleEdits(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
};

class CRoomCommandDlg : public chatcommon::COptionDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3163;
    enum MenuMode { kState = 1835, kEcho = 1836, kWhisper = 1837 };
    CRoomCommandDlg(CWaitRoomWnd& owner, int mode);
    // (Re)labels the dialog for menu command mode.
    void SetMenuMode(int mode);
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
};

class CPermitDlg : public chatcommon::CPermitDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3164;
    enum MenuMode { kInvitation = 1833, kRefusal = 1838 };
    CPermitDlg(CWaitRoomWnd& owner, int mode);
    void SetMenuMode(int mode);
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
};

class CSaveChatDlg : public chatcommon::CSaveChatDlg, public CKeyDialog {
public:
    static constexpr int kTemplate = 3165;
    explicit CSaveChatDlg(CWaitRoomWnd& owner);
    void OnOK() override { ConfirmIfValid(); }
    void OnCancel() override { Dismiss(); }

protected:
    void Confirmed() override;
    void Cancelled() override;

private:
    CWaitRoomWnd& owner_;
};

class CLobbyCommandWnd : public QWidget {
public:
    static constexpr unsigned kId = 508;

    explicit CLobbyCommandWnd(CWaitRoomWnd& lobby);
    ~CLobbyCommandWnd() override;

    // Menu commands 1832-1839; others are ignored.
    void OnMenuCommand(int command);
    // The slash commands' argument for the dialog of command (1834, 1835 or 1837) just run.
    void Preset(int command, const std::string& argument);

    CNickNameDlg* NickNameDialog() const { return nickName_; }
    CExpressionAddDlg* ExpressionDialog() const { return expression_; }
    CRoomCommandDlg* RoomCommandDialog() const { return roomCommand_; }
    CPermitDlg* PermitDialog() const { return permit_; }
    CSaveChatDlg* SaveChatDialog() const { return saveChat_; }

private:
    CWaitRoomWnd& lobby_;
    QPointer<CNickNameDlg> nickName_;
    QPointer<CExpressionAddDlg> expression_;
    QPointer<CRoomCommandDlg> roomCommand_;
    QPointer<CPermitDlg> permit_;
    QPointer<CSaveChatDlg> saveChat_;
};

} // namespace reriv
