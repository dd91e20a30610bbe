// chat_lines.h: the Go lobby's chat lines as the output view keeps and writes them: the text a
// host line shows (leading blanks of system lines and the line end dropped, at most 255 bytes on
// whole characters), the capture, save and copy formats, and which rows a save of the visible
// page writes. Widget-free; texts are CP949.
#pragma once

#include <string>
#include <string_view>

namespace reriv {

// A line keeps at most this many bytes.
inline constexpr std::size_t kChatLineBytes = 255;

// The text shown for a host line: without its line end (the last character), a system line
// (empty nickname) also without leading blanks; a longer text is cut on a whole character and
// then has no line end left to drop.
std::string ShownChatText(std::string_view nickname, std::string_view text);

// "%-12s %s\r\n": a captured line, and a copied one (copy without the line end).
std::string CaptureLine(std::string_view nickname, std::string_view text);
std::string CopiedLine(std::string_view nickname, std::string_view text);
// A saved line: the nickname with a colon (nothing for a system line), padded as a captured one.
std::string SavedLine(std::string_view nickname, std::string_view text);

// The rows [first, last) a save writes: all of them, or the page from the top visible row and
// one row more, never past the line count.
struct RowRange {
    int first = 0;
    int last = 0;
};
RowRange SaveRange(int lineCount, bool visibleOnly, int topRow, int rowsPerPage);

} // namespace reriv
