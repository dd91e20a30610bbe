// ppp_connect_dlg.h: CPppConnectDlg (template 101, "Veskaro PPP 연결"), the modal dialog that dials
// the switch's dial-up entry and shows the dial's progress until the connection is up, fails or the
// member cancels. The dial's states arrive from dial-up networking's own thread as WM_RASDIALSTATE,
// posted to the dialog while it exists.
#pragma once

#include "platform/core/messages.h"
#include "platform/ras/ras.h"

#include <QDialog>
#include <string>

class QLabel;

// The dial's state and error, for the dialog.
constexpr UINT WM_RASDIALSTATE = 5678;

// The text of a dial state in the dialog's status line (empty for states without one).
const char* DialStateText(DWORD state);

class CPppConnectDlg : public QDialog, public MessageWindow {
public:
    static constexpr int kTemplateId = 101;
    static constexpr int kStatusId = 1001;
    static constexpr int kIconId = 1055;
    static constexpr UINT_PTR kAnimationTimer = 100;
    static constexpr UINT kAnimationMs = 500;
    // Results of DoModal.
    static constexpr int kConnected = 1;
    static constexpr int kFailed = 2;
    static constexpr int kNoAnswer = 8;

    // Dials with that account; an empty user name dials without credentials.
    CPppConnectDlg(const std::string& entryName, const std::string& userName, const std::string& password,
                   QWidget* parent = nullptr);
    ~CPppConnectDlg() override;

    // Dials and runs the dialog: kConnected, kNoAnswer (error 678) or kFailed (another error, or
    // Cancel). A dial that fails at once is reported and leaves the dialog open to be cancelled.
    int DoModal();
    HRASCONN Connection() const { return m_hConnection; }
    std::string StatusText() const;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void StartDial();
    void OnDialState(DWORD state, DWORD error);
    void HangUp();
    void OnCancel();
    void done(int result) override;
    void reject() override { OnCancel(); }

    std::string m_entryName;
    std::string m_userName;
    std::string m_password;
    HRASCONN m_hConnection = 0;
    int m_frame = 0;
    QLabel* m_pStatus;
    QLabel* m_pIcon;
};
