// cell_text.h: reading the list's CP949 cells without ever splitting a double-byte character: the
// number at the start of a cell, the search for a text within a row, the column titles that mark
// a numeric column, and the order of a sort.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listwnd {

// The byte offset behind each character of text: a lead byte and the byte after it make one
// character; a lead byte that ends the text counts as one character alone.
std::vector<std::size_t> CharEnds(std::string_view text);

// The decimal number at the start of text as atoi reads it (leading blanks, a sign, digits),
// held to the int range; 0 when there is none.
int LeadingNumber(std::string_view text);

// Where needle starts in haystack at a character boundary; npos when nowhere. An empty needle is
// found at 0.
std::size_t FindText(std::string_view haystack, std::string_view needle);

// A column whose title holds 'N', "번", "찬", "반", "조", "수" or 'B' sorts by number.
bool IsNumericTitle(std::string_view title);

// The rows' new order (row numbers in their new places) when sorted by their cells: numbers from
// the start of each cell, equal numbers keeping their order; or texts byte by byte as unsigned
// values, with the former row number behind a '|' as the tie-break (so row 10 comes before row 9).
std::vector<int> SortedRowOrder(const std::vector<std::string>& cells, bool numeric, bool ascending);

} // namespace listwnd
