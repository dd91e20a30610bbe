// lookup_records.h: what the Go lobby's room lookup dialogs take of the host's room records: the
// room of the room-information (3541) and own-room (3565) dialogs, whose member entries may end in
// a picture letter, and a found room of the room search (3561), whose entries end in the ID with
// its state suffix. Counts are held to the entries present and to ten members; every text is cut
// to its limit on a whole character. Widget-free; texts are CP949.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reriv {

class CChatSession;

struct LookupMember {
    std::string nickname;
    // The bare ID, or in a found room the ID with its state suffix ("id(P)").
    std::string id;
    // What follows the '(' ("P)"), empty without one.
    std::string state;
};

struct LookupRoom {
    std::string number;
    std::string kind;
    // Field 2 as sent, and its decimal value.
    std::string count;
    int memberCount = 0;
    std::string grade;
    std::string state;
    std::vector<LookupMember> members;
};

// Limits of the data model.
constexpr std::size_t kLookupNickname = 10;
constexpr std::size_t kLookupIdWithSuffix = 11;
constexpr std::size_t kLookupState = 3;
constexpr int kLookupMaxMembers = 10;

// A room record as 3541 and 3565 read it: number (10), kind, count, grade (10), state (50) and the
// members of field 5 (256), each entry split by the session's member-entry rule.
LookupRoom ParseRoomInfo(CChatSession& session, std::string_view record);
// A room record as 3561 reads it: the kind is field 1 only with takeKind ("O" otherwise); each
// entry (25) is split at its last blank into the nickname and the ID with its state suffix.
LookupRoom ParseFoundRoom(std::string_view record, bool takeKind);

// The ID of an "id(P)" text without its suffix, and the state letter ("" without a suffix).
void SplitStateSuffix(std::string_view idWithSuffix, std::string& id, std::string& letter);

} // namespace reriv
