// mainfrm.cpp: construction, creation, layout, commands and closing of the frame.
#include "client/shell/mainfrm.h"

#include "client/connect/connect_dlg.h"
#include "client/connect/connection_records.h"
#include "client/connect/login_packet.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/lumo_app.h"
#include "client/shell/lumo_view.h"
#include "client/shell/main_menu.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/splash.h"
#include "client/shell/window_styles.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QSessionManager>

// Builds the main window, lays out its bars and view, and turns messages into actions. LoadFrame
// places the window and runs OnCreate, which makes the bars, starts the clock timer and ends with
// a first RecalcLayout. Menu items and accelerators post WM_COMMAND back to WindowProc, which
// checks the command's update rule before running it. The login goes from OnConnect to the connect
// dialog, and WM_LOGINDONE removes that dialog before the service manager hears the result. The
// service manager's message target is shared state that moves between the frame and the dialog.
UINT WM_MMPLAY_STOP_PLUGIN = 0;
UINT WM_LUMO_START = 0;
UINT WM_EXECREALAUDIO = 0;

namespace {

// Window style of the band bar: child, visible, clipping siblings and children, bordered, band
// borders, rows of their own height, no divider, not aligned by its parent.
constexpr DWORD kBandBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER |
                                RBS_BANDBORDERS | RBS_VARHEIGHT | CCS_NODIVIDER | CCS_NOPARENTALIGN;
// The window bits add up to 0x56800000 and the band and control bits to 0x648, so a changed flag
// stops the build.
static_assert(kBandBarStyle == 0x56800648);

// The order here is the pane order: the separator is pane 0, where SetStatusText writes. Other
// panes are found by id through CommandToIndex.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_MENUTITLE, ID_INDICATOR_MENUHEADER,
                                ID_INDICATOR_PORT, ID_INDICATOR_CONNECTTIME};
constexpr int kConnectTimePaneWidth = 60;

} // namespace

// The service manager is used without a null check, so it must exist before the frame does.
// WA_DeleteOnClose makes Qt delete the frame after an accepted close, so it must be created with
// new and not be used after that.
CMainFrame::CMainFrame() : m_pApp(static_cast<CLumoApp*>(AfxGetApp())) {
    setAttribute(Qt::WA_DeleteOnClose);
    m_bNavigatorVisible = static_cast<int>(m_pApp->GetProfileInt("MENU NAVIGATOR", "Show", 1)) != 0;
    CServiceManager* manager = g_pServiceManager;
    manager->m_pMsgTarget = GetSafeHwnd();
    manager->m_strLoginAdv = m_pApp->GetProfileString("Default Advs", "Login");
    manager->m_strLoginAdvTime.clear();
    manager->m_strNoticeAdv = m_pApp->GetProfileString("Default Advs", "Notice");
    manager->m_strNoticeAdvTime.clear();
    // The three numbers are known only at run time, so they are zero until a frame has been
    // constructed and cannot serve as case labels.
    WM_MMPLAY_STOP_PLUGIN = RegisterWindowMessage("WM_MMPLAY_STOP_PLUGIN");
    WM_LUMO_START = RegisterWindowMessage("WM_LUMO_START");
    WM_EXECREALAUDIO = RegisterWindowMessage("WM_EXECREALAUDIO");
}

// The connect dialog goes first, while the frame's members it may reach still exist. The two
// advertisement names are then written back to the profile keys the constructor read them from.
CMainFrame::~CMainFrame() {
    DestroyConnectDlg();
    // Controls go before the windows that hold them.
    m_wndViewer.DestroyWindow();
    m_wndAd.DestroyWindow();
    m_wndLinkward.DestroyWindow();
    if (CServiceManager* manager = g_pServiceManager) {
        m_pApp->WriteProfileString("Default Advs", "Login", manager->m_strLoginAdv.c_str());
        m_pApp->WriteProfileString("Default Advs", "Notice", manager->m_strNoticeAdv.c_str());
        // Cleared only when it still names this frame, so another window's registration is left
        // alone.
        if (manager->m_pMsgTarget == GetSafeHwnd()) {
            manager->m_pMsgTarget = nullptr;
        }
    }
}

