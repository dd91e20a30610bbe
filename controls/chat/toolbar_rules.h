// toolbar_rules.h: which buttons of the chat toolbar are enabled at an idle update, and which items
// of its four drop-down menus (find room 1821, commands 1831, information search 1851, settings
// 1871) are enabled when one opens, by chat kind, room, audience seat, busy flag, room-list setting
// and report recording.
#pragma once

#include <vector>

namespace chat_toolbar {

// Buttons 33302-33312.
enum Button : int {
    kCreate = 33302,
    kJoin = 33303,
    kInvite = 33304,
    kFindRoom = 33305,
    kRoomList = 33306,
    kNextPage = 33307,
    kCommands = 33308,
    kSearch = 33309,
    kSettings = 33310,
    kHelp = 33311,
    kLeave = 33312,
};

// The report items of the commands menu.
constexpr int kReportStart = 32890;
constexpr int kReportEnd = 32891;

struct ToolbarState {
    int chatKind = 0;
    int subKind = 0;
    bool inRoom = false;
    bool audience = false;
    bool busy = false;
    int roomListSetting = 0;
    bool reportRecording = false;
};

bool ButtonEnabled(int button, const ToolbarState& state);

// The enabled items of menu 1821, 1831, 1851 or 1871, in ascending order; every other item is
// gray. Empty for other menus and for chat kinds above 3.
std::vector<int> EnabledMenuItems(int menu, const ToolbarState& state);

} // namespace chat_toolbar
