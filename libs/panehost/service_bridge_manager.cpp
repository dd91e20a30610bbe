// service_bridge_manager.cpp: creating, reusing and destroying the library's windows.
#include "libs/panehost/service_bridge_manager.h"

#include "libs/panehost/install_checks.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QTimer>

namespace panehost {
namespace {

// Creates, reuses and destroys the service window, the presentation window, the navigator and the
// memo window. A general request passes through ChooseService, whose action selects the creating
// method; the result's flags are filled in only on success. Destruction goes through
// DestroyWindow, which deletes at once or, while a control's code may be on the stack, parks the
// window in retired_ until a timer finds the program idle. The windows are held by QPointer, so
// one that Qt deletes with its parent reads as null here.
constexpr std::size_t kMaxPath = 260;
constexpr std::size_t kMaxSearchText = 1024;
constexpr int kRetiredRetryMs = 20;

// "등록된 검색도구를 실행할 수 없습니다. 직접 검색도구를 실행시켜 주십시요."
constexpr char kToolFailed[] = "\xB5\xEE\xB7\xCF\xB5\xC8 \xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8\xB8\xA6 "
                               "\xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. "
                               "\xC1\xF7\xC1\xA2 \xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8\xB8\xA6 "
                               "\xBD\xC7\xC7\xE0\xBD\xC3\xC4\xD1 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xE4.";

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// The kinds that fail without a box.
bool FailsQuietly(Wrapper wrapper) {
    // Only the message box is left out for these kinds: FailCreation still removes their
    // registration and deletes the window.
    return wrapper == Wrapper::CRerivReview || wrapper == Wrapper::CBbs || wrapper == Wrapper::CSingbox ||
           wrapper == Wrapper::CKwd;
}

// No hosted control's code is on the stack: none runs now, and no box or menu runs a loop of its own
// (perhaps inside a control's handler).
bool MayDeleteNow() {
    return !ControlHost::ControlCodeRunning() && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

// The search text as one argument: without its leading blank and control bytes, at most 1,024 bytes.
std::string SearchArgument(const std::string& searchText) {
    std::string argument;
    for (std::size_t i = 0; i < searchText.size() && argument.size() < kMaxSearchText; ++i) {
        const auto c = static_cast<unsigned char>(searchText[i]);
        // For example, a blank, "ab", a tab and "c d" give "abc d": later blanks stay. Bytes from
        // 0x80 up pass, and CP949 trail bytes start at 0x41, so the filter does not take half of a
        // character.
        if (c >= 0x20 && c != 0x7F && !(argument.empty() && c == ' ')) {
            argument.push_back(static_cast<char>(c));
        }
    }
    return argument;
}

} // namespace

ServiceBridgeManager::ServiceBridgeManager(std::string exeDir) : exeDir_(std::move(exeDir)) {}

std::string ServiceBridgeManager::ReadExeDir() {
    std::string dir =
        platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\lumowin\\Path", "ExeDir");
    // A longer path counts as no folder at all. The install checks do not search when the folder
    // is empty.
    return dir.size() > kMaxPath ? std::string() : dir;
}

ServiceBridgeManager::~ServiceBridgeManager() {
    // TearDown may have run before: it then finds the pointers cleared and the list empty, and
    // changes nothing.
    TearDown();
}

void ServiceBridgeManager::TearDown() {
    // At process exit the application may already be gone, and the widgets with it.
    if (QCoreApplication::instance()) {
        DestroyWindow(serviceWindow_);
        DestroyWindow(presentationWindow_);
        DestroyWindow(navigator_);
        DestroyWindow(memo_);
        // The library's code goes with it: nothing may wait any longer.
        DeleteRetired();
    }
    // The timer's callback holds this manager's address, so the timer must not outlive it.
    flushTimer_.reset();
}

template <typename T> void ServiceBridgeManager::DestroyWindow(QPointer<T>& window) {
    T* object = window.data();
    if (!object) {
        return;
    }
    // Cleared before the control is destroyed, so a call that comes back in meanwhile finds no
    // window and cannot destroy it twice.
    window.clear();
    if (!QCoreApplication::instance()) {
        return;
    }
    if (MayDeleteNow()) {
        object->DestroyControl();
        delete object;
        return;
    }
    // Its own code may still be on the stack (it reported its end and the client went on from
    // there, or it runs a box): the window goes now, the object once that code has returned.
    object->hide();
    object->RetireControl();
    retired_.emplace_back(object);
    // A delay of 0 fires on the next turn of the event loop. If that is a loop nested inside a
    // handler, the idle test fails and the 20 ms retry takes over.
    ScheduleDeleteRetired(0);
}

void ServiceBridgeManager::ScheduleDeleteRetired(int delayMs) {
    if (!flushTimer_) {
        flushTimer_ = std::make_unique<QTimer>();
        flushTimer_->setSingleShot(true);
        QObject::connect(flushTimer_.get(), &QTimer::timeout, [this] { DeleteRetiredWhenIdle(); });
    }
    // A timer already running keeps its time: one firing deletes the whole list, whichever window
    // started it.
    if (!flushTimer_->isActive()) {
        flushTimer_->start(delayMs);
    }
}

void ServiceBridgeManager::DeleteRetiredWhenIdle() {
    if (!MayDeleteNow()) {
        ScheduleDeleteRetired(kRetiredRetryMs);
        return;
    }
    DeleteRetired();
}

void ServiceBridgeManager::DeleteRetired() {
    std::vector<QPointer<QWidget>> retired;
    // The list is emptied first, because a deletion can run code that retires another window. That
    // one goes into the fresh list and does not disturb the loop.
    retired.swap(retired_);
    for (const QPointer<QWidget>& window : retired) {
        // The pointer is null if the parent has deleted the window meanwhile, and deleting null
        // does nothing.
        delete window.data();
    }
}

void ServiceBridgeManager::CopyRequest(const SERVICE_REQUEST& request) {
    // The node and the parent are kept as plain pointers and still belong to the client; the
    // creating methods read these fields instead of the request.
    item_ = request.item;
    parent_ = request.parent;
    pageName_ = request.pageName;
    controlId_ = request.controlId;
}

void ServiceBridgeManager::HidePresentation() {
    // The window is told only when the state changes. The flag below is set even without a live
    // window, so it records the last state asked for.
    if (presentationShown_ && PresentationLive()) {
        presentationWindow_->DMShowZVS(FALSE, 0);
    }
    presentationShown_ = FALSE;
}

void ServiceBridgeManager::ShowPresentation() {
    if (!presentationShown_ && PresentationLive()) {
        presentationWindow_->DMShowZVS(TRUE, 0);
    }
    presentationShown_ = TRUE;
}

void ServiceBridgeManager::FailCreation(CServiceControlWnd* window) {
    const Wrapper wrapper = window->GetWrapper();
    // The class is read from the window, which is therefore deleted last. Without its registration
    // the control no longer passes CheckRow as already registered.
    RemoveRegistration(window->Class().progId);
    if (!FailsQuietly(wrapper)) {
        const std::string name = wrapper == Wrapper::CChat ? "CCHAT" : window->Class().className;
        platform::AfxMessageBox("Failed to create " + name);
    }
    delete window;
}

BOOL ServiceBridgeManager::CreateServiceWindow(CServiceWnd** out, Wrapper wrapper, LPARAM item,
                                               const ServiceChoice& start) {
    auto* window = new CServiceControlWnd(wrapper);
    // This overwrites the only pointer kept to an earlier service window, so KillSvcBridge has to
    // come before the next creation. If creation fails, FailCreation deletes the window and the
    // QPointer turns null by itself.
    serviceWindow_ = window;
    if (!window->CreateControl(parent_, controlId_)) {
        FailCreation(window);
        *out = nullptr;
        return FALSE;
    }
    *out = window;
    window->SetPMenuItem(item);
    if (start.code == ServiceChoice::Code::Number) {
        window->CmdLineMsg(start.number);
    } else if (start.code == ServiceChoice::Code::Text) {
        // The text crosses as the address of its bytes. They belong to the caller's choice and
        // last only until the creation returns.
        window->CmdLineMsg(Address(start.text.c_str()));
    }
    return TRUE;
}

BOOL ServiceBridgeManager::ShowPresentationFor(CServiceWnd** out) {
    // A live window is kept with its control: it is shown again and given the new node, while the
    // request's parent and control id have no effect on it.
    if (presentationWindow_ && presentationWindow_->IsWindowAlive()) {
        *out = presentationWindow_;
        ShowPresentation();
        presentationWindow_->SetPMenuItem(Address(item_));
        return TRUE;
    }
    // A window object whose control is gone is not thrown away: the new control is created in it.
    CServiceControlWnd* window = presentationWindow_;
    if (!window) {
        window = new CServiceControlWnd(Wrapper::CZvshost);
        presentationWindow_ = window;
    }
    if (!window->CreateControl(parent_, controlId_)) {
        presentationWindow_.clear();
        FailCreation(window);
        *out = nullptr;
        return FALSE;
    }
    *out = window;
    window->SetPMenuItem(Address(item_));
    // The new window counts as shown without a DMShowZVS call.
    presentationShown_ = TRUE;
    return TRUE;
}

BOOL ServiceBridgeManager::StartWebByScript(CServiceWnd** out, const ServiceChoice& choice,
                                            SERVICE_RESULT* result) {
    if (ReadClientProfile("Services", "ConnectMode") == "A") {
        result->waitFlag = TRUE; // the client waits for the dial-up switch and asks again
        return FALSE;
    }
    // The external tool runs in addition to the browser window, not in its place: if it fails to
    // start, the box appears and the window is still created.
    const std::string tool = ReadClientProfile("Web Browser", "Tool");
    if (!tool.empty()) {
        platform::ProgramStart start{tool, {}, {}};
        // A search text with nothing left after filtering adds no argument, so the tool starts
        // without one.
        if (const std::string argument = SearchArgument(choice.searchText); !argument.empty()) {
            start.arguments.push_back(argument);
        }
        if (platform::StartProgram(start) == 0) {
            platform::AfxMessageBox(kToolFailed);
        }
    }
    if (!CreateServiceWindow(out, Wrapper::CHtml, Address(item_), ServiceChoice{})) {
        return FALSE;
    }
    // The search text goes in unfiltered here, unlike the tool's argument: "news" gives "***news".
    result->address = "***" + choice.searchText;
    result->frameFlags = choice.words.frameFlags;
    result->exitFlags = choice.words.exitFlags;
    return TRUE;
}

BOOL ServiceBridgeManager::CreateServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                               SERVICE_RESULT* result) {
    if (!out || !request || !result) {
        return FALSE;
    }
    CopyRequest(*request);
    const CMenuItem* item = request->item;
    // The same test as in CheckExist, but a presentation on screen is hidden as well.
    if (!item && request->type >= 1 && request->type <= 3) {
        HidePresentation();
        return FALSE; // no node, no service
    }
    const ServiceChoice choice = item ? ChooseService(request->type, item->m_strPage, item->m_strScript)
                                      : ChooseService(request->type, {}, {});
    // Hiding comes before the new window is created and is not undone if that creation fails.
    if (choice.hide) {
        HidePresentation();
    }
    BOOL created = FALSE;
    switch (choice.action) {
    case ServiceChoice::Action::None:
        return FALSE;
    // This succeeds without a window: out is not written, so the caller must go by goName and not
    // by the window pointer.
    case ServiceChoice::Action::GoName:
        result->frameFlags = choice.words.frameFlags;
        result->goName = choice.goName;
        return TRUE;
    case ServiceChoice::Action::WebByScript:
        // Returned directly, because StartWebByScript fills in the result itself, including the
        // wait flag on its failing path.
        return StartWebByScript(out, choice, result);
    case ServiceChoice::Action::Presentation:
        created = ShowPresentationFor(out);
        break;
    case ServiceChoice::Action::Window:
        created = CreateServiceWindow(out, choice.wrapper, Address(item_), choice);
        break;
    }
    // After a failure the result keeps the flags the caller put in.
    if (created) {
        result->frameFlags = choice.words.frameFlags;
        result->exitFlags = choice.words.exitFlags;
    }
    return created;
}

void ServiceBridgeManager::KillSvcBridge(CServiceWnd** out, BOOL alsoPresentation) {
    DestroyWindow(serviceWindow_);
    // Unless asked otherwise, the presentation window survives the end of a service, and
    // ShowPresentationFor can use it again.
    if (alsoPresentation && presentationWindow_) {
        DestroyWindow(presentationWindow_);
        presentationShown_ = FALSE;
    }
    if (out) {
        *out = nullptr;
    }
}

BOOL ServiceBridgeManager::CreateNoticeServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                     SERVICE_RESULT* result) {
    if (!out || !request || !result) {
        return FALSE;
    }
    HidePresentation();
    // The node is not taken over: item_ keeps its earlier value, and the notice window is given 0
    // and then the request's argument.
    parent_ = request->parent;
    controlId_ = request->controlId;
    pageName_ = request->pageName;
    if (!CreateServiceWindow(out, Wrapper::CNotice, 0, ServiceChoice{})) {
        return FALSE;
    }
    (*out)->CmdLineMsg(request->arg);
    result->frameFlags = Words::kNotice.frameFlags;
    result->exitFlags = Words::kNotice.exitFlags;
    return TRUE;
}

