// mouse_item.h: the smart mouse's reading of one screen line, with no window: the line is prepared
// (cut at a NUL, trailing white space dropped, double-byte brackets made ASCII two bytes for two),
// read into tokens (numbered items, bracketed and parenthesized numbers, lettered items, GO names,
// ENTER marks, circled and full-width numbers, groups in parentheses, words), and the menu item
// under a column is found: its first and last column and the choice text a click sends.
//
// Everything stays inside the 80 bytes of the line: a lead byte in its last column, or a bracket
// or parenthesis without its end, ends the token at the line's end.
#pragma once

#include <string>
#include <string_view>

namespace term {

struct MouseItem {
    bool found = false;
    int start = 0; // first and last column, inclusive
    int end = 0;
    std::string choice; // CP949; empty for an ENTER mark (a click sends CR alone)
    // The widest line end a whole-line item used so far, after this search.
    int widestEnd = 0;
};

inline constexpr int kMouseLineBytes = 80;

// The 80 bytes of a buffer line as the smart mouse reads them.
std::string PrepareMouseLine(const unsigned char* line);

// The item under the column of a prepared line; widestEnd is the value kept from earlier searches.
MouseItem FindMouseItemIn(std::string_view prepared, int column, int widestEnd);

// Both steps over the 80 bytes of a buffer line.
inline MouseItem FindMouseItem(const unsigned char* line, int column, int widestEnd) {
    return FindMouseItemIn(PrepareMouseLine(line), column, widestEnd);
}

} // namespace term
