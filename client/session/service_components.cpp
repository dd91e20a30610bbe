// service_components.cpp: the service manager's install checks and component requests: the move
// and page commands to the host, the special windows opened after their check, the navigator and
// memo control made after login, and the cabinet whose arrival resumes what waited for it.
#include "client/installer/install_script.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "veskutil/menuitem.h"
#include "veskutil/pathutil.h"

namespace {

// The length test comes first, so the three letters can be indexed, and each is matched in either
// case: an extension of "Cab" passes, "cabx" or an empty one does not.
bool IsCabinet(const std::string& path) {
    const std::string ext = ExtractExtension(path);
    return ext.size() == 3 && (ext[0] == 'C' || ext[0] == 'c') && (ext[1] == 'A' || ext[1] == 'a') &&
           (ext[2] == 'B' || ext[2] == 'b');
}

} // namespace

// Puts the text in the service-data ring before the letter is posted to the driver, so the record
// is already there when the letter is handled. The length counts the terminating zero: "ABC" goes
// in as 4 bytes. A null text adds no record, and the letter goes alone.
void CServiceManager::SendHostCommand(char letter, const std::string* text) {
    if (text) {
        PutSvcData(text->c_str(), static_cast<LONG>(text->size() + 1));
    }
    SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 0, 0);
}

int CServiceManager::SendMoveCommand(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    SendHostCommand('N', &text);
    return 1;
}

int CServiceManager::SendMenuCommand(CMenuItem* item, int code) {
    if (!item || item->m_strPage.empty()) {
        return 0;
    }
    // A copy, because the suffix must not stay on the menu item's own page name. A page "NEWS"
    // goes out as "NEWS|ASYNC" for code 1219 and as plain "NEWS" for 1218.
    std::string text = item->m_strPage;
    if (code == 1219) {
        text += "|ASYNC";
    } else if (code == 1220) {
        text += "|TCPIP";
    }
    return SendMoveCommand(text);
}

// Does not set m_nPendingKind itself: the arriving cabinet leads to loading the library only when
// the kind is 1 by then.
void CServiceManager::RequestServiceDll() {
    const std::string text = "CREATE_DLL|";
    SendHostCommand('q', &text);
    Lock(9);
}

// A caller records in m_nPendingKind what is waiting, because the arrival carries only a path and
// the kind alone selects the step to resume.
void CServiceManager::RequestComponent(const std::string& name) {
    const std::string text = name + "|";
    SendHostCommand('q', &text);
    Lock(9);
}

// The check has three outcomes: installed, missing with the cabinet's name in cab, or missing with
// no name, which fails. TRUE therefore means that the host was asked for the notice or for the
// cabinet, not that a window exists.
BOOL CServiceManager::OpenNoticeService() {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (m_bridges.CheckExistNoticeBridge(&cab)) {
        Lock(7);
        SendHostCommand('W', nullptr);
        return TRUE;
    }
    if (cab.empty()) {
        return FALSE;
    }
    m_nPendingKind = 3;
    RequestComponent(cab);
    return TRUE;
}

BOOL CServiceManager::OpenZvsService() {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (m_bridges.CheckExistZVSHOSTBridge(&cab)) {
        Lock(9);
        // Set before the window is created, because OnServiceReady takes this flag as its cue to
        // release slot 9 and go on with the start sequence.
        m_bZvsStartPending = TRUE;
        return CreateZvsService();
    }
    if (cab.empty()) {
        return FALSE;
    }
    m_nPendingKind = 6;
    RequestComponent(cab);
    return TRUE;
}

BOOL CServiceManager::OpenTerminalMenu() {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (m_bridges.CheckExistTerminalBridge(&cab)) {
        // SetExeMenuItem stores the item before it calls here; with a null item nothing is sent,
        // and the result is still TRUE.
        if (m_pExecutingItem) {
            SendMenuCommand(m_pExecutingItem, 1218);
        }
        return TRUE;
    }
    if (cab.empty()) {
        return FALSE;
    }
    m_nPendingKind = 4;
    RequestComponent(cab);
    return TRUE;
}

BOOL CServiceManager::OpenHtmlService(const std::string& address) {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (m_bridges.CheckExistHtmlBridge(&cab)) {
        if (!m_pCurrentItem) {
            return FALSE;
        }
        m_strWebAddress = address;
        return CreateHtmlService(address);
    }
    if (cab.empty()) {
        return FALSE;
    }
    // Kept for ResumeAfterComponent, which opens this address once the cabinet is installed. The
    // current item is not needed yet; it is tested at that point.
    m_strWebAddress = address;
    m_nPendingKind = 5;
    RequestComponent(cab);
    return TRUE;
}

