// memo_records.cpp: building and taking apart the memo and talk records.
#include "controls/memo/core/memo_records.h"

#include "controls/memo/core/memo_texts.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstring>

namespace memo {
namespace {

// Turns typed recipients and message parts into outgoing records, and takes received records apart
// into small structs. The record builders pass their text fields through IsSendableField, so a
// stray '|' cannot shift the fields that follow. On the way in, ClassifyMemoRecord picks the kind
// from the keyword, RecordBody or BuddyBody steps past the leading bytes, and the parsers split
// what remains at its separators. The functions share no state. Searching for separators byte by
// byte suits CP949, where no trail byte equals '|', '/', ']' or a blank.
std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    text = TrimLeft(text);
    // strchr also matches the zero that ends its set, so trailing zero bytes go along with blanks
    // and line ends.
    while (!text.empty() && std::strchr(" \t\r\n", text.back()) != nullptr) {
        text.remove_suffix(1);
    }
    return text;
}

bool ContainsNoCase(const std::vector<std::string>& ids, std::string_view id) {
    return std::any_of(ids.begin(), ids.end(),
                       [id](const std::string& known) { return platform::EqualsNoCase(known, id); });
}

// The field at the front of text up to its '|', and text moved past that '|'.
std::string_view TakeField(std::string_view& text) {
    // Without a '|' the whole text is the field and text becomes empty, so loops over fields end.
    // From "X/kim|N/lee|" it gives "X/kim" and leaves "N/lee|".
    const std::size_t bar = text.find('|');
    const std::string_view field = text.substr(0, bar);
    text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
    return field;
}

const char* ReasonText(std::string_view code) {
    const std::string upper = platform::AsciiUpper(code);
    if (upper == "X") {
        return memotext::kReasonOffline;
    }
    if (upper == "N") {
        return memotext::kReasonRefused;
    }
    if (upper == "U") {
        return memotext::kReasonSystem;
    }
    return "";
}

} // namespace

bool IsSendableField(std::string_view field) {
    // The length 4 is spelled out because the set holds a zero byte, at which a plain literal
    // would end.
    return field.find_first_of(std::string_view("|\r\n\0", 4)) == std::string_view::npos;
}

std::string WithoutRecordBreakers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '|' && c != '\r' && c != '\n' && c != '\0') {
            out += c;
        }
    }
    return out;
}

// Recipients kim and lee with the text "hi" and no header or footer give "S|2|kim|lee|1|hi|". One
// bad or empty ID rejects the whole record, so the count always matches the IDs that follow it.
std::optional<std::string> BuildMemoRecord(const std::vector<std::string>& recipients,
                                           std::string_view header, std::string_view text,
                                           std::string_view footer) {
    if (recipients.empty() || !IsSendableField(header) || !IsSendableField(text) ||
        !IsSendableField(footer)) {
        return std::nullopt;
    }
    std::string record = "S|" + std::to_string(recipients.size()) + "|";
    for (const std::string& id : recipients) {
        if (id.empty() || !IsSendableField(id)) {
            return std::nullopt;
        }
        record += id + "|";
    }
    record += "1|";
    // Header, text and footer run together as one field; append returns the record itself, so the
    // closing '|' lands on it.
    record.append(header).append(text).append(footer) += '|';
    return record;
}

std::optional<std::string> BuildTalkRequest(std::string_view id) {
    if (id.empty() || !IsSendableField(id)) {
        return std::nullopt;
    }
    return "TALK|" + std::string(id) + "|";
}

std::optional<std::string> BuildTalkLine(std::string_view header, std::string_view text,
                                         std::string_view footer) {
    if (!IsSendableField(header) || !IsSendableField(text) || !IsSendableField(footer)) {
        return std::nullopt;
    }
    // Unlike the other builders this adds no keyword and no closing '|'.
    std::string line(header);
    line.append(text).append(footer);
    return line;
}

