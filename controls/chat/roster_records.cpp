// roster_records.cpp: rosters, room information and found rooms as rows.
#include "controls/chat/roster_records.h"

#include "chatcommon/text_util.h"
#include "controls/chat/chat_session.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace chat_roster {
namespace {

// "공개", "키워드", "공개S", "키워드S", "무대"
constexpr char kPublicWord[] = "\xB0\xF8\xB0\xB3";
// The words are spelled as CP949 bytes because RoomTypeCode compares them byte for byte with the
// host's text, whatever the encoding of this source.
constexpr char kKeywordWord[] = "\xC5\xB0\xBF\xF6\xB5\xE5";
// The S can follow the escape directly because it is not a hex digit and so ends it.
constexpr char kPublicStageWord[] = "\xB0\xF8\xB0\xB3S";
constexpr char kKeywordStageWord[] = "\xC5\xB0\xBF\xF6\xB5\xE5S";
constexpr char kStageWord[] = "\xB9\xAB\xB4\xEB";

std::string Field(std::string_view record, int index) {
    std::string out;
    // The limit is larger than the whole record, so a field is never cut here; callers that need a
    // shorter text truncate it themselves.
    chatcommon::GetField(record, index, '|', out, record.size() + 1);
    return out;
}

// True when field index of the record is ended by its bar.
bool HasField(std::string_view record, int index) {
    std::string out;
    return chatcommon::GetField(record, index, '|', out, record.size() + 1) == 1;
}

// Up to limit comma-separated entries (all with limit < 0), each cut and split; no ID, no entry.
std::vector<UserPair> Entries(CChatSession& session, std::string_view text, int limit,
                              std::size_t entryBytes) {
    std::vector<UserPair> users;
    text = chatcommon::UpToNul(text);
    std::size_t pos = 0;
    // taken counts the entries read, not the users kept: with a limit of 3 and one entry without
    // an ID, the result has two users and a fourth entry is not read in its place.
    for (int taken = 0; pos < text.size() && (limit < 0 || taken < limit); ++taken) {
        std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // The entry is cut before it is split, so an overlong one can lose the end of its ID or
        // its letter.
        const std::string entry = platform::TruncateDbcs(text.substr(pos, end - pos), entryBytes);
        // After the last entry this is one past the end of the text, which ends the loop.
        pos = end + 1;
        std::string nickname;
        std::string id;
        std::string letter;
        session.SplitUserEntry(entry, nickname, id, letter);
        if (!id.empty()) {
            users.emplace_back(std::move(nickname), std::move(id));
        }
    }
    return users;
}

// text cut to width bytes and padded with blanks on the right (left) to width.
std::string Pad(std::string_view text, std::size_t width, bool right) {
    std::string cut = platform::TruncateDbcs(text, width);
    // The cut text can be shorter than width even when the input is longer: with width 8, a
    // double-byte character starting at the eighth byte is dropped whole, and one blank fills the
    // gap.
    const std::string blanks(width - cut.size(), ' ');
    return right ? blanks + cut : cut + blanks;
}

} // namespace

std::vector<UserPair> SortedRoster(CChatSession& session, std::string_view text, int limit,
                                   std::size_t entryBytes) {
    // The limit applies in the host's order, before sorting, so it keeps the first entries sent
    // and not the lowest IDs.
    std::vector<UserPair> users = Entries(session, text, limit, entryBytes);
    // Ordered as the texts "ID\nnickname" sort by bytes.
    std::sort(users.begin(), users.end(), [](const UserPair& a, const UserPair& b) {
        const int byId = chatcommon::CompareText(a.second, b.second);
        // The nickname only decides between equal IDs. Identical pairs compare as not less in both
        // directions, as std::sort requires.
        return byId != 0 ? byId < 0 : chatcommon::CompareText(a.first, b.first) < 0;
    });
    return users;
}

bool StepsProgressBefore(int index, int total) {
    if (total < kProgressThreshold) {
        return false;
    }
    // The threshold check above keeps small totals away from this division; kProgressThreshold
    // must stay at 10 or more, or tenth could be 0 and the modulo below would divide by zero. A
    // total of 105 gives a tenth of 10 and steps before indexes 10, 20 and so on to 100.
    const int tenth = total / 10;
    return index > 0 && index % tenth == 0;
}

std::string RosterLabel(std::string_view nickname, std::string_view id, int chatKind) {
    // Chat kind 1 shows the ID alone, aligned right: "abc" becomes "[-     abc]". The other kinds
    // always give 21 bytes, 10 for the nickname and 8 for the ID, so that the labels line up.
    if (chatKind == 1) {
        return "[-" + Pad(id, 8, true) + "]";
    }
    return "[" + Pad(nickname, 10, false) + " " + Pad(id, 8, false) + "]";
}

