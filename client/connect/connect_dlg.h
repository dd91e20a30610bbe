// connect_dlg.h: CConnectDlg, the modeless connect dialog (template 130) where every session
// begins. The member picks or types a member ID, enters the password and presses Connect; the
// dialog checks them, fills the driver's connection block from the selected connection profile,
// asks the driver to connect, follows its progress in the status line, answers the host's login
// prompt with the login packet and tells the frame when the login is done (WM_LOGINDONE). The frame
// owns it and makes it the service manager's message target while it exists, so the driver's events
// for SendTarget 2 reach its WindowProc. It talks to the driver only through the frame's requests
// and the service manager's rings.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "client/connect/modem_installer.h"
#include "client/connect/status_record.h"
#include "client/shell/widgets/image_button.h"
#include "client/shell/widgets/image_holder.h"
#include "platform/core/messages.h"

#include <QDialog>
#include <QFont>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

class CMainFrame;
class CTextEdit;
class QComboBox;
struct SAVED_LOGIN;
class CModemTermDlg;
struct CONNECTION_PROFILE;

class CConnectDlg : public QDialog, public MessageWindow, public animimage::PictureWindow {
public:
    static constexpr UINT IDD = 130;
    static constexpr UINT IDC_CONNECT = 1;
    static constexpr UINT IDC_CANCEL = 2;
    static constexpr UINT IDC_SETUP = 1000;
    static constexpr UINT IDC_STATUS = 1066;
    static constexpr UINT IDC_MEMBER_ID = 1196;
    static constexpr UINT IDC_PASSWORD = 1197;
    // The elapsed-time clock of a dialling modem.
    static constexpr UINT_PTR kClockTimer = 7996;

    // The dialogs of the connection settings that the connect dialog runs modally; each returns
    // IDOK or IDCANCEL. Without one plugged in, the first-use access number is chosen in
    // CAccessNumberDlg and the profiles in CServiceSetupDlg.
    struct ModalDialogs {
        std::function<int(CConnectDlg&)> accessNumber;
        std::function<int(CConnectDlg&)> profiles;
    };
    static ModalDialogs& Dialogs();

    explicit CConnectDlg(CMainFrame* owner);
    ~CConnectDlg() override;

    // Creates the window (the frame as its parent) and initialises it; FALSE when it cannot be made.
    BOOL Create(QWidget* parent);
    BOOL IsWindowCreated() const { return m_bCreated && !m_bDestroyed; }
    // Runs the dialog's end (OnDestroy) once and hides it; the frame deletes the object.
    void DestroyWindow();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Buttons: Connect (1), Setup (1000), Cancel (2 and Escape).
    void OnConnectButton();
    void OnSetupButton();
    void OnCancel();
    void StartConnection();
    void CancelConnection();
    void SetStatusText(const std::string& text);
    void ShowPortText();

    // The driver's and host's events (WM_HOSTEVENT): 0 when handled, 1 otherwise.
    LRESULT OnHostEvent(WPARAM event, LPARAM lParam);

    // State the frame and the tests read.
    BOOL IsConnecting() const { return m_bConnecting; }
    const std::string& GetStatusText() const { return m_strStatus; }
    const std::string& GetMemberId() const { return m_strMemberId; }
    // The manual-login window, once a manual attempt made it; FinishTerminalLogin ends its run.
    CModemTermDlg* GetModemTermDlg() const { return m_pModemTerm; }
    BOOL IsManual() const { return m_bManual; }
    // Ends the manual-login window's modal run, when it runs.
    void EndManualWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CStatusLine;

    // Window set-up and end.
    BOOL OnInitDialog();
    void OnDestroy();
    void LoadPictures();
    void PlaceControls();
    void FillMemberIds();
    void SetInitialFocus();
    void OnDrawItem(QPainter& painter, const CImageButton::DrawItem& item);
    void PaintStatusLine(QPainter& painter, const QRect& area) const;
    void PaintBackground();
    void PaintPicture();

    // The member-ID combo box.
    void OnIdEditChange(const QString& text);
    void OnIdSelected(int index);
    void OnIdKillFocus();
    void SelectLogin(bool takePassword);
    void ShowSelectedLogin();

    BOOL CheckLoginFields();
    void EnableButtons(bool connect, bool cancel, bool setup);
    void RunModemInstaller();
    void OnModemInstallerExit();
    void StartAnimation();
    void StopAnimation();
    void StartClock();
    void StopClock();
    void OnTimer(UINT_PTR id);
    int ShowMessage(const char* text, const char* caption, UINT type);

    // Events and answers.
    void SendLoginPacket(char promptCode);
    void OnLineStatus();
    void OnDialText();
    void OnLineLost();
    void EndAttempt();
    void OnLoginResult();
    void ShowLoginError(int code);
    void OnNoticeAnswer(const char* record, std::size_t length);
    // The status record's text goes to the manual-login window's terminal.
    void ForwardToManualWindow();
    void RunManualWindow();
    // Reads the pending service-data record (read option 0) and takes it out of the ring; FALSE
    // when none is pending.
    bool TakeServiceRecord(std::string& record);

    SAVED_LOGIN* SelectedLogin() const;
    CONNECTION_PROFILE* SelectedProfile() const;

    CMainFrame* m_pOwner;
    UINT m_nInstallerExitMsg;
    bool m_bCreated = false;
    bool m_bDestroyed = false;

    QComboBox* m_pCombo = nullptr;
    CTextEdit* m_pPassword = nullptr;
    std::array<CImageButton*, 3> m_buttons{}; // Connect, Cancel, Setup
    CStatusLine* m_pStatusLine = nullptr;

    CImageHolder m_picBackground;
    // Three states each of Connect, Cancel and Setup.
    std::array<CImageHolder, 9> m_picButtons;
    QImage m_animFirstFrame;
    std::filesystem::path m_animFile;
    QRect m_rcAnim;
    animimage::PictureHolder m_animHolder;
    bool m_bAnimating = false;

    QFont m_dialogFont;
    QFont m_passwordFont;
    std::filesystem::path m_exeDir;
    std::filesystem::path m_scriptDir;
    std::filesystem::path m_imageDir;

    std::string m_strMemberId;
    std::string m_strStatus;
    BOOL m_bConnecting = FALSE;
    BOOL m_bManual = FALSE;
    BOOL m_bMsgBoxOpen = FALSE;
    int m_nSeconds = 0;
    UINT_PTR m_nTimer = 0;
    StatusSlots m_slots;

    CModemInstaller m_installer;
    CModemTermDlg* m_pModemTerm = nullptr;
};
