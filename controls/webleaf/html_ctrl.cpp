// html_ctrl.cpp: the browser host control's interface, window messages and commands, the command
// line and the closing sequence.
#include "controls/webleaf/html_ctrl.h"

#include "controls/webleaf/webleaf_interface.h"
#include "controls/webleaf/webleaf_rules.h"
#include "controls/webleaf/webleaf_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/sysinfo/system_identity.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>

using namespace HtmlEvents;

namespace {

// Pointers cross the dispatch and event interface as plain numbers. The number carries no
// ownership, so the object behind it must live for as long as the receiver uses it.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// The next zoom level, one for the whole process.
int g_nZoomStep = 3;

// Several ids share one method, so a change to that method changes them all: the six edit queries
// answer through IsEditable, the three IsPossible ids through IsPossible, Terminate and Close
// through HtmlClose, and Print and HtmlPrint through Print.
const platform::DispatchMap<CHtmlCtrl> kDispatch{
    platform::DispProperty<&CHtmlCtrl::GetMenuItem, &CHtmlCtrl::SetMenuItem>(dispidHtmlMenuItem),
    platform::DispMethod<&CHtmlCtrl::RecvMsg>(dispidHtmlRecvMsg),
    platform::DispMethod<&CHtmlCtrl::CmdLineMsg>(dispidHtmlCmdLineMsg),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsPrintable),
    platform::DispMethod<&CHtmlCtrl::Print>(dispidHtmlPrint),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsUnDoable),
    platform::DispMethod<&CHtmlCtrl::UnDo>(dispidHtmlUnDo),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsCutable),
    platform::DispMethod<&CHtmlCtrl::Cut>(dispidHtmlCut),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsCopyable),
    platform::DispMethod<&CHtmlCtrl::Copy>(dispidHtmlCopy),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsPasteable),
    platform::DispMethod<&CHtmlCtrl::Paste>(dispidHtmlPaste),
    platform::DispMethod<&CHtmlCtrl::IsEditable>(dispidHtmlIsSelAllable),
    platform::DispMethod<&CHtmlCtrl::SelAll>(dispidHtmlSelAll),
    platform::DispMethod<&CHtmlCtrl::IsFromFileable>(dispidHtmlIsFromFileable),
    platform::DispMethod<&CHtmlCtrl::FromFile>(dispidHtmlFromFile),
    platform::DispMethod<&CHtmlCtrl::GoBack>(dispidHtmlGoBack),
    platform::DispMethod<&CHtmlCtrl::GoForward>(dispidHtmlGoForward),
    platform::DispMethod<&CHtmlCtrl::Stop>(dispidHtmlStop),
    platform::DispMethod<&CHtmlCtrl::GoHome>(dispidHtmlGoHome),
    platform::DispMethod<&CHtmlCtrl::Navigate>(dispidHtmlNavigate),
    platform::DispMethod<&CHtmlCtrl::GetUrl>(dispidHtmlGetUrl),
    platform::DispMethod<&CHtmlCtrl::GetUrlTitle>(dispidHtmlGetUrlTitle),
    platform::DispMethod<&CHtmlCtrl::HtmlClose>(dispidHtmlTerminate),
    platform::DispMethod<&CHtmlCtrl::HtmlRefresh>(dispidHtmlRefresh),
    platform::DispMethod<&CHtmlCtrl::Print>(dispidHtmlHtmlPrint),
    platform::DispMethod<&CHtmlCtrl::HtmlFontSetting>(dispidHtmlFontSetting),
    platform::DispMethod<&CHtmlCtrl::HtmlClose>(dispidHtmlClose),
    platform::DispMethod<&CHtmlCtrl::IsPossible>(dispidHtmlIsPossibleRefresh),
    platform::DispMethod<&CHtmlCtrl::IsPossible>(dispidHtmlIsPossibleFontSetting),
    platform::DispMethod<&CHtmlCtrl::IsPossible>(dispidHtmlIsPossibleClose),
    platform::DispMethod<&CHtmlCtrl::DoOption>(dispidHtmlDoOption),
    platform::DispMethod<&CHtmlCtrl::HtmlSaveAs>(dispidHtmlSaveAs),
    platform::DispMethod<&CHtmlCtrl::AboutBox>(dispidHtmlAboutBox),
};

} // namespace

