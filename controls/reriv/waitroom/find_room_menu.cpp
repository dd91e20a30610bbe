// find_room_menu.cpp: the find-room menu window's commands and its dialog.
#include "controls/reriv/waitroom/find_room_menu.h"

#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"

namespace reriv {

// Turns menu commands into room lookups: a direct lookup stores its find kind in the lobby and
// then posts Find, while the commands that need input share one dialog. That dialog is created on
// first use, kept in dialog_ and deleted with this window.
CFindRoomMenuWnd::CFindRoomMenuWnd(CWaitRoomWnd& lobby) : QWidget(&lobby), lobby_(lobby) {
    setObjectName(QString::number(kId));
    hide();
}

CFindRoomMenuWnd::~CFindRoomMenuWnd() {
    delete dialog_;
}

void CFindRoomMenuWnd::OnMenuCommand(int command) {
    switch (command) {
    case 1823:
    case 1824:
    case 1826:
        lobby_.SetFindKind(command == 1823 ? 2 : command == 1824 ? 3 : 6);
        lobby_.PostMessage(WM_COMMAND, LobbyCommand::Find);
        break;
    case CFindRoomDlg::kById:
    case CFindRoomDlg::kByNumber:
        if (dialog_) {
            dialog_->raise();
            dialog_->activateWindow();
            // An existing dialog is switched to the new command, so there is at most one.
            dialog_->Setup(command);
        } else {
            dialog_ = new CFindRoomDlg(lobby_, command);
            dialog_->show();
        }
        break;
    default:
        break;
    }
}

} // namespace reriv