// Without a saved placement the caller's rectangle stays as it was. The placement holds edges and
// QRect takes a size: left 100, top 50, right 900, bottom 650 gives 800 by 600 at (100, 50).
void CMainFrame::PreCreateWindow(QRect& rect) const {
    WINDOWPLACEMENT placement;
    if (LoadWindowPlacement(placement)) {
        rect = QRect(placement.left, placement.top, placement.right - placement.left,
                     placement.bottom - placement.top);
    }
}

BOOL CMainFrame::LoadFrame(UINT resourceId) {
    QRect rect = geometry();
    PreCreateWindow(rect);
    move(rect.topLeft());
    resize(rect.size());
    const std::string title = LoadResString(resourceId);
    // Only the part of the resource string before its first line break becomes the title; without
    // a line break find gives npos and substr keeps the whole string.
    setWindowTitle(QString::fromStdString(title.substr(0, title.find('\n'))));
    return OnCreate() != -1;
}

// Returns -1 as soon as a required bar fails, which LoadFrame turns into FALSE. The order matters:
// the progress control needs the status bar as its parent, and the advertisement control needs its
// bar.
int CMainFrame::OnCreate() {
    CSplashWnd::ShowSplashScreen(this);
    m_pView = new CLumoView(this);

    m_hIcon = QIcon(LoadResIcon(IDR_MAINFRAME));
    setWindowIcon(m_hIcon);
    CreateMainMenu();

    if (!m_wndToolBar.Create(this, kBandBarStyle, AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR)) {
        return -1;
    }

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
        return -1;
    }
    // GetPaneInfo fills id, style and width, and SetPaneInfo writes id and style back, so only the
    // width changes: 0 for the port pane, 60 for the clock.
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    const int portPane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_PORT);
    m_wndStatusBar.GetPaneInfo(portPane, id, style, width);
    m_wndStatusBar.SetPaneInfo(portPane, id, style, 0);
    const int timePane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_CONNECTTIME);
    m_wndStatusBar.GetPaneInfo(timePane, id, style, width);
    m_wndStatusBar.SetPaneInfo(timePane, id, style, kConnectTimePaneWidth);

    m_pProgress = new QProgressBar(&m_wndStatusBar);
    m_pProgress->setObjectName(QString::number(IDC_PROGRESS));
    m_pProgress->setTextVisible(false);
    m_pProgress->hide();

    const int startSize[2] = {11, 11};
    if (!m_wndNavigatorBar.Create(this, IDD_CONTROLHOSTBAR, CBRS_LEFT, ID_NAVIGATORBAR)) {
        return -1;
    }
    m_wndNavigatorBar.setVisible(m_bNavigatorVisible);
    m_wndNavigatorBar.SetBarSize(startSize);
    if (!m_wndAdvertiseBar.Create(this, IDD_CONTROLHOSTBAR, CBRS_BOTTOM, ID_ADVERTISEBAR)) {
        return -1;
    }
    m_wndAdvertiseBar.SetBarSize(startSize);

    m_bAdFirstDelivery = TRUE;
    m_bMemoFirstDelivery = TRUE;
    m_bNavigatorFirstDelivery = TRUE;

    m_wndAd.Create(WS_CHILD | WS_VISIBLE, QRect(), &m_wndAdvertiseBar, IDC_ADVERTISE, m_wndAdvertiseBar);
    m_wndAdvertiseBar.SetControlId(IDC_ADVERTISE);

    // The favourites file names; the first naming moves the profile's old favourites into the file.
    if (m_pApp->GetProfileString("Favorite", "FavoriteFileName").empty()) {
        // The empty name is the only sign that the import has not run. Once the name is stored,
        // later starts skip this branch.
        m_pApp->WriteProfileString("Favorite", "FavoriteFileName", "Favorite.Fav");
        ImportRegistryFavorites();
    }
    if (m_pApp->GetProfileString("Favorite", "RecommendedFavoriteFileName").empty()) {
        m_pApp->WriteProfileString("Favorite", "RecommendedFavoriteFileName", "Rcmmnd.Fav");
    }
    RecalcLayout();
    SetTimer(ID_INDICATOR_CONNECTTIME, 1000); // the session clock pane
    // The desktop session asks before it ends; a refusal cancels its end.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // With the frame as context object, Qt drops the connection when the frame is destroyed,
        // so the lambda cannot run on a dead frame.
        QObject::connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
            if (!SendMessage(WM_QUERYENDSESSION, 0, 0)) {
                session.cancel();
            }
        });
    }
    return 0;
}