CHtmlCtrl::CHtmlCtrl() = default;

// Asks the last program started from the launch table to end and closes its descriptor, which
// would otherwise stay open after the control.
CHtmlCtrl::~CHtmlCtrl() {
    EndLaunchedProgram();
}

HRESULT CHtmlCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

int CHtmlCtrl::NextZoomStep() {
    return g_nZoomStep;
}

// Messages not listed here are answered with 0, and so are unknown command ids. WM_CREATE and
// WM_HOSTEVENT pass on their handler's result.
LRESULT CHtmlCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdate();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_HTML_PRINT:
            Print();
            break;
        case ID_HTML_REFRESH:
            HtmlRefresh();
            break;
        case ID_HTML_FONT:
            HtmlFontSetting();
            break;
        case ID_HTML_CLOSE:
            // Posted, not handled here, so that closing starts from the message queue after this
            // command has returned.
            PostMessage(WM_CLOSE);
            break;
        default:
            break;
        }
        return 0;
    case WM_HOSTEVENT:
        return OnHostEvent(wParam, lParam);
    case WM_PPPSWITCH:
        OnPppSwitch(lParam);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return 0;
    }
}

// Creates the browser with this control as its event receiver. The key filter goes in only once
// the browser exists, because a refused creation ends here.
LRESULT CHtmlCtrl::OnCreate() {
    m_pBrowser = platform::CreateWebBrowser(
        this, kOlderBrowser ? platform::BrowserGeneration::Older : platform::BrowserGeneration::Newer, *this);
    if (!m_pBrowser) {
        // The answer -1 to WM_CREATE tells the creator that the window failed.
        return -1;
    }
    m_pBrowser->Widget()->setObjectName(QString::number(kBrowserWindowId));
    // The browser covers no area until resizeEvent gives it the control's size.
    m_pBrowser->Widget()->setGeometry(QRect());
    // The browser's own windows take keys before this one would see them.
    QCoreApplication::instance()->installEventFilter(this);
    return 0;
}

// A filter on the application sees the events of all its objects, so the first test lets through
// whatever is not a key press on a widget below this control. Returning true consumes the key, and
// the page does not get it.
bool CHtmlCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        !isAncestorOf(static_cast<QWidget*>(watched))) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Combinations with Ctrl or Alt stay with the page: Ctrl+Tab, for example, does not move the
    // focus between the window's controls.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    // Shift+Tab may come as Backtab or as Tab with the Shift modifier. Both must be tested before
    // the plain Tab below, which does not look at Shift and would move the focus forward.
    if (key->key() == Qt::Key_Backtab ||
        (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        focusNextPrevChild(false);
        return true;
    }
    if (key->key() == Qt::Key_Tab) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

void CHtmlCtrl::OnDestroy() {
    // A view closed while its page or pictures are still coming must not leave the frame disabled.
    ReleaseOwnLock();
    // The filter comes off while the browser's widgets still exist. After the reset below
    // m_pBrowser is null, which Exec, resizeEvent, OnClose and OnIdleUpdate test for.
    QCoreApplication::instance()->removeEventFilter(this);
    m_pBrowser.reset();
    m_arrPictures.clear();
}

// The browser covers the control; the control draws nothing of its own.
void CHtmlCtrl::resizeEvent(QResizeEvent* event) {
    const int width = event->size().width();
    const int height = event->size().height();
    if (m_pBrowser && kOlderBrowser &&
        platform::GetSystemIdentity().platformId != platform::VER_PLATFORM_WIN32_NT) {
        // The older browser on the 9x family places itself through its own properties.
        m_pBrowser->PutLeft(0);
        m_pBrowser->PutTop(0);
        m_pBrowser->PutWidth(width);
        m_pBrowser->PutHeight(height);
    } else if (m_pBrowser) {
        // The newer browser, and the older one on the NT family, are placed as ordinary child
        // widgets filling the control.
        m_pBrowser->Widget()->setGeometry(0, 0, width, height);
    }
    update();
}

LPARAM CHtmlCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

// Links both ways: the control keeps the node's address for EventServiceExit, and the node's item
// data leads back to the control. The node is not owned here. Null drops the control's pointer and
// writes to no node.
void CHtmlCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        m_pMenuItem->m_nItemData = Address(this);
    }
}

