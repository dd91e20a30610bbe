// service_windows.cpp: the service manager's service windows: opening a service for a menu node,
// creating the current window and the four special ones through the library's bridges, arranging
// the frame by the result's flags and undoing that arrangement when the window is killed.
#include "client/session/go_name.h"
#include "client/session/service_manager.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/prompt/prompt.h"
#include "veskutil/menuitem.h"

#include <QProgressBar>

namespace {

constexpr short kChannelFrame = 200;
constexpr short kPagerFrame = 201;
constexpr int kInternetAddress = 8213;

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}

} // namespace

// TRUE means the start is under way, not that a window exists: the library may finish it itself,
// or a component may have been requested first. The item becomes current before the library is
// checked, so it changes even when the answer is FALSE.
BOOL CServiceManager::CreateService(int type, const std::string& page, CMenuItem* item) {
    if (CMainFrame* frame = MainFrame(); frame && frame->m_wndAd.GetControl()) {
        frame->m_wndAd.Reset();
    }
    m_pCurrentItem = item;
    if (!m_hServiceDll) {
        return FALSE;
    }
    std::string cab;
    BOOL sendPage = TRUE;
    int pageCode = 1218;
    BOOL pending = FALSE;
    if (m_bridges.CheckExistBridge(type, item, &cab, &sendPage, &pageCode, &pending)) {
        m_bSendPage = sendPage;
        m_nPageCode = pageCode;
        if (pending) {
            return TRUE; // the library finishes the start itself
        }
        if (m_bSendPage) {
            SendMenuCommand(item, m_nPageCode);
        }
        return CreateServiceWindow(type, page, item);
    }
    // With neither a ready service nor a cabinet name there is nothing to request, so the start
    // fails and the stored page settings stay untouched.
    if (cab.empty()) {
        return FALSE;
    }
    // The type, page and page settings are kept in members because the locals are gone once the
    // request has been made. Kind 2 marks a component request, where OnLoginResult uses 1 for the
    // library itself.
    m_bSendPage = sendPage;
    m_nPageCode = pageCode;
    m_nPendingType = type;
    m_strPendingPage = page;
    m_nPendingKind = 2;
    RequestComponent(cab);
    return TRUE;
}

BOOL CServiceManager::CallCreateBridge(CreateServiceBridgeFn create, int type, const std::string& page,
                                       CMenuItem* item, LPARAM arg) {
    // The old window has to go before the bridge fills m_result, since UndoServiceFlags reads the
    // old service's flags from there to restore the frame.
    KillService(FALSE);
    if (!m_hServiceDll) {
        return FALSE;
    }
    ++m_nServiceGeneration;
    CMainFrame* frame = MainFrame();
    m_request.type = type;
    m_request.pageName = page;
    m_request.item = item;
    m_request.arg = arg;
    m_request.parent = frame ? frame->GetActiveView() : nullptr;
    m_request.controlId = kServiceControlId;
    // Only the address and wait flag are cleared here; the other result fields hold their earlier
    // values until the bridge writes them.
    m_result.address.clear();
    m_result.waitFlag = FALSE;
    return create(&m_pServiceWnd, &m_request, &m_result);
}

// A default QRect has width and height 0, which keeps the window from covering the view. Even then
// an active view is required.
void CServiceManager::FitServiceWindow(bool zeroSized) {
    CMainFrame* frame = MainFrame();
    if (!m_pServiceWnd || !frame || !frame->GetActiveView()) {
        return;
    }
    m_pServiceWnd->setGeometry(zeroSized ? QRect() : frame->GetActiveView()->rect());
}

BOOL CServiceManager::CreateServiceWindow(int type, const std::string& page, CMenuItem* item) {
    if (!CallCreateBridge(m_bridges.CreateServiceBridge, type, page, item, 0)) {
        // A refusal with the wait flag set takes lock slot 9, which CreateTerminalService
        // releases; a plain refusal leaves the locks alone.
        if (m_result.waitFlag) {
            Lock(9);
        }
        return FALSE;
    }
    // The address is stored before ApplyServiceFlags runs, because that method navigates to
    // m_strWebAddress rather than to the result.
    if (m_result.frameFlags & SRF_WEBADDRESS) {
        m_strWebAddress = m_result.address;
    }
    // The result redirects to another service, so the window is neither fitted nor given its frame
    // flags.
    if (m_result.frameFlags & SRF_GONAME) {
        m_pFrameOps->GoTo(m_result.goName);
        return TRUE;
    }
    FitServiceWindow(false);
    ApplyServiceFlags(page);
    return TRUE;
}

