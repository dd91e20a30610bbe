// tesuji_ctrl.cpp: the problem control's automation members, letter routing, requests, wait state
// and end.
#include "controls/tesuji/tesuji_ctrl.h"

#include "controls/tesuji/death_host_wnd.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/tesuji_interface.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"

#include <QPainter>
#include <QPointer>

namespace tesuji {

using namespace TesujiEvents;

namespace {

// The timer is armed only by the wait that raises the count from 0 and repeats until the count is
// back at 0.
constexpr UINT_PTR kWaitTimer = 1; // the wait's timer 0
constexpr int kWaitSeconds = 10;

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Invoke looks up each automation call here, so a member missing from this map can't be reached by
// dispatch id.
const platform::DispatchMap<CTesujiCtrl> kDispatch{
    platform::DispProperty<&CTesujiCtrl::GetMenuItem, &CTesujiCtrl::SetMenuItem>(TesujiMethod::pMenuItem),
    platform::DispMethod<&CTesujiCtrl::CmdLineMsg>(TesujiMethod::CmdLineMsg),
    platform::DispMethod<&CTesujiCtrl::IsExitPossible>(TesujiMethod::IsExitPossible),
    platform::DispMethod<&CTesujiCtrl::ProcessPedingExit>(TesujiMethod::ProcessPedingExit),
    platform::DispMethod<&CTesujiCtrl::RecvMsg>(TesujiMethod::RecvMsg),
    platform::DispMethod<&CTesujiCtrl::Terminate>(TesujiMethod::Terminate),
};

} // namespace

TesujiMessages::TesujiMessages()
    : WM_INFOCONTENT(RegisterWindowMessage("WM_INFOCONTENT")),
      WM_INFOLIST(RegisterWindowMessage("WM_INFOLIST")),
      WM_INFODIALOG(RegisterWindowMessage("WM_INFODIALOG")),
      WM_INFOMMFILE(RegisterWindowMessage("WM_INFOMMFILE")),
      WM_INFOEXIT(RegisterWindowMessage("WM_INFOEXIT")) {}

// The ids are registered on the first call and kept for the life of the module, so RecvMsg and the
// receiving window compare the same values.
const TesujiMessages& Messages() {
    static const TesujiMessages messages;
    return messages;
}

std::string IdleNoticeText() {
    return platform::Utf8ToCp949("자동 접속 차단 시간동안 아무런 키입력이 없어\n서비스를 종료합니다.\n\n"
                                 "바둑(사활) 중 자동 접속 차단 시간에 관계없이 계속하여\n"
                                 "서비스를 이용하시려면 '설정' 버튼을 누르신후\n"
                                 "'자동접속차단 일시중지' 항목을 체크해두시면 됩니다.");
}

CTesujiCtrl::CTesujiCtrl() {
    Messages();
}

CTesujiCtrl::~CTesujiCtrl() {
    // The notice belongs to the close path; a control deleted without it just lets its windows go.
    m_pHostWnd.reset();
}

HRESULT CTesujiCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CTesujiCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_TIMER:
        // Each tick gives up one outstanding wait, not all of them.
        if (wParam == kWaitTimer) {
            EndWait();
        }
        return 0;
    default:
        return 0;
    }
}

LPARAM CTesujiCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

// Links both ways: the control keeps the raw pointer and the item gets the control's address in
// m_nItemData. The control doesn't own the item, yet OnDestroy hands the pointer back in the exit
// event. Null just clears the link.
void CTesujiCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        m_pMenuItem->m_nItemData = Address(this);
    }
}

void CTesujiCtrl::CmdLineMsg(LPARAM) {
    // A repeated call keeps the existing window, and a call after OnDestroy must not bring the
    // service back to life.
    if (m_pHostWnd || m_bDestroyed) {
        return;
    }
    m_pHostWnd = std::make_unique<CDeathHostWnd>(*this);
    m_pHostWnd->Create();
}

bool CTesujiCtrl::IsExitPossible() {
    return true;
}

void CTesujiCtrl::ProcessPedingExit() {
    m_bPendingExit = true;
}

// Host events whose letter has a registered message go to the host-message window; everything else
// is passed on through EventSendMsg with its parameters unchanged. Only the low 16 bits of
// sendOption count.
LONG CTesujiCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long sendOption) {
    const auto send = static_cast<short>(sendOption & 0xFFFF);
    if (msg != static_cast<LONG>(WM_HOSTEVENT)) {
        EventSendMsg::Fire(*this, 2, msg, wParam, lParam, send);
        return 0;
    }
    const char letter = static_cast<char>(wParam);
    const TesujiMessages& messages = Messages();
    UINT registered = 0;
    switch (letter) {
    case '5':
        registered = messages.WM_INFOEXIT;
        break;
    case 'K':
        registered = messages.WM_INFOCONTENT;
        break;
    case 'L':
        registered = messages.WM_INFOLIST;
        break;
    case 'N':
        registered = messages.WM_INFOMMFILE;
        break;
    case 'Q':
        // Once an exit is pending, 'Q' maps to 0 and so takes the pass-on path below instead of
        // reaching the problem window.
        registered = m_bPendingExit ? 0 : messages.WM_INFODIALOG;
        break;
    default:
        break;
    }
    if (registered == 0) {
        EventSendMsg::Fire(*this, 2, static_cast<LONG>(WM_HOSTEVENT), wParam, lParam, send);
        return 0;
    }
    // Before CmdLineMsg and after OnDestroy there is no window, and the letter is dropped.
    if (!m_pHostWnd) {
        return 0;
    }
    // 0 queues the message, 1 handles it before RecvMsg returns, and other values deliver nothing.
    if (send == 0) {
        m_pHostWnd->PostMessage(registered, wParam, lParam);
    } else if (send == 1) {
        m_pHostWnd->SendMessage(registered, wParam, lParam);
    }
    return 0;
}

