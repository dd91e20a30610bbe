// roster_records.h: the records the chat's roster, room-information and room-search windows show,
// as rows: a waiting or audience roster sorted by ID, the item labels of a roster, the room of a
// room-information or my-room answer, and a found room with its type code, icon and participants.
// Nothing here draws. Texts are CP949 bytes; every cut falls on a character boundary, and a record
// short of a field gives no row.
#pragma once

#include "controls/chat/lobby_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CChatSession;

namespace chat_roster {

using chat_lobby::UserPair;

// Entry limits: a roster entry, a participant entry of room information and my room, and a found
// room's participants (nickname and ID cut separately).
constexpr std::size_t kRosterEntryBytes = 30;
constexpr std::size_t kInfoEntryBytes = 30;
constexpr std::size_t kFoundEntryBytes = 25;
constexpr std::size_t kMaxFoundMembers = 50;
constexpr std::size_t kFoundNicknameBytes = 11;
constexpr std::size_t kFoundIdBytes = 9;
constexpr std::size_t kInfoTitleBytes = 50;
// From this many users on a roster fill shows its progress dialog.
constexpr int kProgressThreshold = 500;

// The comma-separated entries of text (at most limit of them, all with limit < 0), each cut to
// entryBytes and split into nickname and ID; entries without an ID are dropped. Sorted by ID.
std::vector<UserPair> SortedRoster(CChatSession& session, std::string_view text, int limit,
                                   std::size_t entryBytes = kRosterEntryBytes);
// True when the fill steps its progress dialog before adding entry index of total.
bool StepsProgressBefore(int index, int total);
// "[%-10.10s %-8.8s]" of nickname and ID, or "[-%8.8s]" of the ID in the quiet chat (kind 1).
std::string RosterLabel(std::string_view nickname, std::string_view id, int chatKind);

// An audience-roster GR record "GR|count|entries announced|entries|".
struct AudienceRoster {
    int count = 0;
    std::vector<UserPair> users;
};
std::optional<AudienceRoster> ParseAudienceRoster(CChatSession& session, std::string_view record);

// A room-information or my-room CR record "number|type|people|opener|title|entries|".
struct RoomInfo {
    std::string number;
    std::string type;
    std::string people;
    std::string opener;
    std::string title;
    std::vector<UserPair> users; // in the host's order
};
std::optional<RoomInfo> ParseRoomInfo(CChatSession& session, std::string_view record);

// A found room of the room search (pending kind 19 short form, 20 and 21 long form).
struct FoundRoom {
    std::string number;
    std::string code; // "O", "K", "OS", "KS", "S" or "E"
    std::string people;
    std::string opener;
    std::string title;
    int icon = 0;
    std::vector<UserPair> users;
};
std::optional<FoundRoom> ParseFoundRoom(CChatSession& session, std::string_view record, int pendingKind,
                                        int chatKind);
std::string RoomTypeCode(std::string_view word, int chatKind);
int RoomTypeIcon(std::string_view code, int chatKind);

// The find-room choice of the find-room dialog's mode (1822, 1825, 1826) and entered text.
int FindRoomChoice(int mode, std::string_view text);

// A quick phrase as the control can send it: at most 199 bytes.
constexpr std::size_t kPhraseBytes = 199;
std::string FitPhrase(std::string_view phrase);

} // namespace chat_roster