BOOL CServiceManager::CreateNoticeService(LPARAM fields) {
    CMainFrame* frame = MainFrame();
    if (frame && frame->m_wndAd.GetControl()) {
        frame->m_wndAd.Reset();
        frame->m_wndAd.ShowStockAdv(m_strNoticeAdv);
    }
    if (!CallCreateBridge(m_bridges.CreateNoticeServiceBridge, 0, {}, nullptr, fields)) {
        platform::AfxMessageBox("Failed to call CreateNoticeService()");
        return FALSE;
    }
    FitServiceWindow(false);
    ApplyServiceFlags({});
    return TRUE;
}

BOOL CServiceManager::CreateZvsService() {
    if (!CallCreateBridge(m_bridges.CreateZVSHOSTServiceBridge, 0, {}, nullptr, 0)) {
        platform::AfxMessageBox("Failed to call CreateZVSHOSTService()");
        return FALSE;
    }
    // The window is made zero-sized and ApplyServiceFlags is skipped, so opening it does not
    // rearrange the bars, memo or status panes.
    FitServiceWindow(true);
    return TRUE;
}

BOOL CServiceManager::CreateTerminalService() {
    CMainFrame* frame = MainFrame();
    if (frame && frame->m_wndAd.GetControl()) {
        frame->m_wndAd.Reset();
    }
    if (frame) {
        // Visibility is asked relative to the frame, so a toolbar that is on still counts as
        // visible while the frame itself is hidden. UndoServiceFlags shows it again only if it was
        // on here.
        m_bToolBarWasVisible = frame->GetToolBar().isVisibleTo(frame);
        if (m_bToolBarWasVisible) {
            frame->GetToolBar().hide();
            frame->RecalcLayout();
        }
    }
    if (IsBusy()) {
        Unlock(9);
    }
    SetTerminalMode();
    // The executing item becomes the current one before the bridge call, so that the request
    // carries it, and is then cleared.
    m_pCurrentItem = m_pExecutingItem;
    m_pExecutingItem = nullptr;
    if (!CallCreateBridge(m_bridges.CreateTerminalServiceBridge, 0, {}, m_pCurrentItem, 0)) {
        platform::AfxMessageBox("Failed to call CreateTerminalService()");
        return FALSE;
    }
    FitServiceWindow(false);
    ApplyServiceFlags({});
    return TRUE;
}

BOOL CServiceManager::CreateHtmlService(const std::string& page) {
    if (!CallCreateBridge(m_bridges.CreateHtmlServiceBridge, 0, page, m_pCurrentItem, 0)) {
        platform::AfxMessageBox("Failed to call CreateHtmlService()");
        return FALSE;
    }
    FitServiceWindow(false);
    ApplyServiceFlags(page);
    return TRUE;
}

