// keep_text.cpp: capture, copy and print texts of the list base (keep_text.h).
#include "controls/boardkit/listbase/keep_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace listbase {

// The last cell gets its blank too: cells "15" and "Title" with lineEnd "\r\n" give "15 Title
// \r\n", and no cells give lineEnd alone.
std::string RowText(const std::vector<std::string>& cells, std::string_view lineEnd) {
    std::string text;
    for (const std::string& cell : cells) {
        text += cell;
        text += ' ';
    }
    text += lineEnd;
    return text;
}

std::string GatherLines(const std::vector<std::string>& lines, bool blankForLineEnd, char prefix) {
    std::string out;
    for (const std::string& line : lines) {
        if (prefix != 0) {
            out += prefix;
        }
        out += line;
        out += blankForLineEnd ? " \n" : "\r\n";
    }
    return out;
}

std::string CapturedItem(std::string_view header, const std::vector<std::string>& lines) {
    std::string text(header);
    // A header line ending in CR LF comes out ending in " \n", the same form GatherLines gives the
    // text lines that follow.
    std::replace(text.begin(), text.end(), '\r', ' ');
    text += GatherLines(lines, true, 0);
    text += " \n";
    return text;
}

std::string CaptureFileName(int year, int month, int day) {
    char name[48];
    std::snprintf(name, sizeof name, "%04d%02d%02d.txt", year, month, day);
    const std::string text = name;
    // Eight digits and ".txt" make 12 characters. Keeping the last 12 holds that length for a
    // longer year: "120240105.txt" becomes "20240105.txt".
    return text.size() > 12 ? text.substr(text.size() - 12) : text;
}

std::vector<int> PrintRangeRows(const std::vector<int>& numbers, int first, int second) {
    const int high = std::max(first, second);
    const int low = std::min(first, second);
    // Widened before subtracting, because the span between two int values can exceed the range of
    // int.
    const long long most = static_cast<long long>(high) - low + 1;
    std::vector<int> rows;
    std::size_t start = 0;
    while (start < numbers.size() && numbers[start] > high) {
        ++start;
    }
    for (std::size_t row = start; row < numbers.size() && static_cast<long long>(rows.size()) < most; ++row) {
        // Added before the lower bound is tested, so the row that ends the range is included:
        // numbers 20, 18, 17, 15 with 15 and 18 give indexes 1, 2, 3.
        rows.push_back(static_cast<int>(row));
        if (numbers[row] <= low) {
            break;
        }
    }
    return rows;
}

} // namespace listbase
