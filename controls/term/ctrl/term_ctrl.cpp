// term_ctrl.cpp: the terminal control: its members, events, window messages and the two data paths
// (term_ctrl.h).
#include "controls/term/ctrl/term_ctrl.h"

#include "controls/term/ctrl/lanman_view.h"
#include "controls/term/ctrl/main_frame.h"
#include "controls/term/ctrl/term_idle.h"
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/picture/picture_wnd.h"
#include "controls/term/session/term_mode.h"
#include "controls/term/zmodem/le_term_zmodem.h"
#include "platform/clipboard/clipboard.h"
#include "veskutil/menuitem.h"

using namespace TermEvents;
using namespace term;

namespace {

// Connects the host to the terminal view: the host calls in through the dispatch map, the control
// answers by firing events, and window messages carry work that is put off until later. Incoming
// bytes are fetched from the host with one event, copied into the view's link and acknowledged
// with another; outgoing bytes arrive as WM_TERMPUTDATA and leave as an event. Edit and print
// calls become view commands. Ending the terminal depends on whether a transfer or a timed read is
// still on the stack, so the exit event may have to wait.
constexpr LONG kHostEvent = 1030;
constexpr LONG kStatusTerminal = 3;
constexpr LONG kModeClear = 2;
constexpr short kGetAll = 1;
constexpr UINT kTemplateId = 32767;
constexpr char kGoTop[] = "TOP";

// The module's one control, for the idle pump of its links.
CTermCtrl* gTermCtrl = nullptr;

// Events carry pointers as integers. Several pass the address of a local variable, which a handler
// may use only until Fire returns.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

const platform::DispatchMap<CTermCtrl> kDispatch{
    platform::DispProperty<&CTermCtrl::GetMenuItem, &CTermCtrl::SetMenuItem>(dispidTermMenuItem),
    platform::DispMethod<&CTermCtrl::RecvMsg>(dispidTermRecvMsg),
    platform::DispMethod<&CTermCtrl::CmdLineMsg>(dispidCmdLineMsg),
    platform::DispMethod<&CTermCtrl::IsCopyable>(dispidIsCopyable),
    platform::DispMethod<&CTermCtrl::IsPasteable>(dispidIsPasteable),
    platform::DispMethod<&CTermCtrl::IsSelAllable>(dispidIsSelAllable),
    platform::DispMethod<&CTermCtrl::Copy>(dispidCopy),
    platform::DispMethod<&CTermCtrl::Paste>(dispidPaste),
    platform::DispMethod<&CTermCtrl::SelAll>(dispidSelAll),
    platform::DispMethod<&CTermCtrl::IsFromFileable>(dispidIsFromFileable),
    platform::DispMethod<&CTermCtrl::FromFile>(dispidFromFile),
    platform::DispMethod<&CTermCtrl::Terminate>(dispidTerminate),
    platform::DispMethod<&CTermCtrl::IsPrintable>(dispidIsPrintable),
    platform::DispMethod<&CTermCtrl::Print>(dispidPrint),
};

} // namespace

void TermSystemIdle() {
    // Incoming data is pulled before one message is dispatched, so a loop that calls this keeps
    // receiving while it waits. With no control alive only the message step runs.
    if (gTermCtrl != nullptr) {
        gTermCtrl->PumpHostData();
    }
    DispatchOneMessage();
}

CTermCtrl::CTermCtrl() {
    static_assert(kTemplateId == 32767);
    setObjectName(QStringLiteral("TermCtrl"));
    // The latest control takes both global slots; the destructor clears a slot only if it still
    // holds this control.
    gTermCtrl = this;
    SetTermCtrl(this);
    const HWND self = GetSafeHwnd();
    m_pDocTemplate = std::make_unique<CControlDocTemplate>([self](QWidget* parent, CLanmanDoc* document) {
        auto* frame = new CMainFrame(parent, document, self);
        // A frame that failed to build has no view, so it is deleted and the template gets null.
        if (!frame->Create()) {
            delete frame;
            return static_cast<CControlFrame*>(nullptr);
        }
        // Must follow Create, because GetActiveView returns null until then.
        frame->GetActiveView()->OnInitialUpdate();
        return static_cast<CControlFrame*>(frame);
    });
}

CTermCtrl::~CTermCtrl() {
    term::ClosePictureWindows();
    // A later control may have taken the slot, and its pointer must survive this one's end.
    if (gTermCtrl == this) {
        gTermCtrl = nullptr;
    }
    if (GetTermCtrl() == this) {
        SetTermCtrl(nullptr);
    }
}

