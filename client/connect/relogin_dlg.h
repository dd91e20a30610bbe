// relogin_dlg.h: CReloginDlg (dialog 139, "재접속"), with which the member logs in again under
// another member ID without dropping the line. The frame runs it modally for its re-login command;
// while it runs it is the message target, so the host's answers reach it as WM_HOSTEVENT. It asks
// the host to end the current login ("LOG|", letter 'U'), then sends the login packet without
// system information (letter 'B'), and shows the host's answers in its status field. DoModal gives
// IDOK (the new login is in place), IDCANCEL (nothing changed) or -1 (the member gave up after a
// refusal: the frame drops the line).
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QFont>
#include <string>

class CPasswordEdit;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// What the dialog needs of the session; the frame implements it over the service manager and the
// navigator. Texts are CP949.
class CReloginHost {
public:
    // The window that receives the session events addressed to the client: the dialog while it
    // runs, null to give that back to the frame.
    virtual void SetMsgTarget(HWND window) = 0;
    // The frame's window, which gets the events the dialog does not handle.
    virtual HWND GetMainWnd() = 0;
    // Puts the request bytes into the host-command ring and announces them to the driver
    // (SendMsg(1, WM_HOSTCOMMAND, letter, option, 0)).
    virtual void SendHostCommand(const char* data, LONG length, char letter, LONG option) = 0;
    // The pending service-data record (as CServiceManager::GetSvcData; null when none) and its
    // consumption.
    virtual LPARAM GetSvcData(char** data, LONG* length, short option) = 0;
    virtual void UpdateSvcData(LONG count) = 0;
    // When the navigator exists and has a top menu item, sends that item's command text as a
    // plain move command and returns TRUE.
    virtual BOOL SendTopMenu() = 0;
    // The host accepted the new login: the session's current user ID and user group type, the port
    // pane with the new member ID (DisplayPort(nullptr)), the session clock from "00:00:00"
    // (ResetConnectTimer), and the modal lock's slot 11.
    virtual void LoginAccepted(const std::string& memberId, const std::string& userGroupType) = 0;

protected:
    ~CReloginHost() = default;
};

class CReloginDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 139;
    static constexpr UINT IDC_STATUS = 1008;
    static constexpr UINT IDC_MEMBER_ID = 1009;
    static constexpr UINT IDC_PASSWORD = 1010;
    // The member-ID field holds at most this many bytes (the saved login's buffer).
    static constexpr int kMaxMemberId = 31;

    explicit CReloginDlg(CReloginHost& host, QWidget* parent = nullptr);
    ~CReloginDlg() override;

    // Runs the dialog as the message target; IDOK, IDCANCEL or -1.
    int DoModal() override;

    // Runs when the dialog is first shown: the saved logins and profiles loaded, the member IDs in
    // the combo box, the password field with its font and the selected login's password, centred
    // on its parent, the focus where it is needed.
    BOOL OnInitDialog() override;
    // "접속": checks, saves the login, then asks for the log-out or, once the host has accepted
    // it, sends the login packet.
    void OnOK() override;
    // Ignored while a request awaits its answer; ends with -1 after a refused login, else IDCANCEL.
    void OnCancel() override;
    LRESULT OnHostEvent(WPARAM wParam, LPARAM lParam);
    void SendLoginPacket();
    // The member-ID combo box: typing, an entry chosen, leaving it.
    void OnIdEditChange();
    void OnIdSelected();
    void OnIdKillFocus();
    // Frees the login and profile lists; runs when the dialog ends.
    void OnDestroy();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // MessageBeep of the given kind (0 default, MB_ICONEXCLAMATION warning, MB_ICONHAND error).
    virtual void MessageBeep(UINT type);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLogoutAnswer();
    void OnLoginAnswer();
    // Takes the pending service-data record out of the ring: false when there is none; an empty
    // text is consumed and gives false as well.
    bool TakeRecord(std::string& record);
    void SelectLogin(bool takePassword);
    void SetStatusText(const char* text);
    // The wait cursor, with the mouse kept from the dialog's controls, while a request is out.
    void BeginWait();
    void EndWait();

    CReloginHost& m_host;
    QComboBox* m_pMemberId;
    CPasswordEdit* m_pPassword;
    QPlainTextEdit* m_pStatus;
    QPushButton* m_pOk;
    QFont m_fontPassword;

    std::string m_strMemberId;
    std::string m_strPassword;
    BOOL m_bLogoutAccepted = FALSE;
    BOOL m_bRequestOut = FALSE;
    BOOL m_bRefused = FALSE;
    BOOL m_bTopMenuSent = FALSE;
    bool m_bWaiting = false;
    // The saved logins and profiles were loaded (OnInitDialog), so OnDestroy frees them.
    bool m_bListsLoaded = false;
    bool m_bDestroyed = false;
};
