// forumopenctrl.h: CForumOpenCtrl (BOARDKIT.ForumOpenCtrl.3), the forum the member uses: the upper
// list shows the discussion rooms, the lower list the opinions of the open room. It opens rooms with
// their own read marks, takes applications for new rooms ("S"), shows a room's purpose in a pop-up
// text window fed by the host's 'O' chunks, and lets the operator change a room through the content
// dialogs. Started with code 18 (open forum) or 19 (one room, without the upper list).
// CForumLogCtrl (BOARDKIT.ForumLogCtrl.3, code 20) is the archive of closed rooms, without the
// writing and operator entries. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/forum/forumbase.h"

class CForumOpenCtrl : public CForumBase {
public:
    static constexpr int kOpenForumCode = 18;
    static constexpr int kFocusForumCode = 19;

    CForumOpenCtrl();

    void CmdLineMsg(LONG code) override;
    BOOL OnCommandId(UINT id) override;
    void SysRetitleItem() override;
    void AdjustTextToolbar() override;
    void AdjustListToolbar() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    virtual void OpenForum();
    virtual void ApplyForum();
    virtual void ShowPurpose(BOOL upper);
    virtual void ChangeForumProperties();
    virtual void RegisterReply() { WriteOpinion(1); }

    bool ChangePending() const { return m_bChangePending; }

protected:
    int OnCreate() override;
    void OnInitMenuPopup(QMenu& menu) override;
    // The tool bars and lists of the control, made at creation.
    virtual BOOL CreateForumWindows();
    // The pop-up text window (purpose or supporters), without its tip buttons, made anew.
    void OpenTextWindow(const std::string& caption);
    // Shows or hides the tool bar's buttons.
    static void ShowButtons(CSvcToolBarCtrl* toolbar, std::initializer_list<int> ids, bool show);
    // A body file written by a form and accepted: sent with its upload list.
    void SendWithUpload(const std::string& request, const std::string& uploads, const std::string& tempFile);

    bool m_bChangePending = false;
};

class CForumLogCtrl : public CForumOpenCtrl {
public:
    void AdjustListToolbar() override;

protected:
    void OnInitMenuPopup(QMenu& menu) override;
};
