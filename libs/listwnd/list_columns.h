// list_columns.h: the columns a list header makes, one rule for the list controls and the mail
// control: the fields of a '|' record, a row that carries its last cells packed in its last field,
// the roles the column titles give (key, read count, title) and the columns made from the header's
// width and title records. The controls differ only in which headings are right-aligned and how
// much wider the key column is past the titles. Texts are CP949 bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace listwnd {

// The host's fields split at '|' as CBufferParser splits them.
std::vector<std::string> SplitFields(std::string_view record);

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
// Only the first count titles are looked at.
ColumnRoles FindColumnRoles(const std::vector<std::string>& titles, std::size_t count, int previousKey);

struct ColumnSpec {
    std::string heading;
    int width = 0;
    bool rightAligned = false;
};

// What a control's columns differ in.
struct ColumnRule {
    std::span<const char* const> rightHeadings; // a heading holding one of these is right-aligned
    int keyExtraPastTitles;                     // the key column's extra width past the titles
};

// The columns made from the first row after a header: max(n, fieldCount) of them with n the
// smaller of the widths' and the titles' counts; width unit × width (unit = |font height| × 3 / 4,
// 13 for height 0), plus 25 for the key column; headings past n are ten blanks, 10 units wide plus
// the rule's extra for the key column. Widths are clamped to 0..kMaxColumnChars characters.
constexpr int kMaxColumnChars = 512;
std::vector<ColumnSpec> MakeColumns(const std::vector<std::string>& widths,
                                    const std::vector<std::string>& titles, int fieldCount, int fontHeight,
                                    int keyColumn, const ColumnRule& rule);

} // namespace listwnd
