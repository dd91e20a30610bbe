// service_status.cpp: the service manager's entry to the status table, its named operations, and
// what the table asks of the frame, the driver and the session clock.
#include "client/session/service_manager.h"

#include "client/session/session_messages.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "platform/core/clock.h"

namespace {

// Types 3, 5 and 6 go in the first argument of ServiceStatus and modes 1 to 3 in the second, so
// kTerminalType and kQuery share the number 3 without clashing.
constexpr LONG kLockType = 6;
constexpr LONG kLoggedInType = 5;
constexpr LONG kTerminalType = 3;
constexpr LONG kSet = 1;
constexpr LONG kClear = 2;
constexpr LONG kQuery = 3;

} // namespace

LONG CServiceManager::ServiceStatus(LONG type, LONG mode, LPARAM value) {
    return m_status.ServiceStatus(type, mode, value);
}

// The query answers through the address passed as its value; held starts at 0, so a query that
// writes nothing reads as not busy.
BOOL CServiceManager::IsBusy() {
    std::int32_t held = 0;
    ServiceStatus(kLockType, kQuery, reinterpret_cast<LPARAM>(&held));
    return held;
}

void CServiceManager::Lock(int slot) {
    ServiceStatus(kLockType, kSet, slot);
}

void CServiceManager::Unlock(int slot) {
    ServiceStatus(kLockType, kClear, slot);
}

BOOL CServiceManager::IsLoggedIn() {
    std::int32_t set = 0;
    ServiceStatus(kLoggedInType, kQuery, reinterpret_cast<LPARAM>(&set));
    return set;
}

void CServiceManager::SetLoggedIn() {
    ServiceStatus(kLoggedInType, kSet, 0);
}

void CServiceManager::ClearLoggedIn() {
    ServiceStatus(kLoggedInType, kClear, 0);
}

BOOL CServiceManager::IsTerminalMode() {
    std::int32_t set = 0;
    ServiceStatus(kTerminalType, kQuery, reinterpret_cast<LPARAM>(&set));
    return set;
}

void CServiceManager::SetTerminalMode() {
    ServiceStatus(kTerminalType, kSet, 0);
}

void CServiceManager::ClearTerminalMode() {
    ServiceStatus(kTerminalType, kClear, 0);
}

// The target here is a single BYTE, unlike the 32-bit ones of the other queries, so the table must
// write no more than one byte for this type.
char CServiceManager::GetClientMode() {
    BYTE mode = 0;
    ServiceStatus(103, 5, reinterpret_cast<LPARAM>(&mode));
    return static_cast<char>(mode);
}

void CServiceManager::SetHostReady(BOOL ready) {
    ServiceStatus(101, 4, ready);
}

// The wish is stored even when there is no main frame, because SwitchFrameForLock later hands it
// to the frame along with the lock state.
void CServiceManager::EnableFrame(BOOL enable) {
    m_bFrameEnabled = enable;
    if (CMainFrame* frame = MainFrame()) {
        frame->EnableDialogBars(enable);
    }
}

// Gives null both before the application object exists and while its main window is absent or of
// another class, so callers test the result.
CMainFrame* CServiceManager::MainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}

bool CServiceManager::HasMainWindow() {
    return MainFrame() != nullptr;
}

// Requires a main frame, which HasMainWindow can confirm beforehand. The frame takes an enable
// value, hence the inverted argument.
void CServiceManager::SwitchFrameForLock(BOOL locked) {
    MainFrame()->EnableForModalLock(!locked, m_bFrameEnabled);
}

void CServiceManager::SendClearTempFlag() {
    SendMsg(1, WM_CLEARTEMPFLAG, 0, 0, 0);
}

// Posting returns at once and the frame handles the value later from its message queue; without a
// frame the notice is dropped.
void CServiceManager::PostStatusNotify(LPARAM value) {
    if (CMainFrame* frame = MainFrame()) {
        frame->PostMessage(WM_STATUSNOTIFY, 0, value);
    }
}

void CServiceManager::RestartSessionClock() {
    m_tSessionStart = platform::WallNow();
}
