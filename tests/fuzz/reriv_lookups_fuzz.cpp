// reriv_lookups_fuzz.cpp: what the Go lobby's lookup and search dialogs take of the host's records,
// fed any bytes: the room of the room information and own room, a found room of the room search
// (with and without its kind), the sorted roster and its item texts, the pages of the user and
// expression lists and the profile. Member counts stay within ten and the entries present, every
// text within its limit, and the kept pages and buttons consistent.
#include "chatcommon/chat_profile.h"
#include "chatcommon/paged_list.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbydlgs/lookup_records.h"
#include "controls/reriv/waitroom/room_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckRoom(const reriv::LookupRoom& room, std::string_view text) {
    Check(room.members.size() <= static_cast<std::size_t>(reriv::kLookupMaxMembers));
    Check(room.members.size() <= static_cast<std::size_t>(std::max(room.memberCount, 0)));
    Check(room.members.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    for (const reriv::LookupMember& member : room.members) {
        Check(member.nickname.size() <= reriv::kLookupNickname);
        Check(member.id.size() <= reriv::kLookupIdWithSuffix);
        Check(member.state.size() <= reriv::kLookupState);
    }
}

void CheckPages(std::string_view text, int skip, CChatPagedList::Style style) {
    CChatPagedList list(20, skip, style, CChatPagedList::LineRule::EndPage);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\0'), text.size());
        const bool last = end >= text.size();
        for (const std::string& line : list.ReceivePage(text.substr(0, end), last)) {
            Check(line.size() <= CChatPagedList::kLineBytes + 11);
            Check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // Paging back and forth never leaves the kept pages.
    while (list.StepNext()) {
        Check(list.PageLines().size() <= 20);
    }
    Check(list.CurrentPage() == list.Pages());
    // On the last kept page of a finished list "다음" is off.
    Check(!list.IsFinished() || list.Pages() == 0 || !list.NextEnabled());
    for (int i = 0; i < list.Pages(); ++i) {
        list.StepPrevious();
        Check(list.CurrentPage() >= std::min(1, list.Pages()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CChatProfile profile("reriv");
    reriv::CChatSession session(profile);

    CheckRoom(reriv::ParseRoomInfo(session, text), text);
    CheckRoom(reriv::ParseFoundRoom(text, (flags & 1) != 0), text);

    for (const reriv::WaitingMember& member : reriv::ParseWaitingMembers(text)) {
        Check(reriv::TileText(member).size() == 21);
        std::string id, letter;
        reriv::SplitStateSuffix(member.id, id, letter);
        Check(id.size() <= member.id.size() && letter.size() <= 1);
    }

    CheckPages(text, (flags & 2) ? 3 : 0,
               (flags & 4) ? CChatPagedList::Style::Numbered : CChatPagedList::Style::Plain);

    const auto parsed = reriv::CChatSession::ParseProfile(text);
    Check(parsed.id.size() <= 1023 && parsed.introduction.size() <= 1023);
    return 0;
}
