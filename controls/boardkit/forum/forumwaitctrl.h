// forumwaitctrl.h: CForumWaitCtrl (BOARDKIT.ForumWaitCtrl.3, code 21), the applications for new
// discussion rooms that wait for support. One list (board 1, no room list): members read an
// application, support it with a vote and, when the host asks for it, a written supporting
// opinion, see its supporters in a pop-up window, apply for a room themselves; operators change an
// application's content. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/forum/forumopenctrl.h"

class CForumWaitCtrl : public CForumOpenCtrl {
public:
    static constexpr int kWaitingForumCode = 21;

    CForumWaitCtrl();

    BOOL OnCommandId(UINT id) override;
    void SysRetitleItem() override;
    void AdjustTextToolbar() override;
    void AdjustListToolbar() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;
    void ShowPurpose(BOOL upper) override;

    // The base's vote for and against is not this control's; its own vote takes no side.
    using CForumOpenCtrl::Vote;
    virtual void Vote();
    virtual void ShowSupporters();

    bool OpinionRequested() const { return m_bOpinionRequested; }

protected:
    BOOL CreateForumWindows() override;
    void OnInitMenuPopup(QMenu& menu) override;

private:
    // The host wants the supporting opinion written with the next vote.
    bool m_bOpinionRequested = false;
};
