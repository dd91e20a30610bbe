// list_columns.cpp: header columns, column roles and packed rows of the list protocols.
#include "listwnd/list_columns.h"

#include "listwnd/cell_text.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <algorithm>
#include <climits>

namespace listwnd {
namespace {

constexpr char kBeon[] = "\xB9\xF8";          // 번
constexpr char kJo[] = "\xC1\xB6";            // 조
constexpr char kIk[] = "\xC0\xD0";            // 읽
constexpr char kSu[] = "\xBC\xF6";            // 수
constexpr char kJemok[] = "\xC1\xA6\xB8\xF1"; // 제목
constexpr char kJe[] = "\xC1\xA6";            // 제
constexpr char kMok[] = "\xB8\xF1";           // 목

} // namespace

std::vector<std::string> SplitFields(std::string_view record) {
    CBufferParser parser;
    // The parser takes an int length, so the size is capped at INT_MAX before the cast; a larger
    // one could turn negative.
    parser.DoParsing(record.data(), static_cast<int>(std::min<std::size_t>(record.size(), INT_MAX)), '|');
    std::vector<std::string> fields;
    fields.reserve(static_cast<std::size_t>(parser.GetCount()));
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

// Example: fields "A" and "12345678901" with widths 4, 2, 6 start the row with "A|". The last
// field then fills columns 1 and 2 with 3 and 7 bytes, giving "A|123|4567890|". What is left after
// the last column, here the final "1", is dropped.
std::string RebuildRow(const std::vector<std::string>& fields, const std::vector<int>& widths) {
    std::string row;
    // The test for no fields has to stay: the code below calls back() and subtracts 1 from the
    // size, and neither works on an empty vector.
    if (fields.size() >= widths.size() || fields.empty()) {
        for (const std::string& field : fields) {
            row += field;
            row += '|';
        }
        return row;
    }
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        row += fields[i];
        row += '|';
    }
    const std::string& rest = fields.back();
    std::size_t at = 0;
    for (std::size_t k = fields.size() - 1; k < widths.size(); ++k) {
        const std::size_t take = static_cast<std::size_t>(std::max(widths[k], 0)) + 1;
        // The step is capped at what remains, so the position never passes the end of the text.
        // Once it is used up only the separator is added, which keeps one cell per width.
        if (at < rest.size()) {
            row.append(rest, at, take);
            at += std::min(take, rest.size() - at);
        }
        row += '|';
    }
    return row;
}

// The key column is the first match, while the other two are overwritten by each later match. One
// title can fill several roles. Example: "번호", "제목", "조회" give key 0, title 1 and count 2.
ColumnRoles FindColumnRoles(const std::vector<std::string>& titles, std::size_t count, int previousKey) {
    ColumnRoles roles{previousKey, -1, -1};
    bool keyFound = false;
    // A count above the number of titles is cut down, so the loop cannot index past the vector.
    count = std::min(count, titles.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& title = titles[i];
        const int column = static_cast<int>(i);
        if (!keyFound && (platform::ContainsText(title, kBeon) || platform::ContainsText(title, "N"))) {
            roles.keyColumn = column;
            keyFound = true;
        }
        if (platform::ContainsText(title, kJo) || platform::ContainsText(title, kIk) ||
            platform::ContainsText(title, kSu)) {
            roles.countColumn = column;
        }
        if (platform::ContainsText(title, kJemok) || platform::ContainsText(title, kJe) ||
            platform::ContainsText(title, kMok)) {
            roles.titleColumn = column;
        }
    }
    return roles;
}

// Example: font height -16 gives a unit of 12, so a width of "10" makes 120 pixels, or 145 for the
// key column. A keyColumn of -1 matches no column.
std::vector<ColumnSpec> MakeColumns(const std::vector<std::string>& widths,
                                    const std::vector<std::string>& titles, int fieldCount, int fontHeight,
                                    int keyColumn, const ColumnRule& rule) {
    const std::size_t n = std::min(widths.size(), titles.size());
    const long height = fontHeight < 0 ? -static_cast<long>(fontHeight) : fontHeight;
    // The cap of 1000 keeps the products within int: 1000 × 512 + 25 is 512025.
    const int unit = height == 0 ? 13 : static_cast<int>(std::min(height * 3 / 4, 1000L));
    // A negative fieldCount must become 0 before the cast, or it would wrap to a huge column
    // count.
    const std::size_t total = std::max(n, static_cast<std::size_t>(std::max(fieldCount, 0)));
    std::vector<ColumnSpec> columns(total);
    for (std::size_t i = 0; i < total; ++i) {
        ColumnSpec& column = columns[i];
        const bool key = static_cast<int>(i) == keyColumn;
        if (i < n) {
            column.heading = titles[i];
            column.width = unit * std::clamp(LeadingNumber(widths[i]), 0, kMaxColumnChars) + (key ? 25 : 0);
            column.rightAligned =
                std::any_of(rule.rightHeadings.begin(), rule.rightHeadings.end(),
                            [&](const char* word) { return platform::ContainsText(titles[i], word); });
        } else {
            column.heading = "          ";
            column.width = unit * 10 + (key ? rule.keyExtraPastTitles : 0);
        }
    }
    return columns;
}

} // namespace listwnd
