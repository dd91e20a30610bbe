// dbcs_text.cpp: line breaks and double-byte positions over CP949 bytes.
#include "zvscore/dbcs_text.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace {

// Splits CP949 bytes into lines and steps through them by character. FindLineBreak is the scanner
// under CountTextLines and SplitAtBreaks: each call stops at a break, a zero byte or the end, and
// GetLineBreakLength then tells how far to skip before the next call. The offset functions rest on
// IsDBCSTrailByte, which looks backwards because a trail byte can have the same value as a lead
// byte.
bool Lead(char c) {
    return platform::IsLeadByte(static_cast<unsigned char>(c));
}

} // namespace

int IsLineBreakChar(char c) {
    return c == '\r' || c == '\n' ? 1 : 0;
}

int FindLineBreak(const char* text, int length, int* found) {
    if (found != nullptr) {
        *found = 0;
    }
    int i = 0;
    while (i < length && text[i] != '\0') {
        if (IsLineBreakChar(text[i]) != 0) {
            if (found != nullptr) {
                *found = 1;
            }
            return i;
        }
        if (Lead(text[i]) && i + 1 < length && text[i + 1] != '\0' && IsLineBreakChar(text[i + 1]) == 0) {
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

int GetLineBreakLength(const char* text, int length, int offset) {
    if (offset < 0 || offset >= length || IsLineBreakChar(text[offset]) == 0) {
        return 0;
    }
    // CR LF is one break, and so is LF LF: three LFs in a row make two breaks, of 2 and 1 bytes.
    return offset + 1 < length && IsLineBreakChar(text[offset + 1]) != 0 ? 2 : 1;
}

int CountTextLines(const char* text, int length) {
    int lines = 1;
    int at = 0;
    while (at < length) {
        int found = 0;
        at += FindLineBreak(text + at, length - at, &found);
        if (found == 0) {
            break;
        }
        ++lines;
        at += GetLineBreakLength(text, length, at);
    }
    return lines;
}

int IsDBCSTrailByte(const char* start, const char* p) {
    if (start == nullptr || p == nullptr || p <= start) {
        return 0;
    }
    int leads = 0;
    // Take four bytes that are all in the lead range: the last has three leads before it, odd, so
    // it is a trail byte; the third has two and starts a character.
    for (const char* q = p - 1; q >= start && Lead(*q); --q) {
        ++leads;
    }
    return (leads & 1) != 0 ? 1 : 0;
}

int ComparePos(int x1, int line1, int x2, int line2) {
    return line1 != line2 ? line1 - line2 : x1 - x2;
}

std::vector<std::string> SplitTextLines(const char* text, int length) {
    if (text == nullptr) {
        return {};
    }
    std::vector<std::string> lines =
        SplitAtBreaks(std::string_view(text, static_cast<std::size_t>(std::max(length, 0))));
    // A break at the end closes the last line rather than opening an empty one.
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::vector<std::string> SplitAtBreaks(std::string_view text) {
    std::vector<std::string> pieces;
    const int length = static_cast<int>(text.size());
    int at = 0;
    for (;;) {
        int found = 0;
        // For a, CR, LF, b the first pass gives n = 1 and moves at to 3; the second takes b and
        // ends.
        const int n = FindLineBreak(text.data() + at, length - at, &found);
        pieces.emplace_back(text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n)));
        if (found == 0) {
            break;
        }
        at += n;
        at += GetLineBreakLength(text.data(), length, at);
    }
    return pieces;
}

int PrevCharOffset(const std::string& line, int offset) {
    if (offset <= 0) {
        return 0;
    }
    // An offset past the end counts as the end. After one double-byte character, offset 2 gives 1,
    // a trail byte, and so 0.
    int prev = std::min(offset, static_cast<int>(line.size())) - 1;
    if (prev > 0 && IsDBCSTrailByte(line.data(), line.data() + prev) != 0) {
        --prev;
    }
    return prev;
}

int NextCharOffset(const std::string& line, int offset) {
    const int size = static_cast<int>(line.size());
    if (offset >= size) {
        return size;
    }
    int next = offset + 1;
    if (next < size && IsDBCSTrailByte(line.data(), line.data() + next) != 0) {
        ++next;
    }
    return next;
}