BOOL ServiceBridgeManager::CreateZVSHOSTServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                      SERVICE_RESULT* result) {
    if (!out || !request || !result) {
        return FALSE;
    }
    parent_ = request->parent;
    controlId_ = request->controlId;
    item_ = request->item;
    // A new presentation window each time; an earlier one would otherwise be left behind.
    DestroyWindow(presentationWindow_);
    // With the pointer cleared, ShowPresentationFor takes its creating path and sets this flag
    // again on success.
    presentationShown_ = FALSE;
    if (!ShowPresentationFor(out)) {
        return FALSE;
    }
    result->frameFlags = Words::kPresentationWindow.frameFlags;
    result->exitFlags = Words::kPresentationWindow.exitFlags;
    return TRUE;
}

BOOL ServiceBridgeManager::CreateHtmlServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                   SERVICE_RESULT* result) {
    if (!out || !request || !result) {
        return FALSE;
    }
    HidePresentation();
    CopyRequest(*request);
    // The flags match those of a web page opened by script, but neither the connect mode nor the
    // external tool is looked at, and the address is left alone.
    if (!CreateServiceWindow(out, Wrapper::CHtml, Address(item_), ServiceChoice{})) {
        return FALSE;
    }
    result->frameFlags = Words::kWebByScript.frameFlags;
    result->exitFlags = Words::kWebByScript.exitFlags;
    return TRUE;
}