// With send 1 the message is handled before the call returns, and the result is the handler's. Any
// other value queues it, and the result tells only how the posting went.
LONG CHtmlCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    if (send == 1) {
        return static_cast<LONG>(SendMessage(static_cast<UINT>(msg), wParam, lParam));
    }
    return PostMessage(static_cast<UINT>(msg), wParam, lParam);
}

// Ends the control's own hold first, so that an unanswered request of the previous page does not
// keep the frame locked. Null counts as empty text, which changes neither mode nor page. "***"
// goes to the home page in web mode, while "NEWS.HTM^9912011200" is checked as a host page.
void CHtmlCtrl::CmdLineMsg(LPARAM text) {
    ReleaseOwnLock();
    const char* bytes = reinterpret_cast<const char*>(text);
    const webleaf::CommandLine line = webleaf::ParseCommandLine(bytes ? bytes : "");
    if (line.kind == webleaf::CommandKind::Nothing) {
        return;
    }
    if (line.kind == webleaf::CommandKind::HostPage) {
        m_bWwwMode = FALSE;
        EventWwwMode::Fire(*this, FALSE);
        CheckHostPage(line.rest);
        return;
    }
    // The mode is set before the browser is told anything, since the browser's callbacks read
    // m_bWwwMode to choose between web and host-page handling.
    m_bWwwMode = TRUE;
    EventWwwMode::Fire(*this, TRUE);
    switch (line.kind) {
    case webleaf::CommandKind::WebHome:
        m_pBrowser->GoHome();
        break;
    case webleaf::CommandKind::WebLaunch:
        Launch(line.rest);
        break;
    case webleaf::CommandKind::WebMail:
        m_pBrowser->GoHome();
        StartMailProgram();
        break;
    default:
        m_pBrowser->Navigate(line.rest);
        break;
    }
}

// Answers for all six edit queries from the host's lock alone. The browser's selection and undo
// state are not asked, so a command can be offered with nothing to act on.
BOOL CHtmlCtrl::IsEditable() {
    return LockHeld() ? FALSE : TRUE;
}

// Commands that arrive before the browser is created or after OnDestroy has released it are
// dropped.
void CHtmlCtrl::Exec(platform::BrowserCommand command) {
    if (m_pBrowser) {
        m_pBrowser->Exec(command);
    }
}

void CHtmlCtrl::Print() {
    Exec(platform::BrowserCommand::Print);
}

void CHtmlCtrl::UnDo() {
    Exec(platform::BrowserCommand::Undo);
}

void CHtmlCtrl::Cut() {
    Exec(platform::BrowserCommand::Cut);
}

void CHtmlCtrl::Copy() {
    Exec(platform::BrowserCommand::Copy);
}

void CHtmlCtrl::Paste() {
    Exec(platform::BrowserCommand::Paste);
}

void CHtmlCtrl::SelAll() {
    Exec(platform::BrowserCommand::SelectAll);
}

void CHtmlCtrl::DoOption() {
    Exec(platform::BrowserCommand::Options);
}

void CHtmlCtrl::HtmlSaveAs() {
    Exec(platform::BrowserCommand::SaveAs);
}