// Walks the field piece by piece, collecting typed IDs and expanded groups into one list in the
// order written.
RecipientList ParseRecipients(std::string_view field, const GroupExpander& expandGroup) {
    RecipientList list;
    std::string_view rest = TrimLeft(field);
    const auto isSeparator = [](char c) { return c == ',' || c == ' ' || c == '\t'; };
    while (!rest.empty()) {
        std::string piece;
        if (rest.front() == '$') {
            // A group ends at "),", not at a blank, so its name may hold blanks. The search stops
            // before the ')' and skips it, leaving the comma for the separator loop; the ')' is
            // then put back on the piece. At the end of the field there is no comma, and the piece
            // already has its ')'.
            const std::size_t end = rest.find("),");
            piece = std::string(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (piece.empty() || piece.back() != ')') {
                piece += ')';
            }
            // Calling an empty std::function would throw. The expander appends straight to the
            // list, so IDs typed later are compared with the group's members too.
            if (expandGroup) {
                expandGroup(list.ids, piece);
            }
        } else {
            std::size_t end = 0;
            while (end < rest.size() && !isSeparator(rest[end])) {
                ++end;
            }
            piece = std::string(rest.substr(0, end));
            rest.remove_prefix(end);
            // The piece is empty only when the field starts with a comma, because separators are
            // skipped after every piece. Parsing stops here rather than adding an empty ID.
            if (piece.empty()) {
                break;
            }
            // The first spelling stays: "Kim,kim" gives just "Kim".
            if (!ContainsNoCase(list.ids, piece)) {
                list.ids.push_back(piece);
            }
        }
        while (!rest.empty() && isSeparator(rest.front())) {
            rest.remove_prefix(1);
        }
    }
    return list;
}

// The first problem found is the one reported, with the count checked before the member's own ID.
// Exactly 100 recipients pass and 101 are too many. An empty ownId skips the self check.
RecipientProblem CheckRecipients(const RecipientList& list, std::string_view ownId) {
    if (list.ids.empty()) {
        return RecipientProblem::NoRecipient;
    }
    if (list.ids.size() > static_cast<std::size_t>(kMaxRecipients)) {
        return RecipientProblem::TooMany;
    }
    if (!ownId.empty() && ContainsNoCase(list.ids, ownId)) {
        return RecipientProblem::Self;
    }
    return RecipientProblem::None;
}

MemoRecordKind ClassifyMemoRecord(std::string_view record) {
    // substr accepts records shorter than three bytes. The byte after the keyword is not looked
    // at, and whatever matches no keyword counts as a memo.
    const std::string keyword = platform::AsciiUpper(record.substr(0, 3));
    if (keyword == "PUT") {
        return MemoRecordKind::Put;
    }
    if (keyword == "LST") {
        return MemoRecordKind::GroupList;
    }
    if (keyword == "INS") {
        return MemoRecordKind::GroupInsert;
    }
    if (keyword == "ERR") {
        return MemoRecordKind::Error;
    }
    return MemoRecordKind::Memo;
}

std::string_view RecordBody(std::string_view record) {
    // The view points into the record's own bytes, so those must outlive it. The fourth byte is
    // skipped without being checked.
    return record.size() > 4 ? record.substr(4) : std::string_view();
}

std::string_view BuddyBody(std::string_view record) {
    return record.size() > 2 ? record.substr(2) : std::string_view();
}

std::string_view UpToBar(std::string_view text) {
    return text.substr(0, text.find('|'));
}

// Reads the leading count, then takes entries until the count, the body or a run of filled fields
// ends.
std::vector<KeepEntry> ParsePutRecord(std::string_view body) {
    std::vector<KeepEntry> entries;
    const std::string_view countText = TakeField(body);
    long count = 0;
    for (const char c : countText) {
        if (c < '0' || c > '9') {
            break;
        }
        // Clamping after each digit keeps the sum from overflowing however long the number is:
        // "250" goes 2, 25, 100. No digits at all leaves 0 and no entries.
        count = std::min<long>(count * 10 + (c - '0'), kMaxPutEntries);
    }
    while (static_cast<long>(entries.size()) < count && !body.empty()) {
        const std::string_view entry = TakeField(body);
        if (entry.empty()) {
            break;
        }
        // Only the first '/' splits: "X/kim" gives the reason for X and the ID "kim". An entry
        // without one is all ID, with an empty reason.
        const std::size_t slash = entry.find('/');
        KeepEntry keep;
        if (slash == std::string_view::npos) {
            keep.id = std::string(entry);
        } else {
            keep.reason = ReasonText(entry.substr(0, slash));
            keep.id = std::string(entry.substr(slash + 1));
        }
        entries.push_back(std::move(keep));
    }
    return entries;
}

// The answer carries no IDs, only flags by position, so the entries must stay in the order
// ParsePutRecord gave them. An entry whose keep flag was never set answers "N|".
std::string BuildPutAnswer(const std::vector<KeepEntry>& entries) {
    std::string answer = "PUT|" + std::to_string(entries.size()) + "|";
    for (const KeepEntry& entry : entries) {
        answer += entry.keep ? "Y|" : "N|";
    }
    return answer;
}

std::string BuildPutAnswerKeepAll(std::size_t count) {
    std::string answer = "PUT|" + std::to_string(count) + "|";
    for (std::size_t i = 0; i < count; ++i) {
        answer += "Y|";
    }
    return answer;
}

bool IsMemoBlock(std::string_view text) {
    return !text.empty() && text.back() == '\n';
}

bool StartsWithMemoPrefix(std::string_view text) {
    // A text shorter than the prefix compares unequal, so no length check is needed.
    return text.substr(0, std::strlen(memotext::kMemoPrefix)) == memotext::kMemoPrefix;
}

// Skips the prefix by length without comparing it, so the caller should have tested
// StartsWithMemoPrefix.
ReceivedMemo ParseSingleMemo(std::string_view text) {
    ReceivedMemo memo;
    const std::size_t prefix = std::strlen(memotext::kMemoPrefix);
    if (text.size() <= prefix) {
        return memo;
    }
    const std::string_view rest = text.substr(prefix);
    const std::size_t close = rest.find(']');
    memo.sender = std::string(rest.substr(0, close));
    // substr throws when it starts past the end, hence the bound. After the prefix, "kim] hi" has
    // ']' at 3 and its text starts at 5; a bare "kim]" has size 4 and gets no text.
    if (close != std::string_view::npos && close + 2 <= rest.size()) {
        const std::string_view body = rest.substr(close + 2);
        memo.text = std::string(body.substr(0, body.find('\r')));
    }
    return memo;
}

std::vector<ReceivedMemo> ParseMemoBlock(std::string_view text) {
    std::vector<ReceivedMemo> memos;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Cutting at CR first keeps it out of the memo's text. A line of nothing but blanks is
        // skipped below.
        line = line.substr(0, line.find('\r'));
        if (Trim(line).empty()) {
            continue;
        }
        // Only a space ends the sender. The text starts at that space, and TrimLeft then drops the
        // whole run of blanks and tabs.
        const std::size_t blank = line.find(' ');
        ReceivedMemo memo;
        memo.sender = std::string(line.substr(0, blank));
        if (blank != std::string_view::npos) {
            memo.text = std::string(TrimLeft(line.substr(blank)));
        }
        memos.push_back(std::move(memo));
    }
    return memos;
}

