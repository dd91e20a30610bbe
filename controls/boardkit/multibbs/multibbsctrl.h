// multibbsctrl.h: CMultiBbsCtrl (BOARDKIT.MultiBbsCtrl.3), several boards of one service in one
// window: the board menu above (the forum base's upper list) and the items of the chosen board
// below. Choosing a board asks the host which kind it is ("MULTIBBS"), which sets the tool bar:
// votes on a word board, no writing on a notice board, an addressed write on an open board.
// Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/forum/forumbase.h"

class CMultiBbsCtrl : public CForumBase {
public:
    CMultiBbsCtrl();

    // Whatever code the service window starts it with, the control starts as a notice board: the
    // kind, and with it the write button, comes only from the host's "MULTIBBS" answer.
    void CmdLineMsg(LONG code) override;
    BOOL OnCommandId(UINT id) override;
    void AdjustListToolbar() override;
    void AdjustTextToolbar() override;
    void SysRetitleItem() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;
    // The write runs again when the host grants it.
    void WriteOpinion(int registerReply) override;
    void Vote(BOOL agree) override;

    void SelectBoard();

protected:
    int OnCreate() override;
    void OnInitMenuPopup(QMenu& menu) override;

private:
    // Shows the main tool bar's buttons of the list or the reading state.
    void ShowTools(bool listState);
};