HRESULT CTermCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CTermCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_TIMER:
        if (wParam == kIdleUpdateTimer) {
            OnIdleUpdateTimer();
        }
        return 0;
    case WM_TERMDATA:
        // The pull option travels in lParam, and true asks for the view to be told about the new
        // bytes.
        PullHostData(static_cast<short>(lParam), true);
        return 0;
    case WM_TERMPUTDATA:
        // Here wParam is the address of the outgoing bytes and lParam their count.
        EventPutTermSvcData::Fire(*this, static_cast<LPARAM>(wParam), static_cast<LONG>(lParam));
        return 0;
    case WM_TERMEXIT:
        ServiceExit();
        return 0;
    case WM_TERMMODEOFF:
        EventServiceStatus::Fire(*this, kStatusTerminal, kModeClear, 0);
        return 0;
    case WM_TERMGOTOP:
        EventDoGo::Fire(*this, Address(kGoTop));
        return 0;
    case WM_CLOSE:
        if (CControlFrame* frame = Frame()) {
            // The frame turns this into a posted close request to its view; the control does not
            // close itself here.
            frame->SendMessage(WM_CLOSE);
        }
        return 0;
    default:
        return 0;
    }
}

void CTermCtrl::OnCreate() {
    // Clears the closing flag that Terminate and OnDestroy raise, since it is not tied to one
    // control and would carry over to the next.
    LETermZmodem::SetTerminalClosing(false);
    CActiveXDocControl::OnCreate();
    const std::string sysDir = GetSysDir();
    // Supplies a default only when no capture folder is stored, so a folder chosen in the settings
    // is kept. A system folder of C:\X gives C:\X\DOWN.
    if (!sysDir.empty() && GetCapDir().empty()) {
        SetCapDir(sysDir + "\\DOWN");
    }
}

void CTermCtrl::OnDestroy() {
    // The flag goes up and the session is detached before the base class tears down, while the
    // view can still be reached.
    LETermZmodem::SetTerminalClosing(true);
    if (CLanmanView* view = ActiveView()) {
        view->Session()->Detach();
    }
    CActiveXDocControl::OnDestroy();
}

void CTermCtrl::resizeEvent(QResizeEvent*) {
    // The frame is sized by hand to fill the control, and may not exist yet when a resize arrives.
    if (CControlFrame* frame = Frame()) {
        frame->resize(size());
    }
}

// Host to screen.

void CTermCtrl::PullHostData(short option, bool postInput) {
    char* data = nullptr;
    LONG length = 0;
    // The handler fills in both locals through their addresses. The buffer is not freed here, and
    // a null pointer or a length of zero or less ends the pull without an acknowledgement.
    EventGetTermSvcData::Fire(*this, Address(&data), Address(&length), option);
    if (length <= 0 || data == nullptr) {
        return;
    }
    // Without a view or link the full length is still acknowledged, so the host can move on and
    // the bytes are dropped.
    LONG taken = length;
    CLanmanView* view = ActiveView();
    if (view != nullptr && view->HostLink() != nullptr) {
        // The link may accept only part: if 4096 bytes are offered and 1000 fit, 1000 are
        // acknowledged and 3096 wait for the next pull.
        taken = view->HostLink()->PutHostData(data, static_cast<int>(length));
        if (postInput) {
            ::PostMessage(view->GetSafeHwnd(), WM_TERMINPUT, 0, 0);
        }
    }
    // Fired only after the bytes have been handed to the link, because the count it reports comes
    // from that call.
    EventUpdateTermSvcData::Fire(*this, taken);
    // What the link had no room for waits in the host's ring and is pulled after it is read.
    if (postInput && taken > 0 && taken < length) {
        // Requires some progress: if the link took nothing, posting again would repeat the same
        // failed pull over and over.
        PostMessage(WM_TERMDATA, 0, kGetAll);
    }
}

void CTermCtrl::PumpHostData() {
    // Passing false means no WM_TERMINPUT for the view and no follow-up pull; the idle loop calls
    // again instead.
    PullHostData(kGetAll, false);
}

// _DTerm.

LPARAM CTermCtrl::GetMenuItem() {
    return Address(pMenuItem);
}

void CTermCtrl::SetMenuItem(LPARAM item) {
    pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (pMenuItem != nullptr) {
        // Links the item back to this control. The pointer is kept as given and must stay valid,
        // because ServiceExit passes it on.
        pMenuItem->m_nItemData = Address(this);
    }
    // Starts a pull for data the host may already hold; being posted, it runs after the property
    // call.
    PostMessage(WM_TERMDATA, 0, kGetAll);
}

