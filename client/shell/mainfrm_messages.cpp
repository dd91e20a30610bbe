// mainfrm_messages.cpp: the frame's answers to the messages that the communication driver, the
// service controls and the service-window library send it, and the small operations on its bars.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/go/go_history.h"
#include "client/shell/host_prompts.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/winapp.h"
#include "libs/panehost/recv_msg_target.h"
#include "libs/panehost/service_wnd.h"
#include "libs/veskutil/menuitem.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <memory>

namespace {

// Sub-commands of WM_SUBWINDOWCTL.
constexpr WPARAM kSubEnableNavigator = 100;
constexpr WPARAM kSubLineLost = 200;
constexpr WPARAM kSubActivate = 3001;
constexpr WPARAM kSubShowWindows = 3002;
// Values of WM_PPPSWITCH.
constexpr LPARAM kPppUp = 3;
constexpr LPARAM kPppFailed = 5;
// The current service window's child id in the view.
constexpr UINT kServiceWindowId = kServiceControlId;
constexpr int kSlotDispatcher = 6;
constexpr int kSlotWaitSwitch = 9;
// The host-event dispatcher's streamed clip is downloading.
constexpr int kMediaRunning = 1;

// "WWW 접속을 실패하였습니다.\r\n잠시후 다시 접속하십시오."
constexpr char kPppFailedText[] =
    "WWW \xC1\xA2\xBC\xD3\xC0\xBB \xBD\xC7\xC6\xD0\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF"
    "\xB4\xD9.\r\n\xC0\xE1\xBD\xC3\xC8\xC4 \xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3\xC7\xCF"
    "\xBD\xCA\xBD\xC3\xBF\xC0.";
// "등록된 검색도구를 실행할 수 없습니다. 직접 검색도구를 실행시켜 주십시요."
constexpr char kNoSearchTool[] =
    "\xB5\xEE\xB7\xCF\xB5\xC8 \xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8\xB8\xA6 \xBD\xC7"
    "\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. \xC1\xF7\xC1\xA2 "
    "\xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8\xB8\xA6 \xBD\xC7\xC7\xE0\xBD\xC3\xC4\xD1 "
    "\xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4.";

// "홈 페이지(&T)" and "Veskaro TOP(&T)".
constexpr char kTopTextWeb[] = "\xC8\xA8 \xC6\xE4\xC0\xCC\xC1\xF6(&T)";
constexpr char kTopText[] = "Veskaro TOP(&T)";

// Controls are found by object name, which has to be the control id written in decimal. A null
// parent or an id that no child carries gives null, so callers test the result.
QWidget* FindChild(QWidget* parent, UINT id) {
    return parent ? parent->findChild<QWidget*>(QString::number(id)) : nullptr;
}

// Just SW_HIDE hides; every other show command, the minimising and maximising ones included,
// simply makes the child visible.
void ShowChild(QWidget* child, LPARAM showCmd) {
    if (child) {
        child->setVisible(showCmd != SW_HIDE);
    }
}

// The web search after the dial-up connection came up: the member's search tool, when one is set,
// is started on the query, and the web window opens on it.
void OnPppUp(CMainFrame& frame) {
    CServiceManager& manager = *g_pServiceManager;
    // The web service that waited for the switch holds slot 9 until the line is up.
    if (manager.m_result.waitFlag) {
        manager.Unlock(kSlotWaitSwitch);
    }
    std::string query;
    if (const CMenuItem* item = manager.m_pCurrentItem) {
        const std::size_t space = item->m_strScript.find(' ');
        if (space != std::string::npos) {
            // The blank stays at the front of the query, so it can be appended directly. A script
            // "FIND seoul" gives " seoul": a tool "finder" is then run as "finder seoul", and the
            // page opened is "*** seoul". A script without a blank leaves the query empty.
            query = item->m_strScript.substr(space);
        }
    }
    const std::string tool = AfxGetApp()->GetProfileString("Web Browser", "Tool");
    if (!tool.empty()) {
        // splitCommand cuts at blanks outside double quotes, so a tool path that contains blanks
        // has to be quoted in the profile.
        QStringList arguments = QProcess::splitCommand(platform::FromCp949(tool + query));
        const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
        // A profile value of blanks alone yields no program and is reported like a failed start.
        // Either way the web window below still opens.
        if (program.isEmpty() || !QProcess::startDetached(program, arguments)) {
            ShowHostNotice(&frame, kNoSearchTool, platform::MB_ICONSTOP);
        }
    }
    manager.m_bWebService = TRUE;
    manager.m_bWebBrowser = TRUE;
    manager.OpenHtmlService("***" + query);
}

} // namespace

