// find_room_menu.cpp: the find-room menu's commands.
#include "controls/chat/find_room_menu.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/list_windows.h"

// Turns a menu command into either a ready search or an input dialog. The searches that need no
// typing leave a choice number in the control and then post the find-room command, so the number
// has to be stored before the post. The other three commands open a dialog for their mode and
// return early, and an unknown command changes nothing.
void CChatFindRoomMenu::RunCommand(int command) {
    int choice = 0;
    switch (command) {
    case 1823:
        choice = 2; // the rooms the member is in
        break;
    case 1824:
        choice = 3; // public rooms
        break;
    case 1827:
        choice = 6; // the waiting room
        break;
    case 1828:
        choice = 7; // the audience room
        break;
    case 1822:
    case 1825:
    case 1826:
        owner_.ListWindows().OpenFindRoom(command);
        return;
    default:
        return;
    }
    owner_.SetFindRoomChoice(choice);
    owner_.PostCommand(ChatCommand::FindRoom);
}

std::vector<std::pair<int, std::string>> CChatFindRoomMenu::MenuItems() {
    return {{1822, chat_ui::kFindById},        {1823, chat_ui::kFindMine},
            {1824, chat_ui::kFindPublic},      {1825, chat_ui::kFindByTitle},
            {1826, chat_ui::kFindByNumber},    {1827, chat_ui::kFindWaitingRoom},
            {1828, chat_ui::kFindAudienceRoom}};
}