BOOL ServiceBridgeManager::CreateTerminalServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                       SERVICE_RESULT* result) {
    if (!out || !request || !result) {
        return FALSE;
    }
    HidePresentation();
    parent_ = request->parent;
    controlId_ = request->controlId;
    item_ = request->item;
    // The node goes to the terminal window, but the page name is not copied from the request.
    if (!CreateServiceWindow(out, Wrapper::CTerm, Address(item_), ServiceChoice{})) {
        return FALSE;
    }
    result->frameFlags = Words::kTerminal.frameFlags;
    result->exitFlags = Words::kTerminal.exitFlags;
    return TRUE;
}

void ServiceBridgeManager::DMShowZVS(BOOL show, short frameId) {
    // The request goes straight to the window and leaves presentationShown_ alone, so
    // HidePresentation and ShowPresentation do not notice it.
    if (PresentationLive()) {
        presentationWindow_->DMShowZVS(show, frameId);
    }
}

BOOL ServiceBridgeManager::DMIsShownZVS(short frameId) {
    // FALSE also means that there is no live presentation window.
    return PresentationLive() ? presentationWindow_->DMIsShownZVS(frameId) : FALSE;
}

BOOL ServiceBridgeManager::DMIsOpenableZVS(short frameId) {
    return PresentationLive() ? presentationWindow_->DMIsOpenableZVS(frameId) : FALSE;
}

