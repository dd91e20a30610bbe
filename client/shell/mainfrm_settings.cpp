// mainfrm_settings.cpp: the frame's settings command, and what the frame tells the controls once
// the member has changed the settings.
#include "client/connect/profiles/connection_settings.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/settings/config_set_sheet.h"
#include "platform/prompt/prompt.h"

namespace {

constexpr char kCaption[] = "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4"; // 환경설정

bool Exists(const CRecvMsgTarget* control) {
    return control && control->IsWindowAlive();
}

} // namespace

void CMainFrame::RunSettingsSheet(int initialPage) {
    CConfigSetSheet sheet(kCaption, this, static_cast<UINT>(initialPage));
    if (sheet.DoModal() != platform::IDOK) {
        return;
    }
    SendMessage(WM_BKMUSIC, platform::IDOK, 0);
    if (g_pServiceManager && Exists(g_pServiceManager->m_pServiceWnd)) {
        g_pServiceManager->m_pServiceWnd->NotifyTTS();
    }
    if (Exists(m_pMemoWnd)) {
        m_pMemoWnd->NotifyTTS();
    }
    if (m_wndAd.GetControl()) {
        m_wndAd.NotifyTTS();
    }
}

void CMainFrame::OnConnectionSettings() {
    RunConnectionSettings(this);
}
