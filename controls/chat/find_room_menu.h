// find_room_menu.h: CChatFindRoomMenu, the hidden window that carries out the find-room menu 1821:
// the searches that need no input set the control's find-room choice and post it the find-room
// command; the others open the find-room dialog (which joins in a later build).
#pragma once

#include <string>
#include <utility>
#include <vector>

class CChatCtrl;

class CChatFindRoomMenu {
public:
    CChatFindRoomMenu(CChatCtrl& owner, unsigned id) : owner_(owner), id_(id) {}

    // Commands 1822-1828; others are ignored.
    void RunCommand(int command);
    static std::vector<std::pair<int, std::string>> MenuItems();
    unsigned Id() const { return id_; }

private:
    CChatCtrl& owner_;
    unsigned id_;
};
