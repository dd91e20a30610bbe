// mainfrm_memo.cpp: the frame's ways into the memo control: its memo and one-to-one talk windows for
// a member, and whether its memo or buddy window shows.
#include "client/shell/mainfrm.h"
#include "libs/panehost/service_wnd.h"

void CMainFrame::OpenMemo(const std::string& userId) {
    if (CMemoProxy* memo = GetMemoProxy()) {
        memo->SetUserID(userId.c_str());
        memo->ShowMemo(TRUE);
    }
}

void CMainFrame::OpenOneToOneTalk(const std::string& userId) {
    if (CMemoProxy* memo = GetMemoProxy()) {
        const char* id = userId.empty() ? nullptr : userId.c_str();
        if (id) {
            memo->SetUserID(id);
        }
        memo->ShowTalk(TRUE, id);
    }
}

BOOL CMainFrame::IsMemoWindowVisible(int type) {
    constexpr int kMemo = 16;
    constexpr int kBuddy = 10;
    CMemoProxy* memo = GetMemoProxy();
    if (!memo) {
        return TRUE;
    }
    const bool memoShown = memo->IsMemoVisible();
    const bool buddyShown = memo->IsBuddyVisible();
    switch (type) {
    case kMemo:
        return memoShown;
    case kBuddy:
        return buddyShown;
    default:
        return memoShown || buddyShown;
    }
}
