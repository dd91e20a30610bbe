// status_record.cpp: splitting driver status records and the small rewrites of the login texts.
#include "client/connect/status_record.h"

#include "platform/text/cp949.h"

#include <cstdio>

namespace {

// Cuts driver records into slots and reworks CP949 texts for the login display. Searching and
// shortening respect double-byte characters, so neither matches nor cuts in the middle of one. The
// functions share no state and can be called in any order; the phone number lookup relies on
// FindText for each of its three searches.
constexpr std::size_t kSlotBytes = 1023;
// "☎"
constexpr char kPhoneMark[] = "\xA2\xCF";

} // namespace

StatusSlots SplitStatusRecord(const char* data, std::size_t length, char separator, bool keepLineEnds) {
    StatusSlots fields;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < length && data[i] != '\0' && slot < fields.size(); ++i) {
        const char c = data[i];
        if (c == separator) {
            if (!fields[slot].empty()) {
                // "A||B" fills slots 0 and 1, as the second separator finds slot 1 still empty.
                // Closing the fourth slot makes the index 4, which ends the loop.
                ++slot;
            }
            continue;
        }
        if ((c == '\r' || c == '\n') && !keepLineEnds) {
            continue;
        }
        fields[slot] += c;
    }
    for (std::string& text : fields) {
        if (text.size() > kSlotBytes) {
            text = platform::TruncateDbcs(text, kSlotBytes);
        }
    }
    return fields;
}

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) {
        return from <= text.size() ? from : std::string_view::npos;
    }
    std::size_t i = 0;
    // The walk starts at 0 even when from is larger, because character starts are known only by
    // stepping from the beginning. In B0 A2 CF B0 the middle bytes look like the phone mark but
    // belong to two characters, so they are passed over.
    while (i + needle.size() <= text.size()) {
        if (i >= from && text.compare(i, needle.size(), needle) == 0) {
            return i;
        }
        const bool lead = platform::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += lead ? 2 : 1;
    }
    return std::string_view::npos;
}

bool NumberInParentheses(std::string_view text, std::string& number) {
    if (FindText(text, kPhoneMark) == std::string_view::npos) {
        return false;
    }
    const std::size_t open = FindText(text, "(");
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = FindText(text, ")", open + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    // For "☎(02)" open is 2 and close is 5, giving the two characters "02". Empty parentheses give
    // an empty number and still true.
    number.assign(text.substr(open + 1, close - open - 1));
    return true;
}

std::string ElapsedText(const std::string& text, int seconds) {
    // "%s [%d초 경과]"
    static constexpr char kFormat[] = "%s [%d\xC3\xCA \xB0\xE6\xB0\xFA]";
    // The added 32 bytes hold the suffix, at most 21 bytes with an 11-character int, and the
    // terminating zero.
    std::string out(text.size() + 32, '\0');
    const int written = std::snprintf(out.data(), out.size(), kFormat, text.c_str(), seconds);
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        // Two equal characters are two line ends: "\n\n" gives two pairs, "\r\n" one.
        out += "\r\n";
        // The other half of a pair belongs to the same line end.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) {
            ++i;
        }
    }
    return out;
}
