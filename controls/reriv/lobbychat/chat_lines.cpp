// chat_lines.cpp: the chat line rules and formats.
#include "controls/reriv/lobbychat/chat_lines.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace reriv {

namespace {

// Formats chat lines as CP949 byte strings and works out which rows a save covers. The capture,
// copy and save formats share Padded, so their text starts in the same column: a 3-byte name gets
// 9 blanks plus the separator, and a name of 12 bytes or more is kept whole.
std::string Padded(std::string_view name, std::string_view text) {
    std::string line(name);
    if (line.size() < 12) {
        line.append(12 - line.size(), ' ');
    }
    line += ' ';
    line += text;
    return line;
}

// The byte length of the last character of text (a lead byte starts two-byte characters).
std::size_t LastCharLength(std::string_view text) {
    std::size_t at = 0;
    std::size_t last = 0;
    while (at < text.size()) {
        last = platform::IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
        at += last;
    }
    return last;
}

} // namespace

std::string ShownChatText(std::string_view nickname, std::string_view text) {
    if (nickname.empty()) {
        // For a text of blanks alone the search gives npos, and the minimum with the size then
        // empties the text.
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
    if (text.size() > kChatLineBytes) {
        return platform::TruncateDbcs(text, kChatLineBytes);
    }
    // Empty text gives length 0 here, so nothing is removed.
    text.remove_suffix(LastCharLength(text));
    return std::string(text);
}

std::string CaptureLine(std::string_view nickname, std::string_view text) {
    return Padded(nickname, text) + "\r\n";
}

std::string CopiedLine(std::string_view nickname, std::string_view text) {
    return Padded(nickname, text);
}

std::string SavedLine(std::string_view nickname, std::string_view text) {
    // The colon is added before padding, so it counts toward the 12 columns.
    return Padded(nickname.empty() ? std::string() : std::string(nickname) + ":", text) + "\r\n";
}

RowRange SaveRange(int lineCount, bool visibleOnly, int topRow, int rowsPerPage) {
    if (!visibleOnly) {
        return {0, lineCount};
    }
    const int first = std::clamp(topRow, 0, lineCount);
    // Top row 5 with 10 rows per page gives {5, 16}, or {5, 12} when there are 12 lines.
    return {first, std::clamp(first + rowsPerPage + 1, first, lineCount)};
}

} // namespace reriv
