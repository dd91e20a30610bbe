// mainfrm.h: CMainFrame, the main client's single-document frame. It owns the band bar at the top,
// the status bar with its panes and the progress control over the port pane, the navigator bar on
// the left and the advertisement bar at the bottom; the view fills the rest. It keeps its window
// placement in the profile, shows the splash while it is being created, and receives the system's
// messages (WM_SIZE from the band bar, WM_COMMAND, WM_CLOSE) as a message window. A placement's
// rectangle places the window's frame at its top-left corner and gives the window its size.
#pragma once

#include "client/session/control_host_bar.h"
#include "client/session/hosted_controls.h"
#include "client/shell/favorites/favorites_menu.h"
#include "client/shell/go/go_history.h"
#include "client/shell/go/go_name_list.h"
#include "client/shell/status_bar.h"
#include "client/shell/toolbar_container.h"
#include "client/shell/window_placement.h"
#include "libs/panehost/recv_msg_target.h"
#include "platform/core/cmd_ui.h"

#include "platform/core/messages.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <string>

class CConnectDlg;
class CDockWnd;
struct CCmdUI;
class CLumoApp;
class CMenuItem;
class CLumoView;
class CMemoProxy;
class CNavigatorProxy;
class CPalette;
class CServiceWnd;
class QMenu;
class QMenuBar;
class QTimer;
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

    // The modal lock's switch of the frame's parts. Locking disables the tool bars but the
    // back/forward one, the navigator and advertisement bars and the view; unlocking enables the
    // tool bars and the view, and the two bars only when dialogBars is on.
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
    // The settings sheet "환경설정" from initialPage; after OK the background music restarts and the
    // service window, the memo and the advertisement control re-read their text-to-speech setting.
    void RunSettingsSheet(int initialPage);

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

    // Commands of menu 128, the accelerators and the tool-bar buttons. OnCmdMsg runs one (TRUE when
    // some handler took it); UpdateCmdUI applies its update rule. A WM_COMMAND whose rule leaves
    // the command disabled is dropped.
    BOOL OnCmdMsg(UINT id);
    void UpdateCmdUI(CCmdUI& ui);
    QMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // Runs the update rules over the tool bars' buttons after a state change.
    void UpdateToolBarButtons();
    // The idle pass: the tool bars' rules run once the messages queued now have been handled.
    void ScheduleIdleUpdate();
    // The idle pass's message WM_IDLEUPDATECMDUI to every control the frame hosts.
    void SendIdleUpdateToControls();
    // A quit signal: the open boxes close, the line hangs up, and the frame closes as by its close
    // box without asking (the placement is saved); boxes that open on the way close too.
    void CloseOnSignal();
    // The program ends once the current service window has ended as it asks (it may ask its host
    // first); one that has not ended within a few seconds, no box of its own open, is not waited
    // for longer.
    void CloseAfterService(CServiceWnd& window);
    // Every Go of the client passes here (text: a Go name or an internet address, CP949).
    void GoTo(const std::string& text);
    // Upper-cased, cut at its first '|', sent with letter 'G' and lock slot 11.
    void SendGo(const char* name);
    // The request text and its zero into the host-command ring, announced with the letter.
    void SendHostRequest(const std::string& text, char code);
    void OnDisconnect();
    void OnRelogin();
    void OnBasket();
    // The exit command (57665): the logout choice while logged in.
    void OnExit();
    // The logout record; the connect button comes back.
    void SendBye();
    // Tear-down after the line is gone.
    void OnDisconnected();
    void OnToggleNavigator();
    // The connection profiles dialog.
    void OnConnectionSettings();
    CGoHistory& GetGoHistory() { return m_goHistory; }
    CGoNameList& GetGoNameList() { return m_goNameList; }
    // The current service window, alive; the memo and navigator windows, alive.
    CServiceWnd* GetServiceWnd() const;
    CMemoProxy* GetMemoProxy() const;
    CNavigatorProxy* GetNavigatorProxy() const;
    // The Go box of the band bar and the lower-left corner, in screen coordinates, of a tool-bar
    // button (bar: the tool bar's command group, see mainfrm_commands.h).
    std::string GetGoBoxText() const;
    void SetGoBoxText(const std::string& text);
    void EnableGoBox(BOOL enable);
    void FocusGoBox();
    QPoint GetButtonCorner(int bar, int index) const;
    // The logo plays its animation while busy and shows its first picture otherwise.
    void AnimateLogo(BOOL busy);
    // Frame operations of other command groups. ShowConnectButton: the tool bar's connect button
    // (1) or its disconnect state (0).
    void ShowConnectButton(int show);
    void ShowMemberProfile(const std::string& userId);
    void OpenMemo(const std::string& userId);
    void OpenOneToOneTalk(const std::string& userId);
    // TRUE without a memo control; else whether its memo window (type 16), its buddy window (type
    // 10) or either (any other type) shows.
    BOOL IsMemoWindowVisible(int type);
    // The text of the TOP command: the home page's in web mode.
    void SetTopMenuText(BOOL web);
    // The current service window takes the focus the frame gets.
    void OnSetFocus();
    void OnCloseHostWindow();

    // A Go caused by back, forward or a history pop-up is not recorded again.
    BOOL m_bRecordHistory = TRUE;
    // "Default Menu Image"/"Use": one background picture for every menu.
    BOOL m_bDefaultMenuImage = FALSE;
    // Favourites (mainfrm_favorites.cpp). BuildFavoritesMenu refills the favourites pop-up of menu
    // 128 after its first three items each time it opens. OnFavoriteCommand carries out the
    // favourites' commands (50000 to 54095), add (32798) and edit (32799); TRUE when the id is one
    // of them. OnUpdateFavoriteCommand applies the update rule of those, of the favourites button
    // (32844) and of the Go-history pop-ups' items (32974 to 33005); FALSE, leaving ui as it is,
    // for any other id. ImportRegistryFavorites moves the favourites the profile kept into the favourites
    // file, once, when the frame first names that file.
    void BuildFavoritesMenu(QMenu* menu);
    BOOL OnFavoriteCommand(UINT id);
    BOOL OnUpdateFavoriteCommand(CCmdUI& ui);
    void ImportRegistryFavorites();
    CDockWnd* GetFavoritesWnd() const;
    // The status-bar prompt of a Go-history pop-up's item: its entry's title while that pop-up is
    // open, else empty.
    std::string GetHistoryPrompt(UINT id) const;

    // The dispatcher of session events (WM_HOSTEVENT): wParam the event character, lParam the data
    // length (high word) and a sub-code (low word). Always 0.
    LRESULT OnHostEvent(WPARAM ch, LPARAM lParam);
    // The frame's own messages from the driver, the controls and the service-window library; FALSE
    // for a message that is not one of them.
    BOOL OnFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The tool-bar container, and the navigator bar when the member's setting shows it.
    void ShowBars(BOOL show);
    // Records the service's page in the back/forward history while recording is on.
    void AddGoHistory(const CMenuItem* item);
    // The close box: while logged in it asks the logout question instead of closing. FALSE when
    // the window stays.
    BOOL OnSysCommandClose();
    // The desktop session ends: FALSE refuses (a disconnect starts when logged in).
    BOOL OnQueryEndSession();
    // Text of the connection-time pane: "00:00:00" outside a session, else the time since the
    // session started, hours modulo 24.
    std::string GetConnectTimeText() const;
    void UpdateConnectTimePane();
    // The host's notice text window while it is open; WM_CLOSEHOSTWINDOW destroys and forgets it.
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
    void focusInEvent(QFocusEvent* event) override;

private:
    bool IsNormalState() const;
    void PreCreateWindow(QRect& rect) const;
    int OnCreate();
    void OnSize(UINT type, int cx, int cy);
    void CreateMainMenu();
    // The main tool bar on, the back/forward, shortcut and web tool bars off.
    void EnableConnectToolBars();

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
    void OnAddFavorite();
    void OnEditFavorites();
    // The favourites pop-up of menu 128 under the favourites button of the tool bar in use.
    void OnFavoritesButton();
    CFavoritesMenu m_favoritesMenu;
    QPointer<CDockWnd> m_pFavoritesWnd;
    // The window's place when it is neither minimised nor maximised: its frame's top-left corner
    // (as a placement's rectangle gives it) and its size.
    QRect m_rcNormal;
    QMenuBar* m_pMenuBar = nullptr;
    bool m_bIdleUpdatePending = false;
    // Closes the boxes that open once a quit signal came.
    QTimer* m_pQuitBoxCloser = nullptr;
    // Closes the frame when the service told to end before it has not done so in time.
    QTimer* m_pServiceEndBound = nullptr;
    CGoHistory m_goHistory;
    CGoNameList m_goNameList;
};
