// room_rows.h: what the lobby's lists show of the host's list records: a room row with its
// members (CRoomMembers), the players column of a playing room, the waiting members sorted for
// their tiles, and the texts of the count header and the room header. Widget-free; texts are CP949.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reriv {

struct RoomMember {
    std::string nickname;
    std::string id;
    // What follows the '(' of the entry, "P)" for a player; empty without one.
    std::string mark;
};

// The members of one listed room.
class CRoomMembers {
public:
    std::vector<RoomMember> members;
};

// What a member list takes of a listed room: at most 15 members, each text cut to 14 bytes on a
// whole character.
std::vector<RoomMember> GetMembers(const CRoomMembers& members);

struct RoomRow {
    // Column texts: the room number, then fields 2 .. columns of the record.
    std::vector<std::string> cells;
    // Field 1 is "O".
    bool open = false;
    CRoomMembers members;
};

// A room record of columns + 1 fields (columns at least 3), each ended by '|'. Nothing when a field is
// missing or of 256 bytes or more, or when the members field lacks one of the entries its count promises
// (each ended by ',' and shorter than 25 bytes).
std::optional<RoomRow> ParseRoomRecord(std::string_view record, int columns);
// The state column of a room where no game is played.
bool IsResting(std::string_view state);
// The players column: among the first count entries of the members text, the first player in a
// 23-character field followed by the last, each shown as nickname(ID).
std::string PlayersColumn(std::string_view membersText, int count);

struct WaitingMember {
    std::string nickname;
    std::string id;
};
// The entries of a waiting-member text ("nickname id," each), sorted by ID, then nickname, byte
// by byte; an entry without its closing ',' is dropped.
std::vector<WaitingMember> ParseWaitingMembers(std::string_view text);
// "[nickname   id      ]": the nickname in 10 bytes, the ID in 8, each cut on a whole character.
std::string TileText(const WaitingMember& member);

// "  대기실       n 명", or "  대화실       n 개" for list destination 2.
std::string CountHeaderText(long count, int listDestination);
std::string RoomHeaderText(int number, const std::string& grade, const std::string& state);

} // namespace reriv
