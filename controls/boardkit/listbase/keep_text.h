// keep_text.h: the widget-free part of keeping what a list control shows: the text a captured or
// copied row and a captured item become, the quoted text of a reply, the rows a print range names
//. Lines are kept whole. Texts are CP949 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listbase {

// A row's cells each followed by a blank, then lineEnd.
std::string RowText(const std::vector<std::string>& cells, std::string_view lineEnd);

// The shown text gathered from the text pane's lines (each without its line end): with
// blankForLineEnd every line ends in " \n" (the capture file's form), else in "\r\n"; a non-zero
// prefix goes before every line.
std::string GatherLines(const std::vector<std::string>& lines, bool blankForLineEnd, char prefix);

// An item as a capture file keeps it: the header with every CR turned into a blank, the text's
// lines, then " \n".
std::string CapturedItem(std::string_view header, const std::vector<std::string>& lines);

// The proposed capture file name "%04d%02d%02d.txt".
std::string CaptureFileName(int year, int month, int day);

// The rows a print range names: from the row whose number is the higher of the two (or the first
// row below it) downwards, until the row of the lower number, at most |first - second| + 1 rows;
// numbers are the rows' first-column numbers, newest first. Indexes into numbers.
std::vector<int> PrintRangeRows(const std::vector<int>& numbers, int first, int second);

} // namespace listbase