// Each visible bar cuts its strip off client before the next is placed, so moving a block changes
// who gets the corners. Hidden bars take no room, and the null checks let a layout run before the
// menu bar and view exist.
void CMainFrame::RecalcLayout() {
    // Bars take their side in the order they were created: the band bar the top, the status bar
    // the bottom, the navigator bar the left of what remains, the advertisement bar the bottom of
    // what remains; the view gets the rest.
    QRect client = rect();
    if (m_pMenuBar) {
        const int height = m_pMenuBar->sizeHint().height();
        m_pMenuBar->setGeometry(client.left(), client.top(), client.width(), height);
        client.setTop(client.top() + height);
    }
    if (m_wndToolBar.isVisibleTo(this)) {
        const int height = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).height();
        m_wndToolBar.setGeometry(client.left(), client.top(), client.width(), height);
        client.setTop(client.top() + height);
    }
    if (m_wndStatusBar.isVisibleTo(this)) {
        const int height = m_wndStatusBar.sizeHint().height();
        // QRect's bottom is the last row inside, hence the + 1. With rows 0 to 599 and a bar 20
        // high, the bar starts at 580 and client then ends at 579.
        m_wndStatusBar.setGeometry(client.left(), client.bottom() + 1 - height, client.width(), height);
        client.setBottom(client.bottom() - height);
    }
    if (m_wndNavigatorBar.isVisibleTo(this)) {
        const int width = m_wndNavigatorBar.GetDockedSize().width();
        m_wndNavigatorBar.setGeometry(client.left(), client.top(), width, client.height());
        client.setLeft(client.left() + width);
    }
    if (m_wndAdvertiseBar.isVisibleTo(this)) {
        const int height = m_wndAdvertiseBar.GetDockedSize().height();
        m_wndAdvertiseBar.setGeometry(client.left(), client.bottom() + 1 - height, client.width(), height);
        client.setBottom(client.bottom() - height);
    }
    if (m_pView) {
        m_pView->setGeometry(client);
    }
}

// The layout must come first, because the progress control takes its rectangle from the status
// bar's port pane as it now stands.
void CMainFrame::OnSize(UINT, int, int) {
    RecalcLayout();
    if (m_pProgress) {
        m_pProgress->setGeometry(
            m_wndStatusBar.GetItemRect(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PORT)));
        m_pProgress->update();
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A minimised or maximised size must not overwrite the normal rectangle.
    if (IsNormalState()) {
        m_rcNormal = QRect(pos(), size());
    }
    OnSize(SIZE_RESTORED, event->size().width(), event->size().height());
}

void CMainFrame::SetAppTitle() {
    setWindowTitle(QString::fromStdString(LoadResString(IDS_APP_TITLE)));
}

void CMainFrame::SetStatusText(const std::string& text) {
    m_wndStatusBar.SetPaneText(0, text);
}

// The navigator and advertisement bars need both flags: enable TRUE with dialogBars FALSE frees
// the tool bars and view but leaves those two bars disabled.
void CMainFrame::EnableForModalLock(BOOL enable, BOOL dialogBars) {
    ScheduleIdleUpdate();
    // Back, forward and stop stay usable while the lock is held.
    m_wndToolBar.m_wndMainBar.setEnabled(enable);
    m_wndToolBar.m_wndPrevNextBar.setEnabled(true);
    m_wndToolBar.m_wndFavoriteBar.setEnabled(enable);
    m_wndToolBar.m_wndWWWBar.setEnabled(enable);
    EnableDialogBars(enable && dialogBars);
    if (m_pView) {
        m_pView->setEnabled(enable);
    }
}

