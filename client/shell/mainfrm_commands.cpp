// mainfrm_commands.cpp: the frame's connection, viewer, memo, settings and background commands
// with their update rules; the connect rule also refreshes the menu-item panes and the Go box.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_commands.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/settings/image_effect_dlg.h"

#include "libs/veskutil/menuitem.h"
#include "platform/text/cp949.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QResizeEvent>

using namespace frame_state;

namespace {

// The flag counts only with a live service window; without one the disconnect and relogin rules
// fall back to LoginRule.
bool ServiceAsksFirst(CMainFrame& frame) {
    return frame.GetServiceWnd() && HasExitFlag(SRX_ASKEXIT);
}

// A status pane sized to its text, or emptied to width 0.
void SetSizedPane(CStatusBar& bar, UINT paneId, const std::string& text) {
    const int index = bar.CommandToIndex(paneId);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // Reads the pane's id and style so that SetPaneInfo below can write them back unchanged; only
    // the width is replaced.
    bar.GetPaneInfo(index, id, style, width);
    // The text is CP949, where a Korean character takes two bytes, so it is converted before
    // measuring. The pane itself is given the original bytes.
    const int textWidth =
        text.empty() ? 0 : QFontMetrics(bar.font()).horizontalAdvance(platform::FromCp949(text));
    bar.SetPaneInfo(index, id, style, textWidth);
    bar.SetPaneText(index, text);
}

// The pane, Go box and logo work after the enable call runs on each update of ID_CONNECT, whether
// the command ends up on or off.
void UpdateConnect(CMainFrame& frame, CCmdUI& ui) {
    ui.Enable(!frame.isMinimized() && !LoggedIn() && !Busy() && !Terminal() && !frame.GetConnectDlg() &&
              FrameEnabled());
    CStatusBar& bar = frame.GetStatusBar();
    if (const CMenuItem* item = g_pServiceManager->m_pCurrentItem) {
        SetSizedPane(bar, ID_INDICATOR_MENUTITLE, item->m_strTitle);
        const std::string header = platform::AsciiUpper(item->m_strHeader);
        // Upper-casing comes first, so a header such as "zzz1" is caught as well. It is shown as
        // an empty pane of width 0, while "news" appears as "NEWS".
        SetSizedPane(bar, ID_INDICATOR_MENUHEADER, header.starts_with("ZZZ") ? std::string() : header);
    } else {
        SetSizedPane(bar, ID_INDICATOR_MENUTITLE, {});
        SetSizedPane(bar, ID_INDICATOR_MENUHEADER, {});
    }
    // In web mode the Go box and logo belong to UpdateReturn, which tests the same flag the other
    // way round. Dropping this test would make the two rules overwrite each other's state.
    if (!WwwMode()) {
        // Greyed wherever the frame's Go would refuse: the member sees why nothing happens.
        frame.EnableGoBox(LoginRule() && GoAllowed());
        frame.AnimateLogo(Busy());
    }
}

// A service that asks first decides through IsExitPossible, and the frame need not be enabled
// then. The window pointer is not tested again because ServiceAsksFirst has just found it
// non-null.
void UpdateDisconnect(CMainFrame& frame, CCmdUI& ui) {
    if (ServiceAsksFirst(frame)) {
        ui.Enable(!Busy() && LoggedIn() && !Terminal() && frame.GetServiceWnd()->IsExitPossible());
    } else {
        ui.Enable(LoginRule());
    }
}

// Stays off for as long as a service asks first, even at moments when IsExitPossible leaves the
// disconnect command on. The member info command shares this rule.
void UpdateRelogin(CMainFrame& frame, CCmdUI& ui) {
    ui.Enable(!ServiceAsksFirst(frame) && LoginRule());
}

void UpdateNotBusy(CMainFrame&, CCmdUI& ui) {
    ui.Enable(!Busy());
}

void UpdateSettings(CMainFrame&, CCmdUI& ui) {
    ui.Enable(!Busy() && !Terminal());
}

void UpdateLocalSetting(CMainFrame&, CCmdUI& ui) {
    ui.Enable(!Busy() && !Terminal() && FrameEnabled());
}

void UpdateLogin(CMainFrame&, CCmdUI& ui) {
    ui.Enable(LoginRule());
}

// Memo (allowedBit 0x2) or buddy (0x4) window; each is off while the other shows.
void UpdateMemoWindow(CCmdUI& ui, CMainFrame& frame, DWORD allowedBit, bool memo) {
    CMemoProxy* proxy = frame.GetMemoProxy();
    // The check mark is cleared too, so no tick is left from a window that has gone.
    if (!proxy) {
        ui.Enable(FALSE);
        ui.SetCheck(0);
        return;
    }
    const bool memoShown = proxy->IsMemoVisible() != FALSE;
    const bool buddyShown = proxy->IsBuddyVisible() != FALSE;
    // The service's bit can stand in for an enabled frame, but only while its window is alive.
    const bool allowed = (frame.GetServiceWnd() && HasExitFlag(allowedBit)) || FrameEnabled();
    // Only the other window's visibility blocks a command. With the memo shown and the buddy
    // window hidden, the memo command stays on and ticked, so it can hide the memo, while the
    // buddy command is off.
    ui.Enable(!Busy() && LoggedIn() && !Terminal() && allowed && !(memo ? buddyShown : memoShown));
    ui.SetCheck((memo ? memoShown : buddyShown) ? 1 : 0);
}

void RunFileView(CMainFrame& frame) {
    if (frame.m_wndViewer.GetControl()) {
        frame.m_wndViewer.Open(std::string(), 0);
    }
}

// The lock outlives this call: nothing here releases it. OnDisconnected unlocks 9 if the manager
// is still busy when the session is torn down.
void RunUsageTime(CMainFrame& frame) {
    frame.SendHostRequest("USE|", 'U');
    g_pServiceManager->Lock(9);
}

void RunToggleMemo(CMainFrame& frame) {
    if (CMemoProxy* memo = frame.GetMemoProxy()) {
        memo->ShowMemo(!memo->IsMemoVisible());
    }
}

void RunToggleBuddy(CMainFrame& frame) {
    if (CMemoProxy* memo = frame.GetMemoProxy()) {
        memo->ShowBuddy(!memo->IsBuddyVisible());
    }
}

// The page number is a template argument, so each page gets a plain function that fits the table's
// run slot without a capture.
template <int Page> void RunSettingsPage(CMainFrame& frame) {
    frame.RunSettingsSheet(Page);
}

void RunImageEffect(CMainFrame& frame) {
    CImageEffectDlg dialog(&frame);
    dialog.DoModal();
}

// The flag changes in memory and goes to the profile at once as 1 or 0. The menu's tick follows at
// the next update, which reads the same member.
void RunSingleBackground(CMainFrame& frame) {
    frame.m_bDefaultMenuImage = !frame.m_bDefaultMenuImage;
    AfxGetApp()->WriteProfileInt("Default Menu Image", "Use", frame.m_bDefaultMenuImage ? 1 : 0);
}

void UpdateSingleBackground(CMainFrame& frame, CCmdUI& ui) {
    UpdateLocalSetting(frame, ui);
    ui.SetCheck(frame.m_bDefaultMenuImage ? 1 : 0);
}

// HasExitFlag is true if either bit of the mask is set, so SRX_OWNGO or SRX_ASKEXIT alone turns
// the command off. isVisibleTo ignores whether the frame itself is showing, so hiding the frame
// does not untick the bar.
void UpdateNavigator(CMainFrame& frame, CCmdUI& ui) {
    ui.Enable(FrameEnabled() && !HasExitFlag(SRX_OWNGO | SRX_ASKEXIT) && !Busy() && !Terminal());
    ui.SetCheck(frame.GetNavigatorBar().isVisibleTo(&frame) ? 1 : 0);
}

// A null third field means the command is on at all times, because UpdateCmdUI enables it first.
// ID_SETTINGS and ID_SETTINGS_FONT both open page 0. The lambdas must stay without captures to fit
// a constexpr table.
constexpr FrameCommand kCommands[] = {
    {ID_CONNECT, [](CMainFrame& f) { f.OnConnect(); }, UpdateConnect},
    {ID_DISCONNECT, [](CMainFrame& f) { f.OnDisconnect(); }, UpdateDisconnect},
    {ID_RECONNECT, [](CMainFrame& f) { f.OnRelogin(); }, UpdateRelogin},
    {ID_FILE_VIEW, RunFileView, UpdateNotBusy},
    {ID_USAGE_TIME, RunUsageTime, UpdateLogin},
    {ID_MEMBER_INFO, [](CMainFrame& f) { f.ShowMemberProfile(std::string()); }, UpdateRelogin},
    {ID_TOGGLE_MEMO, RunToggleMemo,
     [](CMainFrame& f, CCmdUI& ui) { UpdateMemoWindow(ui, f, SRX_MEMO, true); }},
    {ID_TOGGLE_BUDDY, RunToggleBuddy,
     [](CMainFrame& f, CCmdUI& ui) { UpdateMemoWindow(ui, f, SRX_BUDDYID, false); }},
    {ID_BASKET, [](CMainFrame& f) { f.OnBasket(); },
     [](CMainFrame&, CCmdUI& ui) { ui.Enable(LoginRule() && g_pServiceManager->m_bBagItemInsertion); }},
    {ID_SETTINGS, RunSettingsPage<0>, UpdateSettings},
    {ID_SETTINGS_FONT, RunSettingsPage<0>, UpdateSettings},
    {ID_SETTINGS_MULTIMEDIA, RunSettingsPage<1>, UpdateSettings},
    {ID_SETTINGS_SEARCH, RunSettingsPage<2>, UpdateSettings},
    {ID_SETTINGS_FOLDERS, RunSettingsPage<3>, UpdateSettings},
    {ID_SETTINGS_MAIL, RunSettingsPage<4>, UpdateSettings},
    {ID_SETTINGS_CHANNEL, RunSettingsPage<5>, UpdateSettings},
    {ID_SETTINGS_CONNECTION, [](CMainFrame& f) { f.OnConnectionSettings(); }, nullptr},
    {ID_BKMUSIC_START, [](CMainFrame& f) { f.SendMessage(WM_BKMUSIC, 1, 0); }, nullptr},
    {ID_TOGGLE_NAVIGATOR, [](CMainFrame& f) { f.OnToggleNavigator(); }, UpdateNavigator},
    {ID_IMAGE_EFFECT, RunImageEffect, UpdateLocalSetting},
    {ID_SINGLE_BACKGROUND, RunSingleBackground, UpdateSingleBackground},
};

} // namespace