void ServiceBridgeManager::DMOpenZVS(short frameId, BOOL reopen) {
    if (PresentationLive()) {
        presentationWindow_->DMOpenZVS(frameId, reopen);
    }
}

LONG ServiceBridgeManager::DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return PresentationLive() ? presentationWindow_->DMRecvServiceMsg(msg, wParam, lParam, send) : 0;
}

BOOL ServiceBridgeManager::CreateMemoBuddyOcxBridge(CMemoProxy** out, QWidget* parent, UINT id) {
    DestroyWindow(memo_); // a second creation replaces the first rather than leaking it
    auto* memo = new CMemo;
    memo_ = memo;
    if (!memo->CreateControl(parent, id)) {
        // Unlike FailCreation, this keeps both the registration and the window object. The object
        // stays in memo_ until the next creation, DestroyMemoBuddyOcxBridge or TearDown, and out
        // is not written.
        platform::AfxMessageBox("Failed to create Memo\n");
        return FALSE;
    }
    if (out) {
        *out = memo;
    }
    // The memo starts hidden; the client shows it through the proxy it has just received.
    memo->ShowMemo(FALSE);
    return TRUE;
}

void ServiceBridgeManager::DestroyMemoBuddyOcxBridge(CMemoProxy** out) {
    // If the window is already gone, for instance deleted with its parent, out is left as it was.
    if (memo_) {
        DestroyWindow(memo_);
        if (out) {
            *out = nullptr;
        }
    }
}

BOOL ServiceBridgeManager::CreateNavigatorOcxBridge(CNavigatorProxy** out, QWidget* parent, UINT id) {
    DestroyWindow(navigator_);
    auto* navigator = new CNavigator;
    navigator_ = navigator;
    // A failure is handled as for the memo: the window object stays in navigator_ and out is not
    // written.
    if (!navigator->CreateControl(parent, id)) {
        platform::AfxMessageBox("Failed to create Navigator\n");
        return FALSE;
    }
    if (out) {
        *out = navigator;
    }
    return TRUE;
}

void ServiceBridgeManager::DestroyNavigatorOcxBridge(CNavigatorProxy** out) {
    if (navigator_) {
        // This clears navigator_ at once, even when the object itself has to wait in the retired
        // list.
        DestroyWindow(navigator_);
        if (out) {
            *out = nullptr;
        }
    }
}

} // namespace panehost
