// service_exit.cpp: what the service manager does when a service window reports that it has ended,
// that it is ready, or that the member answered the ending notice: the deferred re-login, line-lost,
// close, Go and disconnect that waited for the service.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "platform/registry/profile_file.h"
#include "veskutil/menuitem.h"

#include <array>
#include <cstdio>

namespace {

constexpr UINT kIdDisconnect = 32772;
constexpr UINT kIdReconnect = 32773;
constexpr UINT kIdServiceNotice = 32815;
constexpr WPARAM kLineLostLetter = '5';

// Reads the file at each call. The buffer holds 1023 characters and the terminating zero, so a
// longer value is cut; a missing key gives the fallback.
std::string ReadGoTable(const std::string& file, const char* section, const char* key, const char* fallback) {
    std::array<char, 1024> value{};
    GetPrivateProfileString(section, key, fallback, value.data(), value.size(), file.c_str());
    return value.data();
}

// Folds only A to Z, whatever the locale: "Abc1" equals "aBC1".
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void CServiceManager::ServiceExit(CMenuItem* item) {
    // The ended window goes, but not from inside its own code: the close is posted, and a window
    // that took its place meanwhile stays.
    if (m_pServiceWnd) {
        m_pFrameOps->PostToFrame(WM_SERVICEENDED, m_nServiceGeneration, 0);
    }
    // The deferred actions are tried in a fixed order: re-login, line lost, close. Each clears its
    // own flag and returns, so one exit starts at most one of them, and a re-login wins over a
    // close that is also waiting.
    if (m_bReloginAfterExit) {
        m_bReloginAfterExit = FALSE;
        m_pFrameOps->PostToFrame(WM_COMMAND, kIdReconnect, 0);
        return;
    }
    if (m_bLineLostAfterExit) {
        m_bLineLostAfterExit = FALSE;
        m_bLineLostReposted = TRUE;
        m_pFrameOps->PostToFrame(WM_HOSTEVENT, kLineLostLetter, 0);
        return;
    }
    if (m_bCloseAfterExit) {
        m_bCloseAfterExit = FALSE;
        m_pFrameOps->PostToFrame(WM_CLOSE, 0, 0);
        return;
    }
    if (!m_strAnchor.empty() && item) {
        // An item without a header is compared by its page name. A match clears the anchor, so the
        // notice is posted once for it.
        const std::string& header = item->m_strHeader.empty() ? item->m_strPage : item->m_strHeader;
        if (m_strAnchor == header) {
            m_strAnchor.clear();
            m_pFrameOps->PostToFrame(WM_COMMAND, kIdServiceNotice, 0);
            return;
        }
    }
    if (item) {
        if (m_pNavigator) {
            if (m_bPendingGo && m_bNavigatorWait) {
                // The Go follows when the navigator answers the top menu with '7'.
                SendMenuCommand(m_pNavigator->GetTopMenu(), 1218);
                return;
            }
            // With a Go pending, the navigator's selection is left as it is.
            if (!m_bPendingGo) {
                m_pNavigator->UpdateNavi(item, FALSE);
            }
        }
        if (m_bPendingGo) {
            // Flag and text are both emptied before GoTo runs, so nothing reached from it finds
            // the old request again. The explicit clear is needed because a moved-from string has
            // no guaranteed content.
            m_bPendingGo = FALSE;
            const std::string name = std::move(m_strPendingGo);
            m_strPendingGo.clear();
            m_pFrameOps->GoTo(name);
        }
        return;
    }
    // The window pointer is still set here, because its close was only posted above.
    if (m_pServiceWnd && (m_result.exitFlags & SRX_FIRSTMENU)) {
        m_pFrameOps->GoTo(ReadGoTable(m_strGoEntryFile, "GoEntry", "FIRSTMENU", "TOPIC"));
    }
}

// If creation 4 reported its end and creation 5 has been tried since, 4 differs from 5 and the
// current window stays.
void CServiceManager::CloseEndedService(unsigned generation) {
    if (m_pServiceWnd && generation == m_nServiceGeneration) {
        KillService(FALSE);
    }
}

void CServiceManager::OnServiceReady() {
    CMainFrame* frame = MainFrame();
    // Comes first and returns, so a disconnect or reopening that also waits keeps its flag until a
    // later ready event.
    if (m_bZvsStartPending) {
        m_bZvsStartPending = FALSE;
        Unlock(9);
        // Tries SPECIAL_ID1 to SPECIAL_ID5 and stops at the first that matches the user ID. That
        // member goes to the entry stored under the ID, or to "TOP" without one, and the notice
        // service is not opened.
        for (int i = 1; i <= 5; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", "SPECIAL_ID", i);
            const std::string id = ReadGoTable(m_strGoEntryFile, "SpecialID", key, "");
            // An unset key reads as empty and must not match an empty user ID.
            if (!id.empty() && EqualNoCase(id, m_strUserID)) {
                m_result.exitFlags |= SRX_GO;
                m_pFrameOps->GoTo(ReadGoTable(m_strGoEntryFile, "GoEntry", m_strUserID.c_str(), "TOP"));
                return;
            }
        }
        OpenNoticeService();
        return;
    }
    if (m_bDisconnectOnReady) {
        if (frame && frame->m_wndAd.GetControl()) {
            frame->m_wndAd.Reset();
        }
        m_bDisconnectOnReady = FALSE;
        m_pFrameOps->PostToFrame(WM_COMMAND, kIdDisconnect, 0);
        return;
    }
    if (m_bReopenZvs200) {
        m_bReopenZvs200 = FALSE;
        // The flag is dropped even without the library, but the bridge may be called only while
        // the library is loaded.
        if (m_hServiceDll) {
            m_bridges.DMOpenZVSBridge(200, TRUE);
        }
    }
    if (frame && frame->m_wndAd.GetControl() && m_pCurrentItem) {
        frame->m_wndAd.Start(reinterpret_cast<LPARAM>(m_pCurrentItem));
    }
}

// The frame is enabled again on both answers. On a yes this happens before the logout record goes
// out; on a no, the exit that was to follow the disconnect is withdrawn.
void CServiceManager::EndingNoticeProcessed(BOOL ok) {
    CMainFrame* frame = MainFrame();
    if (ok) {
        if (frame) {
            frame->setEnabled(true);
        }
        m_pFrameOps->SendBye();
        return;
    }
    if (frame) {
        frame->m_bExitAfterDisconnect = FALSE;
        frame->setEnabled(true);
    }
}
