// lobby_layout.cpp: the two faces' layouts, the divider bounds and the tool bar's enabling.
#include "controls/reriv/waitroom/lobby_layout.h"

namespace reriv {

namespace {

// Computes pane rectangles and button states from plain numbers, without touching a window. In
// both faces one y value splits the client area: it comes from the dragged divider if there is
// one, otherwise from a default, and the panes above and below are derived from it. AcceptsDivider
// is the range check for a drag; the layout functions do not clamp the divider themselves.
constexpr unsigned kRecordsButton = 33342;
constexpr unsigned kGameRequestButton = 33343;
constexpr unsigned kNextListButton = 33348;

} // namespace

LobbyLayout ComputeLobbyLayout(int W, int H, int toolbarHeight, int textHeight, int destination,
                               bool largeFonts, std::optional<int> divider) {
    LobbyLayout layout;
    const int Hh = HeaderHeight(textHeight);
    layout.countHeader = {0, 0, W, Hh};
    int B = 0;
    // A drag wins over the list destination. With H 600, tool bar 30 and text height 12, Hh is 18
    // and B is 571 for destination 1, 16 for 2 and 193 otherwise. Destination 2 gives the waiting
    // members height -3, which leaves that pane no area.
    if (divider) {
        B = *divider;
    } else if (destination == 1) {
        B = H - toolbarHeight + 1;
    } else if (destination == 2) {
        B = Hh - 2;
    } else {
        B = (H - Hh - 1) / 3;
    }
    layout.waitingMembers = {0, Hh + 1, W, B - Hh - 1};
    if (destination == 1) {
        return layout;
    }
    // The member list keeps a fixed width of 164, or 194 with large fonts, and the room list takes
    // the rest.
    const int L = W - (largeFonts ? 195 : 165);
    const int listHeight = (H - toolbarHeight + 1) - (B + 2);
    layout.divider = {0, B, W, 4};
    layout.rooms = {0, B + 2, L, listHeight};
    layout.roomMembers = {L + 1, B + 2, W - L - 1, listHeight};
    return layout;
}

RoomLayout ComputeRoomLayout(int W, int H, const RoomMetrics& m, std::optional<int> divider) {
    RoomLayout layout;
    const int Hh = HeaderHeight(m.headerTextHeight);
    layout.header = {0, 0, W, Hh};
    int T = Hh;
    if (m.picturesShown) {
        layout.stripShown = true;
        layout.strip = {0, Hh + 1, W, m.stripHeight + 6};
        T = Hh + m.stripHeight + 7;
    }
    // Worked out from the bottom up: H 600, tool bar 30 and bar 20 give Y 551, and text height 12
    // puts the three-line input at 515 with height 35. A drag moves the input's top but keeps its
    // bottom edge.
    const int Y = H - m.toolbarHeight - m.barHeight + 1;
    layout.bar = {0, Y, W, m.barHeight};
    const int h = m.inputTextHeight;
    int I = Y - 3 * h;
    layout.input = {0, I, W, 3 * h - 1};
    if (divider) {
        I = *divider;
        layout.input = {0, I, W, Y - I - 1};
    }
    layout.output = {0, T + 1, W, I - T - 2};
    layout.divider = {0, I - 1, W, 4};
    return layout;
}

bool AcceptsDivider(bool inRoom, bool picturesShown, int y, int H) {
    if (inRoom) {
        // With H 600 and pictures shown, y may run from 121 to 519.
        return y > (picturesShown ? 120 : 30) && y < H - 80;
    }
    return y > 30 && y < H - 50;
}

bool ToolbarButtonEnabled(unsigned command, bool busy, bool inRoom, int destination) {
    if (busy) {
        return false;
    }
    if (command == kNextListButton) {
        return !inRoom && destination != 1;
    }
    return true;
}

bool ToolbarButtonShown(unsigned command, bool inRoom) {
    if (command == kRecordsButton) {
        return !inRoom;
    }
    if (command == kGameRequestButton) {
        return inRoom;
    }
    return true;
}

} // namespace reriv