void CMainFrame::EnableDialogBars(BOOL enable) {
    m_wndNavigatorBar.setEnabled(enable);
    m_wndAdvertiseBar.setEnabled(enable);
}

// When an exit is waiting for the line to go down, this closes the frame instead of starting a new
// login. Otherwise the old service is ended first, then the frame is set up for login, and the
// dialog comes last.
void CMainFrame::OnConnect() {
    if (m_bExitAfterDisconnect) {
        close();
        return;
    }
    m_bExitAfterDisconnect = FALSE;
    CServiceManager* manager = g_pServiceManager;
    // The command is off while a session runs or a connect dialog is open.
    if (manager->IsLoggedIn() || m_pConnectDlg) {
        return;
    }
    manager->KillService(FALSE);
    m_wndAd.ShowStockAdv(manager->m_strLoginAdv);
    // Room for the login picture.
    const int adBarSize[2] = {11, 52};
    m_wndAdvertiseBar.SetBarSize(adBarSize);
    manager->EnableFrame(TRUE);
    m_goHistory.Clear();
    EnableConnectToolBars();
    EnableDialogBars(FALSE);
    ShowConnectButton(1);
    // CreateConnectDlg does nothing while a dialog pointer is set, so the pointer and the active
    // flag are reset just before it.
    ClearConnectDlg();
    CreateConnectDlg();
}

void CMainFrame::ClearConnectDlg() {
    m_pConnectDlg = nullptr;
    m_bConnectDlgActive = FALSE;
}

void CMainFrame::CreateConnectDlg() {
    if (m_pConnectDlg) {
        return;
    }
    CServiceManager* manager = g_pServiceManager;
    m_pConnectDlg = new CConnectDlg(this);
    m_bConnectDlgActive = TRUE;
    // The target is switched before Create, so that messages sent while the window is being made
    // already reach the dialog. If Create fails, the frame takes the target back.
    manager->m_pMsgTarget = m_pConnectDlg->GetSafeHwnd();
    if (!m_pConnectDlg->Create(this)) {
        manager->OnLoginResult(FALSE);
        m_bConnectDlgActive = FALSE;
        manager->m_pMsgTarget = GetSafeHwnd();
    }
}

void CMainFrame::DestroyConnectDlg() {
    CConnectDlg* dialog = m_pConnectDlg;
    if (!dialog) {
        return;
    }
    // Forgotten before the window is destroyed, so a nested call made on the way finds no dialog
    // and returns at once.
    m_pConnectDlg = nullptr;
    if (dialog->IsWindowCreated()) {
        setEnabled(true);
        if (m_bConnectDlgActive) {
            dialog->DestroyWindow();
        }
    }
    // The dialog may be inside one of its own message boxes when the login ends.
    dialog->deleteLater();
}

void CMainFrame::SetConnectDlgActive(BOOL active) {
    m_bConnectDlgActive = active;
    if (CServiceManager* manager = g_pServiceManager) {
        manager->m_pMsgTarget = GetSafeHwnd();
    }
}

// Posted rather than handled here, so the dialog is torn down from the message loop and not
// beneath the caller. The 1 reports success to WM_LOGINDONE.
void CMainFrame::FinishTerminalLogin() {
    if (m_pConnectDlg && m_pConnectDlg->IsManual()) {
        m_pConnectDlg->EndManualWindow();
    }
    PostMessage(WM_LOGINDONE, 1, 0);
}

void CMainFrame::SendReset() {
    static constexpr char kReset[] = "RESET|"; // sent with its zero
    // The array's size counts the ending zero: six characters and the zero make 7 bytes. The data
    // goes into the ring before the message that announces it.
    g_pServiceManager->PutSvcData(kReset, sizeof kReset);
    g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, '2', 0, 0);
}

