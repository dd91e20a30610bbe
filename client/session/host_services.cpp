// host_services.cpp: what the service manager does for the controls' profile, status-pane,
// progress and port events, and the session clock's reset by the connect dialog.
#include "client/session/service_manager.h"

#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/winapp.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QProgressBar>

namespace {

constexpr LONG kProgressMax = 50000;
// "회원번호"
constexpr const char* kMemberNumberKey = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3";

} // namespace

std::string CServiceManager::GetProfileString(const char* section, const char* key,
                                              const char* defaultValue) {
    // A null default becomes an empty string, because a std::string must not be built from a null
    // pointer.
    const std::string fallback = defaultValue ? defaultValue : "";
    const CWinApp* app = AfxGetApp();
    if (!app || !section || !key) {
        return fallback;
    }
    return app->GetProfileString(section, key, fallback);
}

void CServiceManager::LoadUserId() {
    // A profile without a member number gives the user id "MYID"; DisplayPort reads the same key
    // with an empty fallback, so the pane does not show that placeholder.
    m_strUserID = GetProfileString("Services", kMemberNumberKey, "MYID");
}

int CServiceManager::GetProfileInt(const char* section, const char* key, int defaultValue) {
    const CWinApp* app = AfxGetApp();
    if (!app || !section || !key) {
        return defaultValue;
    }
    return static_cast<int>(app->GetProfileInt(section, key, defaultValue));
}

void CServiceManager::WriteProfileString(const char* section, const char* key, const char* value) {
    // A null key would delete the whole section.
    if (CWinApp* app = AfxGetApp(); app && section && key) {
        app->WriteProfileString(section, key, value);
    }
}

void CServiceManager::WriteProfileInt(const char* section, const char* key, int value) {
    if (CWinApp* app = AfxGetApp(); app && section && key) {
        app->WriteProfileInt(section, key, value);
    }
}

void CServiceManager::DispPane(const char* text) {
    if (CMainFrame* frame = MainFrame()) {
        // A null text clears the pane.
        frame->SetStatusText(text ? text : "");
    }
}

// Totals above the limit are scaled down with their current value, so the ratio stays: 100000 of
// 200000 becomes 25000 of 50000. The factor is computed in floating point, as an integer division
// would give 0, and current is scaled before total is overwritten.
void CServiceManager::ShowProgress(LONG total, LONG current) {
    if (total > kProgressMax) {
        current = static_cast<LONG>(current * (static_cast<double>(kProgressMax) / total));
        total = kProgressMax;
    }
    CMainFrame* frame = MainFrame();
    QProgressBar* progress = frame ? frame->GetProgressCtrl() : nullptr;
    if (!progress) {
        return;
    }
    // A zero total or a zero current value hides the bar, so a caller ends the display by
    // reporting 0.
    progress->setVisible(total > 0 && current > 0);
    // The range is set before the value because QProgressBar ignores a value outside its present
    // range.
    progress->setRange(0, total);
    progress->setValue(current);
}

void CServiceManager::DisplayPort(const char* text) {
    // A null text keeps the last port text and only rebuilds the pane, which picks up a member
    // number changed in the profile since. The text is stored even while there is no frame.
    if (text) {
        m_strPortText = text;
    }
    CMainFrame* frame = MainFrame();
    if (!frame) {
        return;
    }
    const std::string pane = GetProfileString("Services", kMemberNumberKey, "") + " / " + m_strPortText;
    CStatusBar& bar = frame->GetStatusBar();
    const int index = bar.CommandToIndex(ID_INDICATOR_PORT);
    if (index < 0) {
        return;
    }
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // Reads the pane's id and style so that the call below can hand them back unchanged and alter
    // only the width, which is measured in the frame's font to fit the whole text.
    bar.GetPaneInfo(index, id, style, width);
    bar.SetPaneInfo(index, id, style,
                    QFontMetrics(frame->font()).horizontalAdvance(platform::FromCp949(pane)));
    bar.SetPaneText(index, pane);
    if (QProgressBar* progress = frame->GetProgressCtrl()) {
        // The progress bar lies over the port pane, so its rectangle is fetched after the pane has
        // its new width.
        progress->setGeometry(bar.GetItemRect(index));
    }
}

void CServiceManager::ResetConnectTimer() {
    // The start time is taken even without a frame; only the pane's text depends on one.
    m_tSessionStart = platform::WallNow();
    if (CMainFrame* frame = MainFrame()) {
        CStatusBar& bar = frame->GetStatusBar();
        if (const int index = bar.CommandToIndex(ID_INDICATOR_CONNECTTIME); index >= 0) {
            bar.SetPaneText(index, "00:00:00");
        }
    }
}
