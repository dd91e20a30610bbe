// mainfrm_relogin.cpp: the re-login command: the member logs in again under another ID on the
// same line through CReloginDlg, which reaches the session through the frame's CReloginHost.
#include "client/connect/relogin_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/frame_commands.h"
#include "client/shell/frame_dialogs.h"
#include "client/shell/host_prompts.h"
#include "client/shell/lumo_app.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"

#include "libs/veskutil/menuitem.h"
#include "platform/prompt/prompt.h"

using namespace frame_state;

namespace {

// "재접속이 완료 되었습니다." (the re-login is done)
constexpr char kReloginDone[] =
    "\xC0\xE7\xC1\xA2\xBC\xD3\xC0\xCC \xBF\xCF\xB7\xE1 \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr int kExclamation = 48;

// Holds the frame by reference, so it must not outlive it; OnRelogin keeps it on the stack for the
// length of the dialog.
class CFrameReloginHost final : public CReloginHost {
public:
    explicit CFrameReloginHost(CMainFrame& frame) : m_frame(frame) {}

    void SetMsgTarget(HWND window) override {
        // A null window hands the messages back to the frame.
        g_pServiceManager->m_pMsgTarget = window ? window : m_frame.GetSafeHwnd();
    }
    HWND GetMainWnd() override { return m_frame.GetSafeHwnd(); }
    void SendHostCommand(const char* data, LONG length, char letter, LONG option) override {
        // The message carries just the letter and the option, so the data has to be in the service
        // buffer before it is sent.
        g_pServiceManager->PutSvcData(data, length);
        g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(letter), option, 0);
    }
    LPARAM GetSvcData(char** data, LONG* length, short option) override {
        return g_pServiceManager->GetSvcData(data, length, option);
    }
    void UpdateSvcData(LONG count) override { g_pServiceManager->UpdateSvcData(count); }
    BOOL SendTopMenu() override {
        CNavigatorProxy* navigator = m_frame.GetNavigatorProxy();
        const CMenuItem* top = navigator ? navigator->GetTopMenu() : nullptr;
        // FALSE covers three cases: no navigator, no top menu in it, or a move command that
        // returned 0.
        return top && g_pServiceManager->SendMoveCommand(top->m_strPage) != 0;
    }
    void LoginAccepted(const std::string& memberId, const std::string& userGroupType) override {
        CServiceManager* manager = g_pServiceManager;
        manager->m_strUserID = memberId;
        manager->SetUserGroupType(userGroupType);
        manager->DisplayPort(nullptr);
        manager->ResetConnectTimer();
        manager->Lock(11);
    }

private:
    CMainFrame& m_frame;
};

struct MemoState {
    bool memoShown = false;
    bool buddyShown = false;
};

// Builds the memo control anew and brings back the window that was showing. If both were visible,
// only the memo is reopened; if neither was, the control stays as created. Without the bridge
// function, or when creation fails, m_pMemoWnd is not touched.
void RecreateMemo(CMainFrame& frame, const MemoState& state) {
    CServiceManager* manager = g_pServiceManager;
    if (!manager->Bridges().CreateMemoBuddyOcxBridge) {
        return;
    }
    CMemoProxy* memo = nullptr;
    if (!manager->Bridges().CreateMemoBuddyOcxBridge(&memo, frame.GetActiveView(), kMemoControlId) || !memo) {
        return;
    }
    frame.m_pMemoWnd = memo;
    if (state.memoShown) {
        memo->ShowMemo(TRUE);
    } else if (state.buddyShown) {
        memo->ShowBuddy(TRUE);
    }
}

} // namespace

void CMainFrame::OnRelogin() {
    CServiceManager* manager = g_pServiceManager;
    if (HasExitFlag(SRX_OWNGO)) {
        // Cleared first, so that the next run of the command does not take this branch again. With
        // no service window open, the re-login simply goes on below.
        ClearExitFlag(SRX_OWNGO);
        if (CServiceWnd* window = GetServiceWnd()) {
            // Set before Terminate, so the mark is already there while the service window ends.
            // The dialog is not opened in this pass.
            manager->m_bReloginAfterExit = TRUE;
            window->Terminate();
            return;
        }
    }
    MemoState memoState;
    if (CMemoProxy* memo = GetMemoProxy()) {
        // Visibility has to be read before the control is destroyed; RecreateMemo relies on it
        // later.
        memoState = {memo->IsMemoVisible() != FALSE, memo->IsBuddyVisible() != FALSE};
        if (manager->Bridges().DestroyMemoBuddyOcxBridge) {
            manager->Bridges().DestroyMemoBuddyOcxBridge(&memo);
            // The bridge is given the address of the local pointer, so the frame's own member must
            // be cleared separately or it would point at a destroyed control.
            m_pMemoWnd = nullptr;
        }
    }
    // Slot 9 is locked twice. Cancel calls Unlock twice; the other two outcomes call it once here.
    manager->Lock(9);
    manager->Lock(9);
    // Declared before the dialog, which works through it, and still alive when the dialog is
    // deleted at the end.
    CFrameReloginHost host(*this);
    auto* dialog = new CReloginDlg(host, this);
    const int result = dialog->DoModal();
    if (result == platform::IDOK) {
        manager->LoadGoEntryPath();
        manager->LoadFavoritePath();
        manager->m_nPendingKind = 0;
        manager->SendGoFavo();
        RecreateMemo(*this, memoState);
        manager->m_bBagItemInsertion = FALSE;
        manager->m_pMsgTarget = GetSafeHwnd();
        ShowHostNotice(this, kReloginDone, kExclamation);
        manager->m_strAnchor.clear();
    } else if (result == platform::IDCANCEL) {
        manager->Unlock(9);
        RecreateMemo(*this, memoState);
    } else {
        // The member gave up after a refusal: the line goes.
        PostMessage(WM_HOSTEVENT, '5', 0);
        // The memo control is not rebuilt on this path, since the connection is being given up.
        SendHostRequest("B", '3');
    }
    // Done for every outcome, because the dialog may have pointed the messages at its own window
    // through SetMsgTarget and is about to be deleted.
    manager->m_pMsgTarget = GetSafeHwnd();
    manager->Unlock(9);
    delete dialog;
}