// Returns TRUE once a message is taken, even when its sub-command or state calls for no action,
// and FALSE only for messages the frame does not know. The service manager is dereferenced before
// the message is looked at, so it must exist before the first one arrives.
BOOL CMainFrame::OnFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    CServiceManager& manager = *g_pServiceManager;
    QWidget* navigator = FindChild(&m_wndNavigatorBar, IDC_NAVIGATOR);
    if (msg == WM_SUBWINDOWCTL) {
        switch (wParam) {
        case kSubEnableNavigator:
            if (navigator) {
                navigator->setEnabled(true);
            }
            break;
        case kSubLineLost:
            // Posted rather than sent, so this handler returns to its caller before the host event
            // is dealt with.
            PostMessage(WM_HOSTEVENT, '5', 0);
            break;
        case kSubActivate:
            // The navigator is moved to the executing item only when both exist; the frame is
            // activated in either case.
            if (CNavigatorProxy* proxy = GetNavigatorProxy(); proxy && g_pServiceManager->m_pExecutingItem) {
                proxy->UpdateNavi(g_pServiceManager->m_pExecutingItem, FALSE);
            }
            activateWindow();
            break;
        case kSubShowWindows:
            ShowChild(navigator, lParam);
            ShowChild(FindChild(m_pView, kServiceWindowId), lParam);
            break;
        default:
            break;
        }
        return TRUE;
    }
    // The ids tested against zero here and below are skipped while they are still zero; otherwise
    // a message numbered 0 would be taken for them.
    if (WM_MMPLAY_STOP_PLUGIN != 0 && msg == WM_MMPLAY_STOP_PLUGIN) {
        if (manager.Media().state == kMediaRunning) {
            manager.SendMsg(1, WM_CANCELDOWNLOAD, 0, 0, 0);
        }
        return TRUE;
    }
    if (WM_EXECREALAUDIO != 0 && msg == WM_EXECREALAUDIO) {
        // The text is only borrowed for the call: unlike the text of WM_VIEWEROPEN it is not freed
        // here. Null is passed on as an empty string.
        const char* text = reinterpret_cast<const char*>(wParam);
        manager.RunRaBrowser(text ? text : "");
        return TRUE;
    }
    switch (msg) {
    case WM_OPENHTMLSERVICE:
        // The pointer itself is kept, not a copy of the item, so the sender's item must live as
        // long as it is the current one. It is set before OpenHtmlService, together with the two
        // flags.
        manager.m_pCurrentItem = reinterpret_cast<CMenuItem*>(lParam);
        manager.m_bWebService = TRUE;
        manager.m_bWebBrowser = FALSE;
        manager.OpenHtmlService(std::string());
        return TRUE;
    case WM_ENABLENAVIGATOR:
        if (navigator) {
            // The sense is inverted: wParam 0 enables the navigator, anything else disables it.
            navigator->setEnabled(wParam == 0);
        }
        return TRUE;
    case WM_GOREQUEST: {
        // The sender hands its text over: copied, then freed here.
        const std::unique_ptr<std::string> request(reinterpret_cast<std::string*>(lParam));
        // The text must have been allocated as a std::string with new, because the unique_ptr
        // deletes it when the case returns. A null lParam becomes an empty request.
        const std::string text = request ? *request : std::string();
        GoTo(text);
        return TRUE;
    }
    case WM_PPPSWITCH:
        if (lParam == kPppUp) {
            OnPppUp(*this);
        } else if (lParam == kPppFailed) {
            // Slot 6 is given back only while the manager reports itself busy. The member then
            // sees the notice before the current service is ended.
            if (manager.IsBusy()) {
                manager.Unlock(kSlotDispatcher);
            }
            ShowHostNotice(this, kPppFailedText, platform::MB_ICONEXCLAMATION);
            manager.ServiceExit(manager.m_pCurrentItem);
        }
        return TRUE;
    case WM_VIEWEROPEN: {
        // Ownership passes to the frame, so the sender must allocate the path with new[]. It is
        // freed on return even when the path is empty or the viewer has no control and nothing is
        // opened.
        const std::unique_ptr<char[]> path(reinterpret_cast<char*>(wParam));
        if (path && path[0] != '\0' && m_wndViewer.GetControl()) {
            m_wndViewer.Open(path.get(), lParam != 0 ? 1 : 0);
        }
        return TRUE;
    }
    case WM_ONETOONETALK: {
        // The sender keeps its text.
        const char* userId = reinterpret_cast<const char*>(lParam);
        // With a null id the talk window still opens: OpenOneToOneTalk turns the empty string back
        // into null and leaves the memo's user ID as it was.
        OpenOneToOneTalk(userId ? userId : "");
        return TRUE;
    }
    case WM_SETFOCUS:
        OnSetFocus();
        return TRUE;
    case WM_ENABLEFRAME:
        manager.EnableFrame(wParam != 0 ? TRUE : FALSE);
        return TRUE;
    case WM_FILEDLGCLOSED:
        // A set pointer is not enough; the window must also report itself alive before the refresh
        // goes to it. Both parameters are handed on unchanged.
        if (manager.m_pServiceWnd && manager.m_pServiceWnd->IsWindowAlive()) {
            manager.m_pServiceWnd->RecvMsg(WM_SVCREFRESH, wParam, lParam, 1);
        }
        return TRUE;
    case WM_CLOSEHOSTWINDOW:
        OnCloseHostWindow();
        return TRUE;
    default:
        return FALSE;
    }
}