std::optional<AudienceRoster> ParseAudienceRoster(CChatSession& session, std::string_view record) {
    record = chatcommon::UpToNul(record);
    // Field 2 must be closed by its bar, so a record broken off earlier is refused; the user list
    // after it may be missing or unclosed.
    if (!HasField(record, 2)) {
        return std::nullopt;
    }
    AudienceRoster roster;
    roster.count = chatcommon::DecimalValue(Field(record, 1));
    // Entries takes a negative limit as "all", so a negative number from the host is raised to 0
    // and yields no users.
    const int announced = std::max(0, chatcommon::DecimalValue(Field(record, 2)));
    roster.users = SortedRoster(session, Field(record, 3), announced);
    return roster;
}

std::optional<RoomInfo> ParseRoomInfo(CChatSession& session, std::string_view record) {
    record = chatcommon::UpToNul(record);
    if (!HasField(record, 4)) {
        return std::nullopt;
    }
    RoomInfo info;
    info.number = Field(record, 0);
    info.type = Field(record, 1);
    info.people = Field(record, 2);
    info.opener = Field(record, 3);
    info.title = platform::TruncateDbcs(Field(record, 4), kInfoTitleBytes);
    // The head count is kept as text for display, and its number limits the users read. They stay
    // in the host's order, unlike those of an audience roster.
    const int count = std::max(0, chatcommon::DecimalValue(info.people));
    info.users = Entries(session, Field(record, 5), count, kInfoEntryBytes);
    return info;
}

std::string RoomTypeCode(std::string_view word, int chatKind) {
    if (word == kPublicWord) {
        return "O";
    }
    if (word == kKeywordWord) {
        return "K";
    }
    // The S words belong to chat kind 2 and the stage word to the other kinds; a word met in the
    // wrong kind falls through to "E".
    if (chatKind == 2) {
        if (word == kPublicStageWord) {
            return "OS";
        }
        if (word == kKeywordStageWord) {
            return "KS";
        }
    } else if (word == kStageWord) {
        return "S";
    }
    return "E";
}

int RoomTypeIcon(std::string_view code, int chatKind) {
    if (code == "O") {
        return 0;
    }
    if (code == "K") {
        return 1;
    }
    if (chatKind == 2) {
        // In chat kind 2 every code but the four known ones, "E" included, gets icon 2.
        return code == "OS" ? 3 : code == "KS" ? 4 : 2;
    }
    // Kinds 3 and up use icon 5 for everything except "O" and "K"; kinds 0 and 1 use 2, also for
    // "S".
    return chatKind >= 3 ? 5 : 2;
}

std::optional<FoundRoom> ParseFoundRoom(CChatSession& session, std::string_view record, int pendingKind,
                                        int chatKind) {
    record = chatcommon::UpToNul(record);
    // Records for pending kind 19 have no type field, so everything after the number sits one
    // place further left: the title is field 3 there and field 4 otherwise. Such rooms count as
    // public, code "O".
    const int shift = pendingKind == 19 ? 0 : 1;
    if (!HasField(record, 3 + shift)) {
        return std::nullopt;
    }
    FoundRoom room;
    room.number = Field(record, 0);
    room.code = shift == 0 ? std::string("O") : RoomTypeCode(Field(record, 1), chatKind);
    room.people = Field(record, 1 + shift);
    room.opener = Field(record, 2 + shift);
    room.title = Field(record, 3 + shift);
    room.icon = RoomTypeIcon(room.code, chatKind);
    const int count =
        std::clamp(chatcommon::DecimalValue(room.people), 0, static_cast<int>(kMaxFoundMembers));
    room.users = Entries(session, Field(record, 4 + shift), count, kFoundEntryBytes);
    // The parts are cut again after the split, since the limit on the whole entry does not bound
    // the nickname and the ID separately.
    for (auto& [nickname, id] : room.users) {
        nickname = platform::TruncateDbcs(nickname, kFoundNicknameBytes);
        id = platform::TruncateDbcs(id, kFoundIdBytes);
    }
    return room;
}

int FindRoomChoice(int mode, std::string_view text) {
    switch (mode) {
    case 1822:
        return 1;
    case 1825:
        return 5;
    case 1826:
        // A hyphen anywhere in the text selects choice 4; without one the mode gives the same
        // choice as 1822.
        return text.find('-') != std::string_view::npos ? 4 : 1;
    default:
        return 0;
    }
}

std::string FitPhrase(std::string_view phrase) {
    return platform::TruncateDbcs(chatcommon::UpToNul(phrase), kPhraseBytes);
}

} // namespace chat_roster