// Posted, so the caller gets control back before the notice and the teardown run.
void CTesujiCtrl::Terminate() {
    PostMessage(WM_CLOSE);
}

// An unlisted letter returns FALSE before any event is fired or wait begun. The data event must
// come before the command that refers to it. The length includes the closing NUL:
// "1|x1100001.dtp|" has 15 characters and is announced as 16.
BOOL CTesujiCtrl::SendToHost(char letter, const char* text, BOOL wait) {
    if (text == nullptr) {
        return FALSE;
    }
    LPARAM option = 0;
    switch (letter) {
    case 'J':
    case 'K':
    case 'S':
        option = 1;
        break;
    case 'R':
    case 'U':
    case 'V':
        option = 0;
        break;
    default:
        return FALSE;
    }
    const std::string request(text);
    EventPutSvcData::Fire(*this, Address(request.c_str()), static_cast<LONG>(request.size() + 1));
    EventSendMsg::Fire(*this, 1, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter), option, 0);
    if (wait) {
        BeginWait(kWaitSeconds);
    }
    return TRUE;
}

// Only the first wait shows the window, disables the panes and starts the timer; nested waits just
// add to the count, and their seconds are ignored. With two waits and no answers, the tick at 10
// seconds leaves 1 and the panes stay disabled; the tick at 20 seconds leaves 0 and releases them.
void CTesujiCtrl::BeginWait(int seconds) {
    if (m_nWaitCount == 0) {
        CRerivFrame* frame = m_pHostWnd ? m_pHostWnd->Frame() : nullptr;
        ShowWaitWindow(platform::Utf8ToCp949("잠시만 기다려주세요..."), frame);
        if (frame) {
            frame->EnablePanes(FALSE);
        }
        EventServiceStatus::Fire(*this, 6, 1, 1);
        SetTimer(kWaitTimer, static_cast<UINT>(seconds * 1000));
    }
    ++m_nWaitCount;
}

void CTesujiCtrl::EndWait() {
    --m_nWaitCount;
    if (m_nWaitCount == 0) {
        HideWaitWindow();
        if (CRerivFrame* frame = m_pHostWnd ? m_pHostWnd->Frame() : nullptr) {
            frame->EnablePanes(TRUE);
        }
        EventServiceStatus::Fire(*this, 6, 2, 1);
        KillTimer(kWaitTimer);
    }
    // An unmatched call takes the count from 0 to -1, skips the release above and is reset here,
    // so the next BeginWait still starts from 0.
    if (m_nWaitCount < 0) {
        m_nWaitCount = 0;
    }
}

void CTesujiCtrl::OnClose() {
    if (m_bDestroyed) {
        return;
    }
    // The host ended the service while the member still had the problem window open.
    if (m_pHostWnd && m_pHostWnd->Frame()) {
        // The control can be deleted or torn down while the notice is open, so no member may be
        // read until this pointer has been checked.
        const QPointer<CTesujiCtrl> alive(this);
        ShowOkMessage(IdleNoticeText(), m_pHostWnd->Frame());
        if (!alive || m_bDestroyed) {
            return;
        }
    }
    // The exit event fired by OnDestroy may lead its receiver to delete the control. If it
    // survives, deleteLater puts off the deletion until the current message handling has unwound.
    const QPointer<CTesujiCtrl> alive(this);
    OnDestroy();
    if (alive) {
        hide();
        deleteLater();
    }
}

void CTesujiCtrl::OnDestroy() {
    if (m_bDestroyed) {
        return;
    }
    // Set before anything else so that a call re-entering during the teardown returns at once and
    // the exit event fires only once.
    m_bDestroyed = true;
    KillTimer(kWaitTimer);
    HideWaitWindow();
    // One release matches the single lock event of BeginWait, however many waits were counted.
    if (m_nWaitCount > 0) {
        m_nWaitCount = 0;
        EventServiceStatus::Fire(*this, 6, 2, 1);
    }
    // The window goes first, so it no longer exists when the exit event's receiver runs.
    m_pHostWnd.reset();
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
}

void CTesujiCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}

// Passes the addresses of the caller's own variables, through which the event's receiver can
// return the data pointer and length.
void CTesujiCtrl::FireGetSvcData(char** data, LONG* length, short option) {
    EventGetSvcData::Fire(*this, Address(data), Address(length), option);
}

void CTesujiCtrl::FireUpdateSvcData(LONG length) {
    EventUpdateSvcData::Fire(*this, length);
}

} // namespace tesuji