// The question appears only when the browser has no page to go back to, because the second
// condition is not evaluated after a successful step. Yes closes the control through the queue,
// any other answer stays on the page.
void CHtmlCtrl::GoBack() {
    if (!m_pBrowser->GoBack() && Message(webleaf_text::kLastWebItem,
                                         platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES) {
        PostMessage(WM_CLOSE);
    }
}

void CHtmlCtrl::GoForward() {
    if (!m_pBrowser->GoForward()) {
        Message(webleaf_text::kNoNextItem, platform::MB_OK | platform::MB_ICONWARNING);
    }
}

void CHtmlCtrl::Stop() {
    m_pBrowser->Stop();
}

void CHtmlCtrl::GoHome() {
    m_pBrowser->GoHome();
}

// In the older build an address with "MAILFR:" anywhere in it, in upper or lower case, starts the
// mail program and never reaches the browser. Null becomes empty text.
void CHtmlCtrl::Navigate(LPARAM address) {
    const char* bytes = reinterpret_cast<const char*>(address);
    const std::string text = bytes ? bytes : "";
    if (kOlderBrowser && webleaf::ContainsNoCase(text, "MAILFR:")) {
        StartMailProgram();
        return;
    }
    m_pBrowser->Navigate(text);
}

// The result points into m_strUrl, so it holds only until the address next changes or the control
// is destroyed. A caller that needs it longer must copy it.
LPARAM CHtmlCtrl::GetUrl() {
    return Address(m_strUrl.c_str());
}

LPARAM CHtmlCtrl::GetUrlTitle() {
    return Address(m_strTitle.c_str());
}

void CHtmlCtrl::HtmlClose() {
    PostMessage(WM_CLOSE);
}

void CHtmlCtrl::HtmlRefresh() {
    m_pBrowser->Refresh();
}

// Applies the current step and then moves on, so the stored step is the one for the next call.
// Starting from 3, successive calls give 1.25, 1.5, 0.75, 0.875 and 1. The step advances even when
// there is no browser to zoom.
void CHtmlCtrl::HtmlFontSetting() {
    if (m_pBrowser) {
        m_pBrowser->Zoom(webleaf::ZoomFactor(g_nZoomStep));
    }
    g_nZoomStep = webleaf::NextZoomLevel(g_nZoomStep);
}

// In web mode only the browser's busy state counts, and a lock held by anyone is ignored. In
// host-page mode the lock alone decides.
BOOL CHtmlCtrl::IsPossible() {
    if (m_bWwwMode) {
        return m_pBrowser->Busy() ? FALSE : TRUE;
    }
    return LockHeld() ? FALSE : TRUE;
}

void CHtmlCtrl::AboutBox() {
    Message(kOlderBrowser ? "Html Control 98, 30, 30, 3" : "Html Control 98, 30, 40, 3", platform::MB_OK);
}

// Letter '6' sends the request for a pending page and locks the frame until the answer. Letter 'm'
// says that a transfer has finished. The other letters go back to the host with target 2, as does
// '6' without a pending page in the older build; the newer build drops that one.
LRESULT CHtmlCtrl::OnHostEvent(WPARAM letter, LPARAM lParam) {
    switch (letter) {
    case '6':
        if (!m_strPage.empty()) {
            RequestHost(m_strPage, 'm');
            TakeLockIfFree();
        } else if (kOlderBrowser) {
            EventSendMsg::Fire(*this, 2, WM_HOSTEVENT, letter, lParam, 0);
        }
        break;
    case 'm':
        OnHostAnswer();
        break;
    default:
        // A service command in place of the awaited page or picture: the hold on the frame ends.
        if (letter == 'Q') {
            ReleaseOwnLock();
        }
        EventSendMsg::Fire(*this, 2, WM_HOSTEVENT, letter, lParam, 0);
        break;
    }
    return 0;
}

// A web session with ConnectMode "A" does not exit here: it asks for the dial-up switch, takes the
// lock and leaves the exit to OnPppSwitch. Other sessions fire EventServiceExit at once.
void CHtmlCtrl::OnClose() {
    if (kOlderBrowser && m_pBrowser) {
        m_pBrowser->Stop();
    }
    EventWwwMode::Fire(*this, FALSE);
    if (m_bWwwMode) {
        // Cleared before the switch is requested, so one web session asks for it at most once.
        m_bWwwMode = FALSE;
        if (Profile("Services", "ConnectMode", "") == "A") {
            EventSendMsg::Fire(*this, 1, WM_PPPSWITCH, 1, 0, 0);
            TakeLockIfFree();
            return;
        }
    }
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
}

// Results 4 and 5 both end the service, 5 after an error message. Any other result just gives back
// the lock taken in OnClose.
void CHtmlCtrl::OnPppSwitch(LPARAM result) {
    ReleaseOwnLock();
    if (result == 4) {
        EventWwwMode::Fire(*this, FALSE);
        EventServiceExit::Fire(*this, Address(m_pMenuItem));
    } else if (result == 5) {
        EventWwwMode::Fire(*this, FALSE);
        Message(webleaf_text::kPppCloseFailed, platform::MB_OK | platform::MB_ICONERROR);
        EventServiceExit::Fire(*this, Address(m_pMenuItem));
    }
}

void CHtmlCtrl::OnIdleUpdate() {
    // An unlock-all (the stop button, a line loss) has taken the control's hold away: it must not
    // later release a hold another owner took since.
    if (m_bHoldsLock && !LockHeld()) {
        m_bHoldsLock = false;
    }
    if (!m_pBrowser) {
        return;
    }
    if (m_bWwwMode) {
        EventStopOn::Fire(*this, m_pBrowser->Busy() ? TRUE : FALSE);
    }
    if (m_bClosePending) {
        // Cleared before posting, so that one request to close yields one WM_CLOSE however many
        // idle passes follow.
        m_bClosePending = FALSE;
        PostMessage(WM_CLOSE);
    }
}

// The host writes its answer through the address while the event is being fired. Without an answer
// held stays 0, which reads as free. A hold of any owner counts, not just slot 6.
bool CHtmlCtrl::LockHeld() {
    int held = 0;
    EventServiceStatus::Fire(*this, 6, 3, Address(&held));
    return held != 0;
}

// If another owner holds the lock, nothing is taken and m_bHoldsLock is not set, so ReleaseOwnLock
// will leave that hold alone.
void CHtmlCtrl::TakeLockIfFree() {
    if (!LockHeld()) {
        EventServiceStatus::Fire(*this, 6, 1, 6);
        m_bHoldsLock = true;
    }
}

// Can be called at any time and repeatedly: without a hold of its own the control fires no
// release. The flag is cleared even if the lock has already gone.
void CHtmlCtrl::ReleaseOwnLock() {
    if (m_bHoldsLock && LockHeld()) {
        EventServiceStatus::Fire(*this, 6, 2, 6);
    }
    m_bHoldsLock = false;
}

// The text must be in the service data before the command that makes the host use it. Its length
// includes the closing zero: "news.htm" is put as 9 bytes.
void CHtmlCtrl::RequestHost(const std::string& text, char letter) {
    EventPutSvcData::Fire(*this, Address(text.c_str()), static_cast<LONG>(text.size() + 1));
    EventSendMsg::Fire(*this, 1, WM_HOSTCOMMAND, static_cast<WPARAM>(letter), 0, 0);
}

// The last argument is the address of a std::string, not of a character buffer, and the host must
// write to it as such. The default stays in place if no one answers.
std::string CHtmlCtrl::Profile(const char* section, const char* key, const char* defaultValue) {
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

int CHtmlCtrl::Message(const std::string& text, UINT type) {
    return platform::MessageBox(this, text, webleaf_text::kCaption, type);
}

// Browser events of web mode; the host-page ones are in host_pages.cpp.
void CHtmlCtrl::OnProgressChange(long progress, long progressMax) {
    if (m_bWwwMode) {
        // The maximum goes first, the reverse of this method's own parameters: 30 of 100 is fired
        // as 100, 30.
        EventProgress::Fire(*this, progressMax, progress);
    }
}

void CHtmlCtrl::OnDownloadComplete() {
    if (m_bWwwMode) {
        EventProgress::Fire(*this, 0, 0);
    }
}

void CHtmlCtrl::OnTitleChange(const std::string& title) {
    if (m_bWwwMode) {
        // Titles of host pages are not stored, so GetUrlTitle keeps the last web title after a
        // change to host-page mode.
        m_strTitle = title;
    }
}

void CHtmlCtrl::OnNavigateComplete(const std::string&) {
    if (m_bWwwMode) {
        EventProgress::Fire(*this, 0, 0);
    } else {
        m_pBrowser->Refresh();
    }
}
