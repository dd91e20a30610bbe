// room_rows.cpp: room records, players, waiting members and header texts.
#include "controls/reriv/waitroom/room_rows.h"

#include "chatcommon/list_layout.h"
#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace reriv {

namespace {

// Turns the host's text records into rows, members and sorted waiting lists, and formats the texts
// shown for them. Room records and waiting texts are first cut at NUL, then split at '|' or ','
// and taken apart at blanks. ParseRoomRecord refuses a whole record that breaks its limits, while
// the player and waiting lists shorten long entries and carry on. Nothing is kept between calls.
constexpr std::size_t kFieldBytes = 256;
constexpr std::size_t kEntryBytes = 25;
constexpr std::size_t kPlayerEntryBytes = 31;
constexpr std::size_t kPlayerField = 23;
constexpr std::size_t kWaitingEntryBytes = 29;
constexpr std::size_t kWaitingIdBytes = 11;

// The comma-ended entries of a members text, the unfinished remainder left out.
std::vector<std::string_view> Entries(std::string_view text) {
    // The views point into text, which must outlive them. "a,b,c" gives "a" and "b".
    std::vector<std::string_view> entries;
    std::size_t from = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', from)) {
        entries.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return entries;
}

RoomMember ParseRoomMember(std::string_view entry) {
    RoomMember member;
    // The last blank divides the entry, so a nickname may itself contain blanks: "go kim abc(P)"
    // gives "go kim", "abc" and "P)".
    const std::size_t blank = entry.rfind(' ');
    std::string_view word = entry;
    if (blank != std::string_view::npos) {
        member.nickname.assign(entry.substr(0, blank));
        word = entry.substr(blank + 1);
    }
    std::string id = platform::TruncateDbcs(word, 12);
    const std::size_t paren = id.find('(');
    if (paren != std::string::npos) {
        // The mark is read from the uncut word, so shortening the ID does not clip it:
        // "abcdefghij(P)" still gives "P)". A '(' lost in the cut leaves the mark empty.
        const std::size_t markAt = word.find('(');
        member.mark.assign(word.substr(markAt + 1));
        id.erase(paren);
    }
    member.id = std::move(id);
    return member;
}

} // namespace

std::optional<RoomRow> ParseRoomRecord(std::string_view record, int columns) {
    record = chatcommon::UpToNul(record);
    if (columns < 3) {
        // A row names at least its number, openness, count and members.
        return std::nullopt;
    }
    std::vector<std::string> fields;
    for (int i = 0; i <= columns; ++i) {
        std::string field;
        if (chatcommon::GetField(record, i, '|', field, kFieldBytes) != 1) {
            return std::nullopt;
        }
        fields.push_back(std::move(field));
    }
    RoomRow row;
    // Field 1 goes only into open, so from cell 1 on a cell holds the field one higher. With 3
    // columns, "7|O|2|kim a(P),lee b,|" gives the cells "7", "2" and "kim a(P),lee b," and two
    // members.
    row.open = fields[1] == "O";
    row.cells.push_back(fields[0]);
    for (int i = 2; i <= columns; ++i) {
        row.cells.push_back(fields[static_cast<std::size_t>(i)]);
    }
    const std::vector<std::string_view> entries = Entries(fields.back());
    // Text that is no number counts as 0, and the clamp lifts a negative count to 0, which the
    // unsigned cast below relies on. Entries beyond the count are ignored.
    const long count = std::clamp(std::strtol(fields[2].c_str(), nullptr, 10), 0L, 1000L);
    if (static_cast<std::size_t>(count) > entries.size()) {
        return std::nullopt;
    }
    for (long i = 0; i < count; ++i) {
        const std::string_view entry = entries[static_cast<std::size_t>(i)];
        if (entry.size() >= kEntryBytes) {
            return std::nullopt;
        }
        row.members.members.push_back(ParseRoomMember(entry));
    }
    return row;
}

bool IsResting(std::string_view state) {
    return state == reriv_ui::kRest;
}

std::string PlayersColumn(std::string_view membersText, int count) {
    std::string text = " ";
    bool first = true;
    const std::vector<std::string_view> entries = Entries(membersText);
    for (int i = 0; i < count && static_cast<std::size_t>(i) < entries.size(); ++i) {
        std::string entry = platform::TruncateDbcs(entries[static_cast<std::size_t>(i)], kPlayerEntryBytes);
        if (entry.find("(P)") == std::string::npos) {
            continue;
        }
        // The search above found "(P)", so there is a '(' to erase from. "kim abc(P)" becomes "kim
        // abc", then "kim(abc" and at last "kim(abc)".
        entry.erase(entry.rfind('('));
        const std::size_t blank = entry.find(' ');
        if (blank != std::string::npos) {
            entry[blank] = '(';
        }
        entry.push_back(')');
        if (!first) {
            // Padding also cuts, so a third player replaces the second behind the first. The
            // leading blank counts toward the 23.
            text = chatcommon::PadText(text, kPlayerField);
        }
        text += entry;
        first = false;
    }
    return text;
}

std::vector<WaitingMember> ParseWaitingMembers(std::string_view text) {
    text = chatcommon::UpToNul(text);
    std::vector<WaitingMember> members;
    for (std::string_view entry : Entries(text)) {
        const std::string cut = platform::TruncateDbcs(entry, kWaitingEntryBytes);
        WaitingMember member;
        const std::size_t blank = cut.rfind(' ');
        if (blank == std::string::npos) {
            // An entry without a blank is taken as an ID with no nickname.
            member.id = platform::TruncateDbcs(cut, kWaitingIdBytes);
        } else {
            member.nickname = cut.substr(0, blank);
            member.id = platform::TruncateDbcs(std::string_view(cut).substr(blank + 1), kWaitingIdBytes);
        }
        members.push_back(std::move(member));
    }
    std::stable_sort(members.begin(), members.end(), [](const WaitingMember& a, const WaitingMember& b) {
        // The line feed sorts below printable characters, so "ab" comes before "abc" whatever the
        // nicknames are. Equal members keep the host's order.
        return chatcommon::CompareText(a.id + "\n" + a.nickname, b.id + "\n" + b.nickname) < 0;
    });
    return members;
}

std::string TileText(const WaitingMember& member) {
    // Padding both parts makes each tile 21 bytes wide: 10 and 8, plus two brackets and a blank.
    return "[" + chatcommon::PadText(member.nickname, 10) + " " + chatcommon::PadText(member.id, 8) + "]";
}

std::string CountHeaderText(long count, int listDestination) {
    char text[64];
    std::snprintf(text, sizeof text, listDestination == 2 ? reriv_ui::kRoomsCount : reriv_ui::kWaitingCount,
                  count);
    return text;
}

std::string RoomHeaderText(int number, const std::string& grade, const std::string& state) {
    char text[600];
    // A text that does not fit is cut at 599 bytes and still ends with NUL.
    std::snprintf(text, sizeof text, reriv_ui::kRoomHeaderFormat, number, grade.c_str(), state.c_str());
    return text;
}

std::vector<RoomMember> GetMembers(const CRoomMembers& members) {
    constexpr std::size_t kMost = 15;
    constexpr std::size_t kSlot = 14;
    std::vector<RoomMember> out;
    for (const RoomMember& member : members.members) {
        // The first 15 in record order are kept; the cuts are made on copies, so the room's own
        // list stays whole.
        if (out.size() == kMost) {
            break;
        }
        out.push_back({platform::TruncateDbcs(member.nickname, kSlot),
                       platform::TruncateDbcs(member.id, kSlot), platform::TruncateDbcs(member.mark, kSlot)});
    }
    return out;
}

} // namespace reriv
