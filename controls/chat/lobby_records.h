// lobby_records.h: the lobby's host records as rows: the waiting-room users of a WR record (sorted
// by ID) and one room of a CR record with its participants, the state icon of a room and the
// labels the lobby shows. Nothing here draws; the lobby views show what these give.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chat_lobby {

using UserPair = std::pair<std::string, std::string>; // nickname, ID

// A room row keeps at most this many participants, each nickname and ID at most 14 bytes.
constexpr std::size_t kMaxRowMembers = 55;
constexpr std::size_t kMemberTextLimit = 14;

struct RoomRow {
    std::string number; // column 0
    std::string state;  // chooses the icon
    std::string count;  // column 1, as the host sends it ("3/10")
    std::string owner;  // column 2
    std::string title;  // column 3
    std::vector<UserPair> members;
};

// The users of field 1 of a WR record: comma-ended items "nickname ID" in ascending byte order of
// their IDs. An item that does not end with a comma, or is 30 bytes or longer, ends the list.
std::vector<UserPair> ParseWaitUsers(std::string_view text);

// One CR record "number|state|count|owner|title|nick id,nick id,...|": nothing when a field is
// missing or the participant field holds fewer comma-ended items than the count says.
std::optional<RoomRow> ParseRoomRow(std::string_view record);

// The state icon 0-6 of a room in chat kind chatKind.
int RoomStateIcon(int chatKind, std::string_view state);

// The audience-room row of a live chat with the head count text.
RoomRow AudienceRoomRow(std::string_view countText);

// True when the head count "n/m" has n equal to m.
bool IsFullRoom(std::string_view count);

// "[%-10.10s %-8.8s]" of nickname and ID, or "[%-8.8s]" of the ID in the quiet chat (kind 1);
// a cut never splits a double-byte character.
std::string WaitUserLabel(std::string_view nickname, std::string_view id, int chatKind);

// Column widths of a list of total width w: with S the sum of the weights and U = w / S, each
// column but the last is U x its weight, and the last takes w less their 16-bit sum less 5.
std::vector<int> ProportionalWidths(int w, const std::vector<int>& weights);

} // namespace chat_lobby
