// lobby_records.cpp: the lobby's WR and CR records as rows.
#include "controls/chat/lobby_records.h"

#include "controls/chat/chat_session.h"
#include "controls/chat/chat_texts.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdint>

namespace chat_lobby {
namespace {

// Turns the host's lobby records into plain row values and decides how those values are shown.
// ParseWaitUsers and ParseRoomRow cut the text with CChatSession's field helpers, and the state
// and count texts of a room row are later read again by RoomStateIcon and IsFullRoom. The
// functions share no state, so their order does not matter.
constexpr std::size_t kWaitItemLimit = 30;
constexpr std::size_t kRoomFieldLimit = 1024;
constexpr std::size_t kRoomItemLimit = 25;

// The digits at the start of text as a number (0 when there are none), without overflow.
long LeadingNumber(std::string_view text) {
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min<long>(value * 10 + (c - '0'), 1'000'000'000L);
    }
    return value;
}

// text cut or padded with blanks to exactly width bytes, never splitting a character.
std::string Fit(std::string_view text, std::size_t width) {
    std::string fitted = platform::TruncateDbcs(text, width);
    // A double-byte character that straddles the cut is left out whole, so the text can be a byte
    // short and the blank fills the gap.
    fitted.resize(width, ' ');
    return fitted;
}

} // namespace

std::vector<UserPair> ParseWaitUsers(std::string_view text) {
    std::vector<std::string> keyed;
    // One pass over the items (a waiting room holds thousands): each ends with a comma and is
    // shorter than its limit; the first that is not ends the list.
    text = text.substr(0, text.find('\0'));
    for (std::size_t pos = 0;;) {
        const std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos || end - pos >= kWaitItemLimit) {
            break;
        }
        std::string nickname;
        std::string id;
        CChatSession::SplitLastWord(text.substr(pos, end - pos), nickname, id);
        // The ID goes first so that a plain string sort orders by ID, then by nickname. The
        // newline sorts below the printable characters, so "ab" stays ahead of "ab1". Users with
        // equal IDs are all kept.
        keyed.push_back(id + "\n" + nickname);
        pos = end + 1;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<UserPair> users;
    users.reserve(keyed.size());
    for (const std::string& entry : keyed) {
        // The first newline is the separator, which relies on an ID holding none.
        const std::size_t split = entry.find('\n');
        users.emplace_back(entry.substr(split + 1), entry.substr(0, split));
    }
    return users;
}

std::optional<RoomRow> ParseRoomRow(std::string_view record) {
    RoomRow row;
    // The order of this array is the field order of the record.
    std::string* const fields[] = {&row.number, &row.state, &row.count, &row.owner, &row.title};
    for (int i = 0; i < 5; ++i) {
        if (CChatSession::GetField(record, i, '|', *fields[i], kRoomFieldLimit) != 1) {
            return std::nullopt;
        }
    }
    std::string people;
    if (CChatSession::GetField(record, 5, '|', people, kRoomFieldLimit) != 1) {
        return std::nullopt;
    }
    // Only the part before the slash counts: "3/10" asks for three participants. A count of 0
    // needs no items, but the participant field itself must still be there.
    const long count = LeadingNumber(row.count);
    std::string item;
    for (long i = 0; i < count; ++i) {
        if (CChatSession::GetField(people, static_cast<int>(i), ',', item, kRoomItemLimit) != 1) {
            return std::nullopt;
        }
        // Items past the row limit are still read, so a record that is short of its count is
        // refused even when the missing item would not have been kept.
        if (row.members.size() < kMaxRowMembers) {
            std::string nickname;
            std::string id;
            CChatSession::SplitLastWord(item, nickname, id);
            row.members.emplace_back(platform::TruncateDbcs(nickname, kMemberTextLimit),
                                     platform::TruncateDbcs(id, kMemberTextLimit));
        }
    }
    return row;
}

int RoomStateIcon(int chatKind, std::string_view state) {
    // Kinds 0 and 3 also accept the written-out state texts; the other kinds know the letter codes
    // alone.
    const bool lenient = chatKind == 0 || chatKind == 3;
    if (state == "O" || (lenient && state == chat_text::kPublic)) {
        return 0;
    }
    if (state == "K" || (lenient && state == chat_text::kKeyword)) {
        return 1;
    }
    switch (chatKind) {
    case 2:
        return state == "OS" ? 3 : state == "KS" ? 4 : 2;
    case 3:
        return state == "S" || state == chat_text::kStage ? 5 : 6;
    default:
        return 2;
    }
}

RoomRow AudienceRoomRow(std::string_view countText) {
    RoomRow row;
    row.number = "0";
    row.state = "GR";
    // Leading blanks would make LeadingNumber stop at once: "  12" becomes "12", and a text of
    // blanks becomes "0".
    const std::size_t digits = countText.find_first_not_of(' ');
    row.count =
        std::to_string(LeadingNumber(digits == std::string_view::npos ? "" : countText.substr(digits)));
    row.owner = chat_text::kAudienceOwner;
    row.title = chat_text::kAudienceTitle;
    row.members.emplace_back(chat_text::kAudienceNick, ".....");
    return row;
}

bool IsFullRoom(std::string_view count) {
    const std::size_t slash = count.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    return LeadingNumber(count.substr(0, slash)) == LeadingNumber(count.substr(slash + 1));
}

std::string WaitUserLabel(std::string_view nickname, std::string_view id, int chatKind) {
    if (chatKind == 1) {
        return "[" + Fit(id, 8) + "]";
    }
    return "[" + Fit(nickname, 10) + " " + Fit(id, 8) + "]";
}

std::vector<int> ProportionalWidths(int w, const std::vector<int>& weights) {
    std::vector<int> widths;
    int sum = 0;
    for (const int weight : weights) {
        sum += weight;
    }
    if (weights.empty() || sum <= 0) {
        return widths;
    }
    // The division drops the remainder, which the last column takes up. With w 310 and weights 1,
    // 2, 1 the unit is 77, the widths are 77 and 154, and the last is 310 - 231 - 5 = 74.
    const int unit = w / sum;
    std::uint16_t used = 0;
    for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
        widths.push_back(unit * weights[i]);
        used = static_cast<std::uint16_t>(used + unit * weights[i]);
    }
    widths.push_back(w - used - 5);
    return widths;
}

} // namespace chat_lobby