void CMainFrame::OnCloseHostWindow() {
    delete m_pHostWindow;
    // Cleared so that a second close message deletes null, which does nothing, instead of the same
    // window twice.
    m_pHostWindow = nullptr;
}

// Focus given to the frame is passed on to the service window, whether it arrives as WM_SETFOCUS
// or through focusInEvent. Without a service window it stays where it is.
void CMainFrame::OnSetFocus() {
    if (CServiceWnd* window = GetServiceWnd()) {
        window->setFocus();
    }
}

void CMainFrame::SetTopMenuText(BOOL web) {
    if (!m_pMenuBar) {
        return;
    }
    // The action is looked up by its object name, the decimal command id; when the menu lacks it,
    // nothing changes.
    if (auto* item = m_pMenuBar->findChild<QAction*>(QString::number(ID_GO_TOP))) {
        item->setText(platform::FromCp949(web ? kTopTextWeb : kTopText));
    }
}

void CMainFrame::ShowBars(BOOL show) {
    m_wndToolBar.setVisible(show);
    // The member's own choice in m_bNavigatorVisible is read but not altered, so hiding and
    // showing the bars again does not bring back a navigator bar that was switched off.
    m_wndNavigatorBar.setVisible(show && m_bNavigatorVisible);
    RecalcLayout();
}

void CMainFrame::AddGoHistory(const CMenuItem* item) {
    if (!item) {
        return;
    }
    // The header names the entry, and the page stands in when the header is empty. With both empty
    // there is nothing to record.
    const std::string& name = item->m_strHeader.empty() ? item->m_strPage : item->m_strHeader;
    if (name.empty() || !m_bRecordHistory) {
        return;
    }
    // Names that begin with ZZZ in any case stay out of the history: "zzzabc" is skipped, while
    // "ZZ" is too short to match and is recorded.
    if (name.size() >= 3 && platform::CompareNoCase(name.substr(0, 3), "ZZZ") == 0) {
        return;
    }
    // The name is stored in upper case, so "news" and "NEWS" reach the history as the same text.
    GetGoHistory().Visit(0, platform::AsciiUpper(name), item->m_strTitle);
}

void CMainFrame::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    OnSetFocus();
}