// Only one component can be pending at a time, so the memo control is not checked until the
// navigator is installed. When the navigator has to be fetched, kind 8 later makes it and then
// runs the memo step.
BOOL CServiceManager::CreateNavigator() {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (!m_bridges.CheckExistNavigatorOcxBridge(&cab)) {
        if (cab.empty()) {
            return FALSE;
        }
        m_nPendingKind = 8;
        RequestComponent(cab);
        return TRUE;
    }
    CreateNavigatorWindow();
    return CreateMemoBuddy();
}

BOOL CServiceManager::CreateNavigatorWindow() {
    CMainFrame* frame = MainFrame();
    QWidget* parent = frame ? static_cast<QWidget*>(&frame->GetNavigatorBar()) : nullptr;
    if (!m_bridges.CreateNavigatorOcxBridge(&m_pNavigator, parent, kNavigatorControlId)) {
        return FALSE;
    }
    if (frame) {
        // The frame keeps its own copy of the pointer, which DestroyServiceWindows has to clear
        // together with the manager's.
        frame->m_pNavigatorWnd = m_pNavigator;
        frame->GetNavigatorBar().SetControlId(kNavigatorControlId);
    }
    return TRUE;
}

BOOL CServiceManager::CreateMemoBuddy() {
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    if (!m_bridges.CheckExistMemoBuddyOcxBridge(&cab)) {
        if (cab.empty()) {
            return FALSE;
        }
        m_nPendingKind = 7;
        RequestComponent(cab);
        return TRUE;
    }
    return CreateMemoWindow();
}

BOOL CServiceManager::CreateMemoWindow() {
    CMainFrame* frame = MainFrame();
    QWidget* parent = frame ? frame->GetActiveView() : nullptr;
    const BOOL created = m_bridges.CreateMemoBuddyOcxBridge(&m_pMemo, parent, kMemoControlId);
    if (created && frame) {
        frame->m_pMemoWnd = m_pMemo;
    }
    // Sent whether or not the memo control was created.
    SendGoFavo();
    return created;
}

BOOL CServiceManager::InstallCabinet(const std::string& path) {
    CInstallScript script(TrimPath(path.c_str()));
    return script.Run() == 1 ? TRUE : FALSE;
}

int CServiceManager::OnComponentArrived(const std::string& path) {
    if (!IsCabinet(path)) {
        return 0;
    }
    // Taken and cleared before the installation, so a failed one leaves nothing pending, and a
    // kind set while resuming survives: resuming 8 can set 7 for the memo control. A path that is
    // no cabinet returns earlier and leaves the kind waiting.
    const int kind = m_nPendingKind;
    m_nPendingKind = 0;
    if (!InstallCabinet(path)) {
        return 0;
    }
    ResumeAfterComponent(kind);
    return 1;
}

void CServiceManager::ResumeAfterComponent(int kind) {
    switch (kind) {
    case 1:
        WriteVersionFile(m_strHostVersion);
        if (LoadServiceWndDll()) {
            CreateNavigator();
        }
        return;
    case 2:
    case 5:
        // The item may have gone while the cabinet was on its way, since DestroyServiceWindows
        // clears it; then neither the page nor the window follows.
        if (!m_pCurrentItem) {
            return;
        }
        // The host gets the page command before the window is created, as far as m_bSendPage asks
        // for it.
        if (m_bSendPage) {
            SendMenuCommand(m_pCurrentItem, m_nPageCode);
        }
        if (kind == 2) {
            CreateServiceWindow(m_nPendingType, m_strPendingPage, m_pCurrentItem);
        } else {
            CreateHtmlService(m_strWebAddress);
        }
        return;
    case 3:
        Lock(7);
        SendHostCommand('W', nullptr);
        return;
    case 4:
        if (m_pExecutingItem) {
            SendMenuCommand(m_pExecutingItem, 1218);
        }
        return;
    case 6:
        // The library can be freed during the wait, which clears its bridges, so the handle is
        // tested again here and for kinds 7 and 8.
        if (m_hServiceDll) {
            Lock(9);
            m_bZvsStartPending = TRUE;
            CreateZvsService();
        }
        return;
    case 7:
        if (m_hServiceDll) {
            CreateMemoWindow();
        }
        return;
    case 8:
        if (m_hServiceDll) {
            CreateNavigatorWindow();
            CreateMemoBuddy();
        }
        return;
    // Kind 0 ends here: a cabinet that nothing waited for is installed and starts nothing.
    default:
        return;
    }
}
