// memo_lines.cpp: stamps, copy texts, the saved block and the recent files of the received-memo list.
#include "controls/memo/core/memo_lines.h"

#include "controls/memo/core/memo_texts.h"
#include "platform/text/cp949.h"

#include <cstdio>

namespace memo {

// Works on received lines as plain byte strings, and keeps a short list of save paths. Stamps are
// made and recognised here, and tags in square brackets are cut off for copying or read for the
// sender. Saving keeps the lines whole, whereas copying strips their tags. The path list is held
// in a fixed array whose used entries stay at the front, which storing relies on.
bool EndsWithTimeStamp(std::string_view line) {
    // The longest stamp, such as "(12/31 23:59)", has 13 bytes, which leaves room for one more
    // byte. The order of the four characters is not checked.
    const std::string_view tail = line.size() > 14 ? line.substr(line.size() - 14) : line;
    for (const char c : {'(', '/', ':', ')'}) {
        if (tail.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string FormatTimeStamp(const std::tm& when) {
    char text[48];
    // tm_mon counts from 0. January 5 at 9:03 gives "(1/5 9:3)".
    std::snprintf(text, sizeof text, "(%d/%d %d:%d)", when.tm_mon + 1, when.tm_mday, when.tm_hour,
                  when.tm_min);
    return text;
}

std::string CopyTextOfLine(std::string_view line) {
    if (line.find("[Fr:") == std::string_view::npos && line.find("[To:") == std::string_view::npos) {
        return std::string(line);
    }
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::string(line);
    }
    // Skips the bracket and the byte after it, whatever that is: "[Fr:kim] hi" gives "hi". A line
    // ending at the bracket gives an empty text, as substr would throw for a start past the end.
    return close + 2 <= line.size() ? std::string(line.substr(close + 2)) : std::string();
}

std::string CopyText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Tests the index, not whether text is empty, so an empty first line still gets its line
        // break.
        if (i > 0) {
            text += "\r\n";
        }
        text += CopyTextOfLine(lines[i]);
    }
    return text;
}

std::string BuildSaveBlock(const std::vector<std::string>& lines, const std::tm& now) {
    char header[160];
    // Keeps a weekday out of range from indexing past the names.
    const int weekday = now.tm_wday >= 0 && now.tm_wday < 7 ? now.tm_wday : 0;
    std::snprintf(header, sizeof header, memotext::kSaveHeader, now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, memotext::kWeekdays[weekday], now.tm_hour, now.tm_min);
    std::string block = header;
    block += "\r\n\r\n";
    for (const std::string& line : lines) {
        // Lines are expected without their own line break; one left on would add an empty line.
        block += line + "\r\n";
    }
    block += "\r\n\r\n\r\n\r\n\r\n";
    return block;
}

std::string SenderOfLine(std::string_view line) {
    if (line.size() <= 4) {
        return {};
    }
    const std::string_view rest = line.substr(4);
    // The first four bytes are skipped unchecked, and without a ']' the whole rest is returned.
    return std::string(rest.substr(0, rest.find(']')));
}

std::string WithoutLineBreak(std::string_view line) {
    // CR LF is tried first, since the LF test alone would leave the CR behind.
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") {
        line.remove_suffix(2);
    } else if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    return std::string(line);
}

void CRecentFiles::Load(std::string_view stored) {
    // Clears the old entries first, as a shorter stored text fills only the front slots.
    paths_.fill({});
    for (std::size_t i = 0; i < kCount && !stored.empty(); ++i) {
        const std::size_t bar = stored.find('|');
        paths_[i] = std::string(stored.substr(0, bar));
        stored.remove_prefix(bar == std::string_view::npos ? stored.size() : bar + 1);
    }
}

std::string CRecentFiles::Store() const {
    std::string stored;
    for (const std::string& path : paths_) {
        if (path.empty()) {
            break;
        }
        stored += path + "|";
    }
    return stored;
}

void CRecentFiles::Add(const std::string& path) {
    // A path with '|' could not be stored and read back.
    if (path.empty() || path.find('|') != std::string::npos) {
        return;
    }
    for (const std::string& known : paths_) {
        // A known path also keeps its place and is not moved to the front.
        if (platform::EqualsNoCase(known, path)) {
            return;
        }
    }
    // Runs from the end so that each entry is copied before it is overwritten; the oldest drops
    // out when all five are used.
    for (std::size_t i = kCount - 1; i > 0; --i) {
        paths_[i] = paths_[i - 1];
    }
    paths_[0] = path;
}

void CRecentFiles::Remove(std::size_t index) {
    if (index >= kCount) {
        return;
    }
    for (std::size_t i = index; i + 1 < kCount; ++i) {
        paths_[i] = paths_[i + 1];
    }
    // After the shift the last entry would stand twice. For the last index the loop does nothing
    // and this alone removes it.
    paths_[kCount - 1].clear();
}

} // namespace memo
