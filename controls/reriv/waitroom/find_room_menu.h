// find_room_menu.h: CFindRoomMenuWnd, the hidden child 507 of the Go lobby that turns the commands of
// the tool bar's "방찾기" menu into room lookups: the own room, the open rooms and the waiting room
// are asked at once; a member's room and rooms by number first ask with the find-room dialog, which
// the window owns and destroys with itself.
#pragma once

#include <QWidget>

namespace reriv {

class CWaitRoomWnd;
class CFindRoomDlg;

class CFindRoomMenuWnd : public QWidget {
public:
    static constexpr unsigned kId = 507;

    explicit CFindRoomMenuWnd(CWaitRoomWnd& lobby);
    ~CFindRoomMenuWnd() override;

    // Menu commands 1822 .. 1826; others do nothing.
    void OnMenuCommand(int command);
    CFindRoomDlg* Dialog() const { return dialog_; }

private:
    CWaitRoomWnd& lobby_;
    CFindRoomDlg* dialog_ = nullptr;
};

} // namespace reriv
