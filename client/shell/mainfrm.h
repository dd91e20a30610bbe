// mainfrm.h: CMainFrame, the main client's single-document frame. It owns the band bar at the top,
// the status bar with its panes and the progress control over the port pane, the navigator bar on
// the left and the advertisement bar at the bottom; the view fills the rest. It keeps its window
// placement in the profile, shows the splash while it is being created, and receives the system's
// messages (WM_SIZE from the band bar, WM_COMMAND, WM_CLOSE) as a message window. A placement's
// rectangle places the window's frame at its top-left corner and gives the window its size.
#pragma once

#include "client/session/control_host_bar.h"
#include "client/session/hosted_controls.h"
#include "client/session/recv_msg_target.h"
#include "client/shell/status_bar.h"
#include "client/shell/toolbar_container.h"
#include "client/shell/window_placement.h"

#include "platform/core/messages.h"

#include <QIcon>
#include <QWidget>
#include <string>

class CConnectDlg;
class CGoHistory;
class CLumoApp;
class CMenuItem;
class CLumoView;
class CPalette;
class QProgressBar;

// Registered once by the first frame; the numbers stay for the life of the process.
extern UINT WM_MMPLAY_STOP_PLUGIN;
extern UINT WM_LUMO_START;
extern UINT WM_EXECREALAUDIO;

class CMainFrame : public QWidget, public MessageWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window at the saved normal rectangle, with its bars and view. FALSE when a
    // required bar cannot be created.
    BOOL LoadFrame(UINT resourceId);
    // Lays out the bars and the view over the client area.
    void RecalcLayout();
    void SetAppTitle();
    // Text of status pane 0.
    void SetStatusText(const std::string& text);
    // The fixed palette exists only on displays of 256 colours or fewer, which this client never
    // drives: there is none.
    CPalette* GetPalette() const { return nullptr; }

    // The modal lock's switch of the frame's parts. Locking disables the navigator and advertisement
    // bars and the view; unlocking enables the view, and the two bars only when dialogBars is on.
    void EnableForModalLock(BOOL enable, BOOL dialogBars);
    // The navigator and advertisement bars.
    void EnableDialogBars(BOOL enable);

    BOOL LoadWindowPlacement(WINDOWPLACEMENT& placement) const;
    void SaveWindowPlacement(const WINDOWPLACEMENT& placement);
    // Shows the frame at the saved placement; a show command other than SW_SHOWNORMAL replaces the
    // saved one. Without a saved placement the frame is shown with showCmd where it is.
    void ShowAtSavedPlacement(UINT showCmd);
    WINDOWPLACEMENT GetWindowPlacement() const;
    void SetWindowPlacement(const WINDOWPLACEMENT& placement);
    void ShowWindow(UINT showCmd);

    void OnConnect();
    void OnClose();

    // The connect dialog (modeless, the service manager's message target while it exists).
    // ClearConnectDlg forgets it; CreateConnectDlg makes one when there is none, and on failure
    // reports an abandoned login; DestroyConnectDlg destroys its window and deletes it.
    void ClearConnectDlg();
    void CreateConnectDlg();
    void DestroyConnectDlg();
    // The dialog's window is going: the frame is the message target again.
    void SetConnectDlgActive(BOOL active);
    CConnectDlg* GetConnectDlg() const { return m_pConnectDlg; }
    BOOL IsConnectDlgActive() const { return m_bConnectDlgActive; }
    // The driver runs the session in terminal mode: the login is reported done.
    void FinishTerminalLogin();

    // Requests of the login road to the driver, through the command ring. SendReset queues the
    // connect record "RESET|" (letter '2'); SendHostText a connect command such as "A" (connect
    // now) or "B" (cancel, hang up) (letter '3'); SendLogin the scrambled login packet (letter 'B',
    // all of the ring), FALSE when the ID or password cannot be sent.
    void SendReset();
    void SendHostText(const std::string& text);
    BOOL SendLogin(const std::string& memberId, const std::string& password, char promptCode);
    // Option byte 103 of the status table, consumed by the read.
    char GetClientMode();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The dispatcher of session events (WM_HOSTEVENT): wParam the event character, lParam the data
    // length (high word) and a sub-code (low word). Always 0.
    LRESULT OnHostEvent(WPARAM ch, LPARAM lParam);
    // The frame's own messages from the driver, the controls and the service-window library; FALSE
    // for a message that is not one of them.
    BOOL OnFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // Main tool bar: non-zero shows Connect (32771) and hides Disconnect (32772), zero the reverse.
    void ShowConnectButton(int show);
    // The tool-bar container, and the navigator bar when the member's setting shows it.
    void ShowBars(BOOL show);
    // Records the service's page in the back/forward history while recording is on.
    void AddGoHistory(const CMenuItem* item);
    // The exit command (57665): asks the logout question while logged in.
    void OnExit();
    // The close box: while logged in it asks the logout question instead of closing. FALSE when
    // the window stays.
    BOOL OnSysCommandClose();
    // The desktop session ends: FALSE refuses (a disconnect starts when logged in).
    BOOL OnQueryEndSession();
    // Text of the connection-time pane: "00:00:00" outside a session, else the time since the
    // session started, hours modulo 24.
    std::string GetConnectTimeText() const;
    void UpdateConnectTimePane();

    // Go navigation and the end of a session.
    void GoTo(const std::string& text);
    void OnDisconnect();
    void OnDisconnected();
    CGoHistory& GetGoHistory();

    // The service windows record their pages in the Go history.
    BOOL m_bRecordHistory = FALSE;
    // The host's notice text window while it is open.
    QWidget* m_pHostWindow = nullptr;

    CLumoView* GetActiveView() const { return m_pView; }
    CToolBarContainer& GetToolBar() { return m_wndToolBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    QProgressBar* GetProgressCtrl() const { return m_pProgress; }
    CControlHostBar& GetNavigatorBar() { return m_wndNavigatorBar; }
    CControlHostBar& GetAdvertiseBar() { return m_wndAdvertiseBar; }

    // The hosted controls: the driver and the viewer live in the view, the advertisement control in
    // its bar.
    CLinkward m_wndLinkward;
    CAd m_wndAd;
    CViewer m_wndViewer;

    // The exit command asked to close the program once the line is down.
    BOOL m_bExitAfterDisconnect = FALSE;
    // The router holds a control's first data back until the session dispatcher releases it.
    BOOL m_bAdFirstDelivery = FALSE;
    BOOL m_bMemoFirstDelivery = FALSE;
    BOOL m_bNavigatorFirstDelivery = FALSE;
    // The navigator and memo controls, while they exist.
    CRecvMsgTarget* m_pNavigatorWnd = nullptr;
    CRecvMsgTarget* m_pMemoWnd = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool IsNormalState() const;
    void PreCreateWindow(QRect& rect) const;
    int OnCreate();
    void OnSize(UINT type, int cx, int cy);

    CLumoApp* m_pApp;
    QIcon m_hIcon;
    BOOL m_bNavigatorVisible = TRUE;
    CLumoView* m_pView = nullptr;
    CToolBarContainer m_wndToolBar;
    CStatusBar m_wndStatusBar;
    QProgressBar* m_pProgress = nullptr;
    CControlHostBar m_wndNavigatorBar;
    CControlHostBar m_wndAdvertiseBar;
    CConnectDlg* m_pConnectDlg = nullptr;
    BOOL m_bConnectDlgActive = FALSE;
    // The window's place when it is neither minimised nor maximised: its frame's top-left corner
    // (as a placement's rectangle gives it) and its size.
    QRect m_rcNormal;
};
