// lobby_layout.h: where the Go lobby's panes go in each face, from the window's size, the tool
// bar's height, the headers' text heights, the list destination and a dragged divider; which
// divider positions a drag may take; and which tool bar buttons are enabled and shown. Widget-free.
#pragma once

#include <optional>

namespace reriv {

struct PaneRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PaneRect&) const = default;
};

// A header's height for a text height h: h + h / 2.
constexpr int HeaderHeight(int textHeight) {
    return textHeight + textHeight / 2;
}

struct LobbyLayout {
    PaneRect countHeader;
    PaneRect waitingMembers;
    PaneRect rooms;
    PaneRect roomMembers;
    // The band the lobby divider is dragged in; empty for list destination 1.
    PaneRect divider;
};

// W x H client, toolbar height Ht, count header text height, list destination 0-2, 120 dpi or not;
// divider the dragged position, when the layout follows a drag.
LobbyLayout ComputeLobbyLayout(int W, int H, int toolbarHeight, int textHeight, int destination,
                               bool largeFonts, std::optional<int> divider = std::nullopt);

struct RoomLayout {
    PaneRect header;
    PaneRect strip;
    bool stripShown = false;
    PaneRect output;
    PaneRect input;
    PaneRect bar;
    PaneRect divider;
};

struct RoomMetrics {
    int toolbarHeight = 0;
    int headerTextHeight = 0;
    // The picture strip's own height, and whether pictures are shown.
    int stripHeight = 0;
    bool picturesShown = false;
    // The quick-phrase bar's own height (0 without a bar).
    int barHeight = 0;
    // The input line's text height.
    int inputTextHeight = 0;
};

RoomLayout ComputeRoomLayout(int W, int H, const RoomMetrics& metrics,
                             std::optional<int> divider = std::nullopt);

// A dragged divider may take y only strictly inside these bounds of a client area of height H.
bool AcceptsDivider(bool inRoom, bool picturesShown, int y, int H);

// Tool bar buttons 33342 .. 33353.
bool ToolbarButtonEnabled(unsigned command, bool busy, bool inRoom, int destination);
// 33342 (records) only in the waiting room, 33343 (game request) only in a room.
bool ToolbarButtonShown(unsigned command, bool inRoom);

} // namespace reriv
