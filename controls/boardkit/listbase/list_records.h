// list_records.h: the widget-free rules of the list protocol's records: the key list that names
// several items in one request, the rebuild of a row that carries its last columns as one
// fixed-width text, the roles the column titles give (key, read count, title column) and the
// columns made from the header's width and title records. Texts are CP949 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace listbase {

// A key read whole from its cell: empty when the cell is longer than limit bytes (a key is never
// cut into another key).
std::string WholeKey(std::string_view cell, std::size_t limit);

// The key list of keys (top to bottom): a key whose number differs by exactly 1 from the previous
// one, in the run's direction, extends the run written first "-" last; runs and single keys are
// separated by ",". 15, 14, 13, 10, 8, 7 give "15-13,10,8-7". Empty when the list with its
// terminating zero would not fit into bufferSize bytes, or when a key is empty.
std::string BuildKeyList(const std::vector<std::string>& keys, std::size_t bufferSize);

// The row text of a record whose fields are fewer than the header's widths: each field before the
// last followed by "|"; the last field cut into the remaining columns, column k taking the next
// width k + 1 bytes, each piece followed by "|". Pieces past the text's end are empty cells; a
// width below 0 counts as 0. With at least as many fields as widths, the fields joined as they came.
std::string RebuildRow(const std::vector<std::string>& fields, const std::vector<int>& widths);

// What the column titles say about the columns.
struct ColumnRoles {
    int keyColumn;   // first title with "번" or "N"; the previous key column when none has
    int countColumn; // last title with "조", "읽" or "수"; -1 when none
    int titleColumn; // last title with "제목", "제" or "목"; -1 when none
};
ColumnRoles FindColumnRoles(const std::vector<std::string>& titles, std::size_t count, int previousKey);

struct ColumnSpec {
    std::string heading;
    int width = 0;
    bool rightAligned = false;
};

// The columns made from the first row after a header: max(n, fieldCount) of them with n the
// smaller of the widths' and the titles' counts; width unit × width (unit = |font height| × 3 / 4,
// 13 for height 0), plus 25 for the key column; headings past n are ten blanks, 10 units wide.
// Widths are clamped to 0..kMaxColumnChars characters.
constexpr int kMaxColumnChars = 512;
std::vector<ColumnSpec> MakeColumns(const std::vector<std::string>& widths,
                                    const std::vector<std::string>& titles, int fieldCount, int fontHeight,
                                    int keyColumn);

// The host's fields split at '|' as CBufferParser splits them.
std::vector<std::string> SplitFields(std::string_view record);

// A decimal number as atoi reads it, saturating instead of overflowing.
int ToInt(std::string_view text);

} // namespace listbase
