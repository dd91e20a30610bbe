// toolbar_rules.cpp: the toolbar's enable rules.
#include "controls/chat/toolbar_rules.h"

#include <algorithm>

namespace chat_toolbar {
namespace {

// Appends both ends of the range and keeps what the list already holds, so calls can be chained to
// leave gaps: 1835 to 1840 followed by 1842 skips 1841.
void AddRange(std::vector<int>& items, int first, int last) {
    for (int item = first; item <= last; ++item) {
        items.push_back(item);
    }
}

std::vector<int> FindRoomItems(int kind) {
    std::vector<int> items;
    if (kind == 1) {
        return {1823, 1827};
    }
    // Kind 3 gets one item more than kind 0, 1828.
    AddRange(items, 1822, kind == 3 ? 1828 : 1827);
    return items;
}

std::vector<int> CommandItems(const ToolbarState& s) {
    std::vector<int> items;
    const bool room = s.inRoom;
    switch (s.chatKind) {
    case 0:
        AddRange(items, 1832, room ? 1842 : 1833);
        break;
    case 1:
        items = room ? std::vector<int>{1832, 1833, 1838, 1839, 1840, 1842} : std::vector<int>{1833};
        break;
    case 2:
        items = {1832, 1833};
        if (room) {
            // Only sub-kind 1 gets 1834; the remaining room items are the same for both club
            // sub-kinds.
            if (s.subKind == 1) {
                items.push_back(1834);
            }
            AddRange(items, 1835, 1840);
            items.push_back(1842);
        }
        break;
    // Stands for kind 3, since EnabledMenuItems lets no kind outside 0 to 3 through.
    default:
        items = {1832, 1833};
        if (room) {
            // The audience starts at 1842 and so keeps three items of the range, where others in
            // the room get all ten.
            AddRange(items, s.audience ? 1842 : 1835, 1844);
        }
        break;
    }
    // Exactly one of the two report items is offered, and only in a room: the end item while a
    // report is being recorded, otherwise the start item.
    if (room) {
        items.push_back(s.reportRecording ? kReportEnd : kReportStart);
    }
    return items;
}

std::vector<int> SearchItems(const ToolbarState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
        AddRange(items, 1852, s.inRoom ? 1858 : 1857);
        break;
    case 1:
        AddRange(items, 1852, 1857);
        break;
    case 2:
        AddRange(items, 1852, 1857);
        if (s.subKind == 1) {
            if (s.inRoom) {
                items.push_back(1858);
            }
            AddRange(items, 1859, 1861);
        }
        break;
    default:
        items = {1852, 1853, 1854, 1856, 1857, 1859, 1860};
        // The audience flag counts only together with inRoom. Item 1855 is appended behind 1860
        // here, and the sort in EnabledMenuItems puts it in its place.
        if (!(s.inRoom && s.audience)) {
            items.push_back(1855);
        }
        break;
    }
    return items;
}

std::vector<int> SettingsItems(const ToolbarState& s) {
    std::vector<int> items;
    switch (s.chatKind) {
    case 0:
        AddRange(items, 1872, 1876);
        break;
    case 1:
        items = {1872, 1873, 1874, 1876};
        break;
    case 2:
        items = {1873, 1874, 1876};
        break;
    default:
        if (s.inRoom && s.audience) {
            // Returns at once because 1877 is already in the list; going on to the room check
            // below would add it a second time.
            return {1875, 1876, 1877};
        }
        AddRange(items, 1872, 1876);
        break;
    }
    if (s.inRoom) {
        items.push_back(1877);
    }
    return items;
}

} // namespace

bool ButtonEnabled(int button, const ToolbarState& s) {
    // Comes before every other rule, so a busy control has no enabled button, including those that
    // the default case would always allow.
    if (s.busy) {
        return false;
    }
    const bool quietLobby = s.chatKind == 1 && !s.inRoom;
    switch (button) {
    case kFindRoom:
        return !quietLobby;
    case kInvite:
        return !quietLobby && !(s.chatKind == 3 && s.inRoom && s.audience);
    case kNextPage:
        // What remains for kinds 0 to 3 is a lobby of kind 0 or 3 whose room-list setting is not
        // 1.
        return !s.inRoom && s.chatKind != 1 && s.chatKind != 2 &&
               !((s.chatKind == 0 || s.chatKind == 3) && s.roomListSetting == 1);
    default:
        return true;
    }
}

std::vector<int> EnabledMenuItems(int menu, const ToolbarState& state) {
    // The helpers treat any kind other than 0, 1 and 2 as they treat kind 3, or as kind 0 for room
    // searches, so kinds out of range have to be stopped here.
    if (state.chatKind < 0 || state.chatKind > 3) {
        return {};
    }
    std::vector<int> items;
    switch (menu) {
    case 1821:
        items = FindRoomItems(state.chatKind);
        break;
    case 1831:
        items = CommandItems(state);
        break;
    case 1851:
        items = SearchItems(state);
        break;
    case 1871:
        items = SettingsItems(state);
        break;
    default:
        break;
    }
    // The helpers may append items out of order, while callers get them ascending.
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace chat_toolbar
