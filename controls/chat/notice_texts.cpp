// notice_texts.cpp: the vote text, the vote answer and the popup size.
#include "controls/chat/notice_texts.h"

#include "chatcommon/text_fields.h"
#include "platform/text/cp949.h"

#include <vector>

namespace chat_notice {
namespace {

// Reads notice fields from the host: a vote text becomes a question, its choices and the range of
// valid answers, against which CheckVoteAnswer later tests what was typed, and a popup field
// becomes columns and rows. Both parsers drop what follows a NUL and read their numbers with
// LeadingNumber.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Two different break characters in a row count as one break, two equal ones as two. The result is
// never empty: an empty text gives one empty line, and a closing break adds one at the end.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && (text[start] == '\r' || text[start] == '\n') && text[start] != text[end]) {
            ++start;
        }
    }
    return lines;
}

} // namespace

std::int32_t LeadingNumber(std::string_view text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the
        // digits run.
        if (value > INT32_MAX) {
            return INT32_MAX;
        }
    }
    return static_cast<std::int32_t>(value);
}

VoteText ParseVoteText(std::string_view text) {
    text = UpToNul(text);
    VoteText vote;
    const std::size_t end = text.find_first_of("\r\n");
    vote.question = platform::TruncateDbcs(text.substr(0, end), kVoteLineBytes);
    if (end == std::string_view::npos) {
        return vote;
    }
    std::size_t rest = end + 1;
    if (rest < text.size() && (text[rest] == '\r' || text[rest] == '\n') && text[rest] != text[end]) {
        ++rest;
    }
    vote.choices = platform::TruncateDbcs(text.substr(rest), kVoteLineBytes);
    const std::vector<std::string_view> lines = Lines(vote.choices);
    vote.lowest = LeadingNumber(lines.front());
    std::string_view last = lines.back();
    // A break after the last choice leaves an empty line, so "1 a\r\n2 b\r\n" still gives 1 to 2.
    if (last.empty() && lines.size() > 1) {
        last = lines[lines.size() - 2];
    }
    vote.highest = LeadingNumber(last);
    return vote;
}

VoteAnswer CheckVoteAnswer(const VoteText& vote, std::string_view answer) {
    if (answer.empty()) {
        return VoteAnswer::Empty;
    }
    if (!chatcommon::IsAllDigits(answer)) {
        return VoteAnswer::NotDigits;
    }
    // A huge answer is read as INT32_MAX and does not wrap into the range.
    const std::int32_t number = LeadingNumber(answer);
    return number < vote.lowest || number > vote.highest ? VoteAnswer::OutOfRange : VoteAnswer::Ok;
}

PopupSize ParsePopupSize(std::string_view field) {
    field = UpToNul(field).substr(0, 19);
    const std::size_t comma = field.find(',');
    PopupSize size;
    // Without a comma the position is npos, which the limit turns into 9 digits at most.
    size.columns = LeadingNumber(field.substr(0, std::min<std::size_t>(comma, 9)));
    if (comma != std::string_view::npos) {
        size.rows = LeadingNumber(field.substr(comma + 1).substr(0, 9));
    }
    return size;
}

} // namespace chat_notice
