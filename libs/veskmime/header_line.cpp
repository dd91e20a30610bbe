// header_line.cpp: header lines as the message writer puts them.
#include "libs/veskmime/header_line.h"

#include "platform/text/cp949.h"

namespace veskmime {
namespace {

constexpr std::size_t kPreferredLength = 78;
constexpr std::size_t kLineLimit = 998;

bool IsFoldBlank(char c) {
    return c == ' ' || c == '\t';
}

// A fold point: a blank that follows a character other than a blank, so that no line is blanks only.
bool CanFoldAt(std::string_view line, std::size_t at) {
    return IsFoldBlank(line[at]) && !IsFoldBlank(line[at - 1]);
}

} // namespace

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

std::string QuotedValue(std::string_view value) {
    std::string quoted = "\"";
    for (char c : OneLine(value)) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string FoldedLine(std::string_view line) {
    std::string folded;
    // The field name, its colon and the blank after it stay on the first line.
    const std::size_t colon = line.find(':');
    std::size_t start = 0;
    std::size_t lowest = colon == std::string_view::npos ? 1 : colon + 2;
    bool addedBlank = false; // the current line starts with a blank the fold added
    while (line.size() - start + (addedBlank ? 1 : 0) > kPreferredLength) {
        std::size_t at = std::string_view::npos;
        const std::size_t preferred = start + kPreferredLength - (addedBlank ? 1 : 0);
        for (std::size_t i = preferred; i > lowest && i > start; --i) {
            if (CanFoldAt(line, i)) {
                at = i;
                break;
            }
        }
        for (std::size_t i = preferred + 1; at == std::string_view::npos && i < line.size(); ++i) {
            if (CanFoldAt(line, i)) {
                at = i;
            }
        }
        const std::size_t room = kLineLimit - (addedBlank ? 1 : 0);
        if (at != std::string_view::npos && at - start <= room) {
            folded.append(line.substr(start, at - start)).append("\r\n");
            start = at;
            addedBlank = false;
        } else {
            // No blank close enough: cut the run, leaving room for the blank that continues it.
            std::size_t length = platform::DbcsSafeLength(line.substr(start), room);
            if (length == 0) {
                length = 1;
            }
            folded.append(line.substr(start, length)).append("\r\n ");
            start += length;
            addedBlank = true;
        }
        lowest = start + 1;
    }
    folded.append(line.substr(start)).append("\r\n");
    return folded;
}

std::string FoldedField(std::string_view name, std::string_view value) {
    std::string line(name);
    line += ": ";
    line += OneLine(value);
    return FoldedLine(line);
}

} // namespace veskmime
