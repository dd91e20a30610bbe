// lookup_records.cpp: the room records of the lookup dialogs.
#include "controls/reriv/lobbydlgs/lookup_records.h"

#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace reriv {

namespace {

// Splits '|' separated room records into LookupRoom values for the dialogs. ReadCommon takes the
// fields both formats share, then each parser adds the kind from field 1 and the members from
// field 5 by its own rule. Member texts are cut to the limits of the data model after an entry has
// been split.
constexpr std::size_t kFieldBytes = 256;
constexpr std::size_t kInfoEntryBytes = 30;
constexpr std::size_t kFoundEntryBytes = 25;

std::string Field(std::string_view record, int index, std::size_t limit) {
    std::string out;
    chatcommon::GetField(record, index, '|', out, limit);
    return out;
}

// The entries of a members text, each ended by ','; the count is held to those present and to ten.
std::vector<std::string> Entries(std::string_view text, int count, std::size_t entryBytes) {
    std::vector<std::string> entries;
    // A count of 12 is held to ten, and a count of 5 with two entries present ends at the third
    // read, which returns 0 with an empty text.
    for (int i = 0; i < std::min(count, kLookupMaxMembers); ++i) {
        std::string entry;
        if (chatcommon::GetField(text, i, ',', entry, entryBytes) == 0 && entry.empty()) {
            break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

LookupRoom ReadCommon(std::string_view record, std::size_t numberBytes, std::size_t gradeBytes,
                      std::size_t stateBytes) {
    // Shortens only this function's copy of the view, which is why the callers apply UpToNul again
    // for fields 1 and 5.
    record = chatcommon::UpToNul(record);
    LookupRoom room;
    room.number = Field(record, 0, numberBytes);
    room.count = Field(record, 2, kFieldBytes);
    // A negative value becomes 0, so no members are read, while the count text stays as sent for
    // display.
    room.memberCount = std::max(chatcommon::DecimalValue(room.count), 0);
    room.grade = Field(record, 3, gradeBytes);
    room.state = Field(record, 4, stateBytes);
    return room;
}

} // namespace

LookupRoom ParseRoomInfo(CChatSession& session, std::string_view record) {
    LookupRoom room = ReadCommon(record, 11, 11, 51);
    room.kind = Field(chatcommon::UpToNul(record), 1, kFieldBytes);
    const std::string members = Field(chatcommon::UpToNul(record), 5, kFieldBytes);
    for (const std::string& entry : Entries(members, room.memberCount, kInfoEntryBytes)) {
        LookupMember member;
        std::string letter;
        // The session's rule also yields a letter, which is not kept in the member.
        session.ParseMemberEntry(entry, member.nickname, member.id, member.state, letter);
        member.nickname = platform::TruncateDbcs(member.nickname, kLookupNickname);
        member.id = platform::TruncateDbcs(member.id, kLookupIdWithSuffix);
        member.state = platform::TruncateDbcs(member.state, kLookupState);
        room.members.push_back(std::move(member));
    }
    return room;
}

// An entry "Hong kim(P)" gives the nickname "Hong", the ID "kim(P)" and the state "P)". Without
// takeKind the room counts as open whatever field 1 holds.
LookupRoom ParseFoundRoom(std::string_view record, bool takeKind) {
    LookupRoom room = ReadCommon(record, kFieldBytes, kFieldBytes, kFieldBytes);
    room.kind = takeKind ? Field(chatcommon::UpToNul(record), 1, kFieldBytes) : "O";
    const std::string members = Field(chatcommon::UpToNul(record), 5, kFieldBytes);
    for (const std::string& entry : Entries(members, room.memberCount, kFoundEntryBytes)) {
        LookupMember member;
        std::string id;
        chatcommon::SplitLastWord(entry, member.nickname, id);
        member.nickname = platform::TruncateDbcs(member.nickname, kLookupNickname);
        member.id = platform::TruncateDbcs(id, kLookupIdWithSuffix);
        // Searched after the cut, so the state comes from the shortened ID: "abcdefghi(P)" is cut
        // to 11 bytes, "abcdefghi(P", and leaves the state "P".
        const std::size_t paren = member.id.find('(');
        if (paren != std::string::npos) {
            member.state =
                platform::TruncateDbcs(std::string_view(member.id).substr(paren + 1), kLookupState);
        }
        room.members.push_back(std::move(member));
    }
    return room;
}

// "kim(P)" gives "kim" and "P", and "kim(" gives "kim" and no letter. Without a '(' the whole text
// is the ID. The closing bracket is not needed, so an ID cut just before it still yields its
// letter.
void SplitStateSuffix(std::string_view idWithSuffix, std::string& id, std::string& letter) {
    const std::size_t paren = idWithSuffix.find('(');
    id.assign(idWithSuffix.substr(0, paren));
    letter.clear();
    if (paren != std::string_view::npos && paren + 1 < idWithSuffix.size()) {
        letter.assign(1, idWithSuffix[paren + 1]);
    }
}

} // namespace reriv
