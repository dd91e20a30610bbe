// mainfrm_commands2.cpp: the frame's commands that act on the current service window or the memo
// window (edit verbs, web verbs, the presentation channel and pager), the member commands, and the
// band bar and status bar toggles, with their update rules.
#include "client/session/service_manager.h"
#include "client/shell/frame_commands.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"

using namespace frame_state;

namespace {

// An edit verb of the service window: its rule asks the window, its command tells it.
template <BOOL (CServiceWnd::*Can)(), void (CServiceWnd::*Do)()> constexpr FrameCommand EditCommand(UINT id) {
    // The two member functions are template arguments, not parameters, so the lambdas capture
    // nothing and the entry can sit in a constexpr table.
    return {id,
            [](CMainFrame& frame) {
                // Looked up afresh, because the window may have closed since the rule last enabled
                // the command.
                if (CServiceWnd* window = frame.GetServiceWnd()) {
                    (window->*Do)();
                }
            },
            [](CMainFrame& frame, CCmdUI& ui) {
                CServiceWnd* window = frame.GetServiceWnd();
                ui.Enable(window && (window->*Can)());
            }};
}

// Copy and paste act on the memo window while it shows, else on the service window.
template <BOOL (CMemoProxy::*MemoCan)(), void (CMemoProxy::*MemoDo)(), BOOL (CServiceWnd::*Can)(),
          void (CServiceWnd::*Do)()>
constexpr FrameCommand ClipboardCommand(UINT id) {
    return {id,
            [](CMainFrame& frame) {
                // The choice of window depends on visibility alone and must match the test in the
                // update rule below, or the menu would report on one window and the command act on
                // another.
                CMemoProxy* memo = frame.GetMemoProxy();
                if (memo && memo->IsMemoVisible()) {
                    (memo->*MemoDo)();
                } else if (CServiceWnd* window = frame.GetServiceWnd()) {
                    (window->*Do)();
                }
            },
            [](CMainFrame& frame, CCmdUI& ui) {
                // A visible memo settles the matter: if it has nothing to copy, Copy is off even
                // when the service window could copy.
                CMemoProxy* memo = frame.GetMemoProxy();
                if (memo && memo->IsMemoVisible()) {
                    ui.Enable((memo->*MemoCan)());
                } else {
                    CServiceWnd* window = frame.GetServiceWnd();
                    ui.Enable(window && (window->*Can)());
                }
            }};
}

// A web verb of the browser (or, for pageOnly, of a single web page).
template <void (CServiceWnd::*Do)()> void RunBrowserVerb(CMainFrame& frame) {
    // GetServiceWnd also returns windows of services that are not web services, so the browser
    // flags are tested as well before a web verb is sent.
    CServiceWnd* window = frame.GetServiceWnd();
    if (window && Browser()) {
        (window->*Do)();
    }
}

// Also the rule for ID_WEB_SAVE_PAGE: a browser page can be saved exactly when it can be
// refreshed.
void UpdateBrowserRefresh(CMainFrame& frame, CCmdUI& ui) {
    CServiceWnd* window = frame.GetServiceWnd();
    ui.Enable(window && Browser() && window->IsPossibleHtmlRefresh());
}

void UpdateBrowserFont(CMainFrame& frame, CCmdUI& ui) {
    CServiceWnd* window = frame.GetServiceWnd();
    ui.Enable(window && Browser() && window->IsPossibleHtmlFontSetting());
}

// RunBrowserVerb cannot serve here: for a single web page Browser() is false, so it would do
// nothing.
void RunSavePage(CMainFrame& frame) {
    CServiceWnd* window = frame.GetServiceWnd();
    if (window && HtmlPage()) {
        window->HtmlSaveAs();
    }
}

// In a browser this closes the page through the window. In other cases, including no live window,
// the manager is told to exit the current item's service.
void RunReturn(CMainFrame& frame) {
    CServiceWnd* window = frame.GetServiceWnd();
    if (window && Browser()) {
        window->HtmlClose();
    } else {
        g_pServiceManager->ServiceExit(g_pServiceManager->m_pCurrentItem);
    }
}

void UpdateReturn(CMainFrame& frame, CCmdUI& ui) {
    // This is the connect rule turned round, apart from the connect dialog. The two commands are
    // never on together, and both are off while that dialog exists in an otherwise idle, enabled,
    // logged-out frame.
    ui.Enable(frame.isMinimized() || LoggedIn() || Busy() || Terminal() || !FrameEnabled());
    // The web-mode half of the work UpdateConnect does otherwise. Here the Go box is on without
    // conditions and the logo follows page loading, not the busy state.
    if (WwwMode()) {
        frame.EnableGoBox(TRUE);
        frame.AnimateLogo(PageLoading());
    }
}

// The presentation frame (200 channel, 201 pager) that the service allows with its exit bit.
bool PresentationAllowed(CMainFrame& frame, DWORD bit) {
    // A true result also means the service DLL is loaded, which UpdatePresentation relies on
    // before it calls through the bridges.
    return frame.GetServiceWnd() && !HasExitFlag(SRX_ASKEXIT) && g_pServiceManager->IsServiceWndDllLoaded() &&
           HasExitFlag(bit);
}

template <short FrameId> void RunPresentation(CMainFrame&) {
    CServiceManager* manager = g_pServiceManager;
    // A bridge entry can be null even with the DLL loaded, so the pointer is tested before the
    // call.
    if (manager->IsServiceWndDllLoaded() && manager->Bridges().DMOpenZVSBridge) {
        manager->Bridges().DMOpenZVSBridge(FrameId, FALSE);
    }
}

template <short FrameId, DWORD Bit, bool Checked> void UpdatePresentation(CMainFrame& frame, CCmdUI& ui) {
    CServiceManager* manager = g_pServiceManager;
    // Off and unticked is the starting state, so the early return below needs no clean-up.
    ui.Enable(FALSE);
    ui.SetCheck(0);
    if (!PresentationAllowed(frame, Bit)) {
        return;
    }
    // A missing bridge function counts as not openable, which leaves the command off.
    const bool openable =
        manager->Bridges().DMIsOpenableZVSBridge && manager->Bridges().DMIsOpenableZVSBridge(FrameId);
    ui.Enable(!Busy() && LoggedIn() && !Terminal() && openable);
    // With Checked false the shown state is not even queried: the channel (200) gets a tick while
    // it shows, the pager (201) never does.
    if (Checked && manager->Bridges().DMIsShownZVSBridge && manager->Bridges().DMIsShownZVSBridge(FrameId)) {
        ui.SetCheck(1);
    }
}

// The invite bit comes on top of LoginRule, so the frame must be enabled as well. In the
// one-to-one rule below, the service's bit can replace an enabled frame.
void UpdateChatPermit(CMainFrame& frame, CCmdUI& ui) {
    ui.Enable(frame.GetServiceWnd() && HasExitFlag(SRX_INVITE) && LoginRule());
}

void UpdateOneToOneTalk(CMainFrame& frame, CCmdUI& ui) {
    const bool allowed = (frame.GetServiceWnd() && HasExitFlag(SRX_TALK)) || FrameEnabled();
    ui.Enable(!Busy() && LoggedIn() && !Terminal() && frame.GetMemoProxy() && !frame.IsMemoWindowVisible(0) &&
              allowed);
}

void RunMemoOptions(CMainFrame& frame) {
    if (CMemoProxy* memo = frame.GetMemoProxy()) {
        memo->ShowOption();
    }
}

void UpdateMemoOptions(CMainFrame& frame, CCmdUI& ui) {
    CMemoProxy* memo = frame.GetMemoProxy();
    // The bit is tested without a window here because the enable call below requires a live
    // service window in either case.
    const bool allowed = HasExitFlag(SRX_BUDDYID) || FrameEnabled();
    ui.Enable(memo && !memo->IsOptionVisible() && frame.GetServiceWnd() && !Busy() && LoggedIn() &&
              !Terminal() && allowed);
}

// The band bar (59392) and the status bar (59393).
template <bool BandBar> void RunToggleBar(CMainFrame& frame) {
    // The cast gives both branches the common type QWidget; the two bar classes alone would not
    // agree in a conditional expression.
    QWidget& bar = BandBar ? static_cast<QWidget&>(frame.GetToolBar()) : frame.GetStatusBar();
    // Visibility is taken relative to the frame, so the toggle flips the bar's own setting even
    // when the frame is hidden. Unlike OnToggleNavigator, nothing is written to the profile here.
    bar.setVisible(!bar.isVisibleTo(&frame));
    frame.RecalcLayout();
}

// Sets the tick only; the command is on because UpdateCmdUI enables it before calling the rule.
template <bool BandBar> void UpdateToggleBar(CMainFrame& frame, CCmdUI& ui) {
    QWidget& bar = BandBar ? static_cast<QWidget&>(frame.GetToolBar()) : frame.GetStatusBar();
    ui.SetCheck(bar.isVisibleTo(&frame) ? 1 : 0);
}

// ID_WEB_SAVE_PAGE and ID_WEB_SAVE_HTML both end in HtmlSaveAs, one for the browser and one for a
// single web page. Browser() and HtmlPage() exclude each other, so at most one of them is on.
constexpr FrameCommand kCommands[] = {
    EditCommand<&CServiceWnd::IsPrintable, &CServiceWnd::Print>(ID_FILE_PRINT),
    EditCommand<&CServiceWnd::IsUnDoable, &CServiceWnd::UnDo>(ID_EDIT_UNDO),
    EditCommand<&CServiceWnd::IsCutable, &CServiceWnd::Cut>(ID_EDIT_CUT),
    ClipboardCommand<&CMemoProxy::IsCopyable, &CMemoProxy::Copy, &CServiceWnd::IsCopyable,
                     &CServiceWnd::Copy>(ID_EDIT_COPY),
    ClipboardCommand<&CMemoProxy::IsPasteable, &CMemoProxy::Paste, &CServiceWnd::IsPasteable,
                     &CServiceWnd::Paste>(ID_EDIT_PASTE),
    EditCommand<&CServiceWnd::IsSelAllable, &CServiceWnd::SelAll>(ID_EDIT_SELALL),
    EditCommand<&CServiceWnd::IsFromFileable, &CServiceWnd::FromFile>(ID_EDIT_FROMFILE),
    {ID_CHAT_PERMIT, [](CMainFrame& f) { RunChatPermitDlg(f); }, UpdateChatPermit},
    {ID_ONE_TO_ONE_TALK, [](CMainFrame& f) { f.OpenOneToOneTalk(std::string()); }, UpdateOneToOneTalk},
    {ID_SETTINGS_MEMO, RunMemoOptions, UpdateMemoOptions},
    {ID_CHANNEL, RunPresentation<200>, UpdatePresentation<200, SRX_CHANNEL, true>},
    {ID_PAGER, RunPresentation<201>, UpdatePresentation<201, SRX_PAGER, false>},
    {ID_WEB_HOME, RunBrowserVerb<&CServiceWnd::GoHome>,
     [](CMainFrame& f, CCmdUI& ui) { ui.Enable(f.GetServiceWnd() && Browser() && WwwMode() && !IpWww()); }},
    {ID_WEB_REFRESH, RunBrowserVerb<&CServiceWnd::HtmlRefresh>, UpdateBrowserRefresh},
    {ID_WEB_FONT, RunBrowserVerb<&CServiceWnd::HtmlFontSetting>, UpdateBrowserFont},
    {ID_WEB_OPTION, RunBrowserVerb<&CServiceWnd::DoOption>,
     [](CMainFrame& f, CCmdUI& ui) {
         CServiceWnd* window = f.GetServiceWnd();
         // The font test is reused with web mode added, so outside web mode the option command is
         // off even where the font command is on.
         ui.Enable(window && Browser() && WwwMode() && window->IsPossibleHtmlFontSetting());
     }},
    {ID_WEB_RETURN, RunReturn, UpdateReturn},
    {ID_WEB_SAVE_PAGE, RunBrowserVerb<&CServiceWnd::HtmlSaveAs>, UpdateBrowserRefresh},
    {ID_WEB_SAVE_HTML, RunSavePage,
     [](CMainFrame& f, CCmdUI& ui) {
         CServiceWnd* window = f.GetServiceWnd();
         ui.Enable(window && HtmlPage() && window->IsPossibleHtmlRefresh());
     }},
    {ID_VIEW_TOOLBAR, RunToggleBar<true>, UpdateToggleBar<true>},
    {ID_VIEW_STATUS_BAR, RunToggleBar<false>, UpdateToggleBar<false>},
};

} // namespace

// Each command file keeps its own kCommands in an unnamed namespace, so this span is the way
// FindCommand reaches this one. The table has static storage, so the span stays valid.
std::span<const FrameCommand> SecondBlockCommands() {
    return kCommands;
}
