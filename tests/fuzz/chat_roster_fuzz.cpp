// chat_roster_fuzz.cpp: the chat's roster (WR, GR), room-information and room-search (CR) records fed
// any bytes, in the chat kind and pending request kind the first byte gives: rows never hold more
// than their limits, every kept text is whole CP949 characters.
#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/roster_records.h"
#include "platform/text/cp949.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Feeds one input to the four roster and room record readers in turn, all with the same session,
// and checks the sizes of what they return. SortedRoster gives a list to walk, while the other
// three may return nothing, which counts as a pass. A failed check prints its line and aborts, so
// the fuzzer keeps the input.
void CheckAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
// A macro, so that __LINE__ is the line of the check itself; a failure in CheckWhole names the
// line there, not its caller's.
#define Check(condition) CheckAt(condition, __LINE__)

void CheckWhole(const std::string& text, std::size_t limit) {
    Check(text.size() <= limit);
    // Cutting a text to its own length must change nothing; one that ends in half of a two-byte
    // character would come back shorter.
    Check(platform::TruncateDbcs(text, text.size()) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int chatKind = data[0] & 3;
    // Gives 19, 20 or 21, with the bit value 3 folding back to 19. For 0x0E the chat kind is 2 and
    // the pending kind 19.
    const int pendingKind = 19 + ((data[0] >> 2) % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CChatProfile profile("CHAT");
    CChatSession session(profile);
    for (const auto& [nickname, id] : chat_roster::SortedRoster(session, text, -1)) {
        // The limit is on nickname and id together, so a long nickname leaves less room for the
        // id.
        Check(!id.empty() && nickname.size() + id.size() <= chat_roster::kRosterEntryBytes);
        const std::string label = chat_roster::RosterLabel(nickname, id, chatKind);
        Check(label.size() <= 21);
    }
    if (const auto roster = chat_roster::ParseAudienceRoster(session, text)) {
        Check(roster->users.size() <= text.size());
    }
    if (const auto info = chat_roster::ParseRoomInfo(session, text)) {
        CheckWhole(info->title, chat_roster::kInfoTitleBytes);
        for (const auto& [nickname, id] : info->users) {
            Check(nickname.size() + id.size() <= chat_roster::kInfoEntryBytes);
        }
    }
    if (const auto room = chat_roster::ParseFoundRoom(session, text, pendingKind, chatKind)) {
        Check(room->users.size() <= chat_roster::kMaxFoundMembers);
        Check(room->icon >= 0 && room->icon <= 5);
        for (const auto& [nickname, id] : room->users) {
            CheckWhole(nickname, chat_roster::kFoundNicknameBytes);
            CheckWhole(id, chat_roster::kFoundIdBytes);
        }
    }
    return 0;
}