// Arranges the frame for the service just opened. It needs m_result filled and the window created,
// since the web cases navigate at once. SRF_WEBADDRESS wins over SRF_WEBPAGE when both bits are
// set.
void CServiceManager::ApplyServiceFlags(const std::string& page) {
    const DWORD flags = m_result.frameFlags;
    CMainFrame* frame = MainFrame();
    m_bWebMenu1 = FALSE;
    m_bWebMenu2 = FALSE;
    if (flags & SRF_WEBADDRESS) {
        m_bWebMenu1 = TRUE;
        m_bWebMenu2 = TRUE;
        if (frame) {
            CStatusBar& bar = frame->GetStatusBar();
            for (UINT id : {ID_INDICATOR_MENUTITLE, ID_INDICATOR_MENUHEADER}) {
                const int index = bar.CommandToIndex(id);
                UINT paneId = 0;
                UINT style = 0;
                int width = 0;
                // SetPaneInfo replaces identifier, style and width together, so the first two are
                // read and passed back unchanged while the width becomes 0.
                bar.GetPaneInfo(index, paneId, style, width);
                bar.SetPaneInfo(index, paneId, style, 0);
                bar.SetPaneText(index, {});
            }
        }
        NavigateHtmlService(m_strWebAddress, &m_bAddressMode);
    } else if (flags & SRF_WEBPAGE) {
        m_bWebMenu1 = TRUE;
        NavigateHtmlService(page, &m_bAddressMode);
    }
    // Both bits are needed to hide the navigator; UndoServiceFlags tests the same pair, and the
    // two conditions must stay alike.
    if ((flags & SRF_TOOLBAR) && (flags & SRF_HIDENAVIGATOR) && frame) {
        frame->GetNavigatorBar().hide();
        frame->RecalcLayout();
    }
    if (m_pMemo) {
        m_pMemo->MemoEnable((flags & SRF_MEMO) ? TRUE : FALSE);
        m_pMemo->BuddyEnable((flags & SRF_BUDDY) ? TRUE : FALSE);
    }
    if (m_hServiceDll) {
        // Both calls are made whether or not the bit is set, so a service without it passes FALSE
        // for that frame.
        m_bridges.DMShowZVSBridge((flags & SRF_CHANNEL) ? TRUE : FALSE, kChannelFrame);
        m_bridges.DMShowZVSBridge((flags & SRF_PAGER) ? TRUE : FALSE, kPagerFrame);
    }
    EnableFrame((flags & SRF_LOCKBARS) ? FALSE : TRUE);
}

// Reverses ApplyServiceFlags and the toolbar hiding of CreateTerminalService. It relies on
// m_result still describing the service being closed.
void CServiceManager::UndoServiceFlags() {
    CMainFrame* frame = MainFrame();
    if (m_result.exitFlags & SRX_TERMINAL) {
        ClearTerminalMode();
        if (m_bToolBarWasVisible && frame) {
            frame->GetToolBar().show();
            frame->RecalcLayout();
        }
    }
    if ((m_result.frameFlags & SRF_TOOLBAR) && (m_result.frameFlags & SRF_HIDENAVIGATOR) && frame) {
        // The navigator returns to the stored setting rather than simply being shown: a stored 0
        // leaves it hidden, and a missing entry counts as 1.
        frame->GetNavigatorBar().setVisible(GetProfileInt("MENU NAVIGATOR", "Show", 1) != 0);
        frame->RecalcLayout();
        frame->update();
    }
    if ((m_bWebMenu1 || m_bWebMenu2) && frame && frame->GetProgressCtrl()) {
        frame->GetProgressCtrl()->hide();
    }
    m_bWebMenu1 = FALSE;
    m_bWebMenu2 = FALSE;
    if (m_result.frameFlags & SRF_LOCKBARS) {
        EnableFrame(TRUE);
    }
}

// Does nothing without a library or window, so it can be called before every creation. The frame
// is restored first, then the library gets the address of the window pointer.
void CServiceManager::KillService(BOOL alsoPresentation) {
    if (!m_hServiceDll || !m_pServiceWnd) {
        return;
    }
    UndoServiceFlags();
    m_bridges.KillSvcBridge(&m_pServiceWnd, alsoPresentation);
}

// Trailing blanks are dropped before the comparison, so "*** " counts as "***". That page alone
// keeps the mode FALSE and may take the go box text: with "abc" in the box it can become "***
// abc". A page that arrives as "*** abc" is sent as it is, with the mode TRUE.
void CServiceManager::NavigateHtmlService(const std::string& page, BOOL* addressMode) {
    if (!m_pServiceWnd) {
        return;
    }
    std::string text = TrimRight(page);
    BOOL mode = FALSE;
    if (text == "***") {
        const std::string box = m_pFrameOps->GoBoxText();
        std::string alias;
        // The box text is added only if it classifies as an internet address and a loaded table
        // has no entry for it; otherwise the bare "***" is sent.
        if (ClassifyGoName(box) == kInternetAddress && m_pGoAddressTable && m_pGoAddressTable->IsLoaded() &&
            !m_pGoAddressTable->Lookup(box, &alias)) {
            text = "*** " + box;
        }
    } else if (text.find("***") != std::string::npos) {
        mode = TRUE;
    }
    if (addressMode) {
        *addressMode = mode;
    }
    // The pointer refers to a local string, so the text is valid only until this call returns.
    m_pServiceWnd->CmdLineMsg(reinterpret_cast<LPARAM>(text.c_str()));
}