void CMainFrame::SendHostText(const std::string& text) {
    if (text.empty()) {
        return;
    }
    // The + 1 sends the ending zero as well, so "A" goes out as 2 bytes.
    g_pServiceManager->PutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
    g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, '3', 0, 0);
}

// The packet is built first, so on FALSE nothing has been queued or announced.
BOOL CMainFrame::SendLogin(const std::string& memberId, const std::string& password, char promptCode) {
    const auto packet = MakeLoginPacket(memberId, password, promptCode, TheProfileList().Selected());
    if (!packet) {
        return FALSE;
    }
    g_pServiceManager->PutSvcData(reinterpret_cast<const char*>(packet->data()),
                                  static_cast<LONG>(packet->size()));
    // Read option 1: the packet holds zero bytes.
    g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, 'B', 1, 0);
    return TRUE;
}

char CMainFrame::GetClientMode() {
    return g_pServiceManager->GetClientMode();
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Whatever a message changes shows on the tool bars after it.
    ScheduleIdleUpdate();
    switch (msg) {
    case WM_LOGINDONE:
        // The dialog goes before the result is reported, so the service manager's handling of the
        // login runs with no connect dialog left.
        DestroyConnectDlg();
        m_bConnectDlgActive = FALSE;
        g_pServiceManager->OnLoginResult(wParam != 0 ? TRUE : FALSE);
        return 0;
    case WM_SERVICEENDED:
        g_pServiceManager->CloseEndedService(static_cast<unsigned>(wParam));
        return 0;
    case WM_TERMINALMODE:
        // Mode 1 marks the login as a terminal one and reports it done; mode 0 creates the
        // terminal service. Other values change nothing.
        if (wParam == 1) {
            g_pServiceManager->m_bTerminalLogin = TRUE;
            FinishTerminalLogin();
        } else if (wParam == 0) {
            g_pServiceManager->CreateTerminalService();
        }
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND: {
        // A command whose rule has turned it off since it was chosen is dropped.
        CCmdUI ui(LOWORD(wParam));
        // The rule is asked again here because the command was posted, and the state may have
        // changed between the choice and this message.
        UpdateCmdUI(ui);
        if (ui.m_bEnabled) {
            OnCmdMsg(ui.m_nID);
        }
        return 0;
    }
    case WM_HOSTEVENT:
        return OnHostEvent(wParam, lParam);
    case WM_TIMER:
        // The timer's id is the clock pane's id, as set in OnCreate; other timers are ignored.
        if (wParam == ID_INDICATOR_CONNECTTIME) {
            UpdateConnectTimePane();
        }
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession();
    case WM_CLOSE:
        close();
        return 0;
    default:
        // The result is dropped, so the sender gets 0 whether or not the frame knew the message.
        OnFrameMessage(msg, wParam, lParam);
        return 0;
    }
}

void CMainFrame::CreateMainMenu() {
    m_bDefaultMenuImage = static_cast<int>(m_pApp->GetProfileInt("Default Menu Image", "Use", 0)) != 0;
    m_goNameList.SetPath(m_pApp->GetProfileString("Path", "ExeDir"),
                         m_pApp->GetProfileString("History", "HistoryFileName", "History.Hst"));
    m_goNameList.Load();
    // Posting lets the menu or key event finish first and sends each command through the
    // WM_COMMAND check in WindowProc.
    const auto command = [this](UINT id) { PostMessage(WM_COMMAND, id, 0); };
    const auto update = [this](CCmdUI& ui) { UpdateCmdUI(ui); };
    // The leading :: picks the free function; without it the name would mean this method. Menu and
    // tool bar share one update rule, so a command is enabled alike in both.
    m_pMenuBar = ::CreateMainMenu(this, {command, update, [this](QMenu* menu) { BuildFavoritesMenu(menu); }});
    InstallAccelerators(this, command);
    m_wndToolBar.SetCmdUpdater(update);
    m_wndToolBar.m_wndGoBox.SetGoNameList(&m_goNameList);
}