LONG CTermCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    // This message is also reported to the host as an event, before any local delivery.
    if (msg == kHostEvent) {
        EventSendMsg::Fire(*this, 2, msg, wParam, lParam, send);
    }
    // 0 posts the message and 1 sends it at once; any other value delivers nothing to this window.
    // The result is 0 in each case.
    if (send == 0) {
        PostMessage(static_cast<UINT>(msg), wParam, lParam);
    } else if (send == 1) {
        SendMessage(static_cast<UINT>(msg), wParam, lParam);
    }
    return 0;
}

void CTermCtrl::CmdLineMsg(LONG) {}

BOOL CTermCtrl::IsCopyable() {
    CLanmanView* view = ActiveView();
    return view != nullptr && view->HasSelection();
}

BOOL CTermCtrl::IsPasteable() {
    return !platform::GetClipboardCp949().empty();
}

BOOL CTermCtrl::IsSelAllable() {
    return TRUE;
}

void CTermCtrl::ViewCommand(UINT id) {
    // Goes straight to the view, bypassing the frame's routing. Without a view the command is
    // dropped.
    if (CLanmanView* view = ActiveView()) {
        view->OnCommand(id);
    }
}

void CTermCtrl::Copy() {
    ViewCommand(ID_EDIT_COPY);
}

void CTermCtrl::Paste() {
    ViewCommand(ID_EDIT_PASTE);
}

void CTermCtrl::SelAll() {
    ViewCommand(ID_SELECT_ALL);
}

BOOL CTermCtrl::IsFromFileable() {
    return TRUE;
}

void CTermCtrl::FromFile() {
    ViewCommand(ID_PASTE_FROM_FILE);
}

// During a transfer, or while the view waits in a timed read, the exit waits for it to unwind.
void CTermCtrl::Terminate() {
    // Tested first, since a running transfer has to unwind before the host is told to end the
    // service.
    if (TransferRunning) {
        // The transfer fails at its next port operation; its command then sends WM_TERMEXIT.
        ExitPending = true;
        LETermZmodem::SetTerminalClosing(true);
        return;
    }
    CLanmanView* view = ActiveView();
    // A busy session is closed and the call returns; firing the exit here would run it inside the
    // session's wait.
    if (view != nullptr && view->Session()->Busy()) {
        view->Session()->CloseForExit();
        return;
    }
    // Nothing is left to unwind, so the host is told at once.
    ServiceExit();
}

void CTermCtrl::SendMsgToHost(short target, LONG msg, WPARAM wParam, LPARAM lParam) {
    EventSendMsg::Fire(*this, target, msg, wParam, lParam, 0);
}

void CTermCtrl::ServiceExit() {
    // Hands back the item the host set through SetMenuItem, or zero if there was none.
    EventServiceExit::Fire(*this, Address(pMenuItem));
}

BOOL CTermCtrl::IsPrintable() {
    return GetTermMode() == TM_NORMAL;
}

void CTermCtrl::Print() {
    ViewCommand(ID_FILE_PRINT);
}

// Profile events.

std::string CTermCtrl::GetProfileString(const char* section, const char* key, const char* defaultValue) {
    // Preloaded with the default, so an event nobody answers returns it. defaultValue must not be
    // null, as it builds a std::string.
    std::string value = defaultValue;
    // The last argument is the address of a std::string, not of a character buffer, so the handler
    // must assign to that type.
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

int CTermCtrl::GetProfileInt(const char* section, const char* key, int defaultValue) {
    // Same rule as for strings: the default stands unless the handler writes through the address.
    int value = defaultValue;
    EventGetProfileInt::Fire(*this, Address(section), Address(key), defaultValue, Address(&value));
    return value;
}

void CTermCtrl::WriteProfileString(const char* section, const char* key, const char* value) {
    EventWriteProfileString::Fire(*this, Address(section), Address(key), Address(value));
}

void CTermCtrl::WriteProfileInt(const char* section, const char* key, int value) {
    EventWriteProfileInt::Fire(*this, Address(section), Address(key), value);
}

LPARAM CTermCtrl::GetFixedPalette() {
    // Stays null when no handler supplies a palette, and the caller then gets zero.
    void* palette = nullptr;
    EventGetFixedPalette::Fire(*this, Address(&palette));
    return Address(palette);
}
