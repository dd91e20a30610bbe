// modem_term_dlg.h: CModemTermDlg (dialog 165), the window of a manual login. While the connect
// dialog connects it shows the line in a terminal (CModemTermEdit), sends the member's typing to the
// line, and offers six modem commands on a tool bar. The connect dialog creates it once and runs it
// modally for each manual attempt; the window never closes itself: Cancel asks the connect dialog,
// which cancels the attempt and ends the run (EndRun).
#pragma once

#include "client/connect/modem/modem_term_edit.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <functional>
#include <string>

class QPushButton;
class QToolBar;
struct CONNECTION_PROFILE;

class CModemTermDlg : public CDialog {
public:
    static constexpr UINT IDD = 165;
    static constexpr UINT IDC_TOOLBAR = 105;
    static constexpr UINT IDB_TOOLBAR = 184;
    static constexpr UINT ID_MODEM_INIT = 3000;
    static constexpr UINT ID_MODEM_DIAL = 3001;
    static constexpr UINT ID_MODEM_HANGUP = 3002;
    static constexpr UINT ID_SPEAKER_ON = 3003;
    static constexpr UINT ID_SPEAKER_OFF = 3004;
    static constexpr UINT ID_MODEM_CANCEL = 3005;
    // The event the connect dialog gets for Cancel.
    static constexpr WPARAM kCancelEvent = 255;

    // sendHostText: the frame's SendHostText, through which the terminal's connect commands go.
    CModemTermDlg(QWidget* parent, std::function<void(const std::string&)> sendHostText);

    // The connect dialog's window, told about Cancel.
    void SetConnectDlgWnd(HWND window) { m_hConnectDlg = window; }
    int DoModal() override;
    // Ends the current run (the connect dialog's answer to Cancel, the login prompt or "ERR").
    void EndRun();

    CModemTermEdit& GetTermEdit() { return *m_pEdit; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    // The tip of a tool-bar button (3000 to 3005) for the current profile; empty for other ids.
    static std::string ToolTipText(UINT id, const CONNECTION_PROFILE& profile);
    // Runs a tool-bar command as its button does.
    void OnToolCommand(UINT id);
    void OnCancel() override;

protected:
    // OnInitDialog runs at every showing, not only the first: the window is created once and run
    // for each manual attempt, and each starts afresh.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BOOL OnInitDialog() override;
    void CreateToolBar(const CONNECTION_PROFILE& profile);

    std::function<void(const std::string&)> m_sendHostText;
    HWND m_hConnectDlg = nullptr;
    CModemTermEdit* m_pEdit;
    QPushButton* m_pCancel;
    QToolBar* m_pToolBar = nullptr;
    bool m_bEnding = false;
};