std::span<const FrameCommand> FirstBlockCommands() {
    return kCommands;
}

void CMainFrame::OnToggleNavigator() {
    m_wndNavigatorBar.setVisible(!m_wndNavigatorBar.isVisibleTo(this));
    // Read back from the bar after the change, so the member and the profile record what the bar
    // really shows.
    m_bNavigatorVisible = m_wndNavigatorBar.isVisibleTo(this) ? TRUE : FALSE;
    m_pApp->WriteProfileInt("MENU NAVIGATOR", "Show", m_bNavigatorVisible ? 1 : 0);
    // The size for the posted event is read after this call; posting first would send the size
    // from before the layout. Qt takes ownership of the posted event and deletes it.
    RecalcLayout();
    // The hosted navigator lays itself out again at its bar's size.
    QCoreApplication::postEvent(&m_wndNavigatorBar,
                                new QResizeEvent(m_wndNavigatorBar.size(), m_wndNavigatorBar.size()));
}

void CMainFrame::SendHostRequest(const std::string& text, char code) {
    // The length includes the closing zero: "USE|" has 4 characters and 5 bytes are put. The data
    // must be in place before WM_HOSTCOMMAND is sent, since the message itself carries only the
    // code.
    g_pServiceManager->PutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
    g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(code), 0, 0);
}