ReceivedMemo ParseTalkLine(std::string_view text) {
    ReceivedMemo line;
    // The text begins with '[', so a found ']' is at 1 or later and close - 1 cannot wrap. "[kim]
    // hi" finds it at 4 and takes three bytes, "kim". Without ']' everything after '[' is the
    // sender; a lone "[" is treated as bare text.
    if (text.size() > 1 && text.front() == '[') {
        const std::size_t close = text.find(']');
        line.sender =
            std::string(TrimLeft(text.substr(1, close == std::string_view::npos ? text.npos : close - 1)));
        if (close != std::string_view::npos && close + 1 < text.size()) {
            line.text = std::string(TrimLeft(text.substr(close + 1)));
        }
        return line;
    }
    line.text = std::string(text);
    return line;
}

// The keyword is tested first; other records are either the partner's leaving notice or a spoken
// line.
TalkRecord ParseTalkRecord(std::string_view record) {
    TalkRecord result;
    if (platform::AsciiUpper(record.substr(0, 4)) == "TALK") {
        std::string_view rest = record.substr(4);
        if (!rest.empty() && rest.front() == '|') {
            rest.remove_prefix(1);
        }
        const std::string_view field = UpToBar(rest);
        const std::string upper = platform::AsciiUpper(field);
        // The control words are compared before the field is taken as a requester's ID. An empty
        // field, or one with a CR, LF or zero byte, leaves the kind at Nothing.
        if (upper == "OK!") {
            result.kind = TalkRecordKind::Accepted;
        } else if (upper == "NOK!") {
            result.kind = TalkRecordKind::Refused;
        } else if (upper == "QUIT!") {
            result.kind = TalkRecordKind::Quit;
        } else if (!field.empty() && IsSendableField(field)) {
            result.kind = TalkRecordKind::Request;
            result.text = std::string(field);
        }
        return result;
    }
    // Trimming first lets the notice match whatever line end or blanks surround it.
    const std::string_view trimmed = Trim(record);
    if (trimmed == memotext::kPartnerLeftNotice) {
        result.kind = TalkRecordKind::PartnerLeft;
        return result;
    }
    result.kind = TalkRecordKind::Line;
    result.text = std::string(UpToBar(trimmed));
    return result;
}

Exposure ParseExposureRecord(std::string_view record) {
    Exposure exposure;
    std::string_view rest = BuddyBody(record);
    // TakeField moves rest past the letter, so for "P|A|kim/lee|" the list is "kim/lee|", with its
    // closing '|' kept.
    const std::string letter = platform::AsciiUpper(TakeField(rest));
    if (letter == "O") {
        exposure.mode = 3;
    } else if (letter == "X") {
        exposure.mode = 0;
    } else if (letter == "B") {
        exposure.mode = 1;
    } else if (letter == "A") {
        exposure.mode = 2;
        exposure.list = std::string(rest);
    } else if (letter == "D") {
        exposure.mode = 4;
        exposure.list = std::string(rest);
    }
    return exposure;
}

std::optional<BuddyState> ParseBuddyState(std::string_view record) {
    std::string_view rest = UpToBar(BuddyBody(record));
    const std::size_t first = rest.find('/');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = rest.find('/', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    // The state is everything after the second '/', so a third '/' makes it fail the test below
    // and the record is refused.
    const std::string state = platform::AsciiUpper(rest.substr(second + 1));
    if (state != "O" && state != "X") {
        return std::nullopt;
    }
    BuddyState buddy;
    buddy.koreanId = std::string(rest.substr(0, first));
    // For "kim/lee/O" the slashes are at 3 and 7, so the second ID is 7 - 3 - 1 = 3 bytes from 4,
    // "lee".
    buddy.englishId = std::string(rest.substr(first + 1, second - first - 1));
    buddy.online = state == "O";
    return buddy;
}

} // namespace memo
