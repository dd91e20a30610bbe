// list_records.cpp: key lists, row rebuild and the columns of a list header.
#include "controls/boardkit/listbase/list_records.h"

#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace listbase {
namespace {

constexpr char kBeon[] = "\xB9\xF8";          // 번
constexpr char kJo[] = "\xC1\xB6";            // 조
constexpr char kIk[] = "\xC0\xD0";            // 읽
constexpr char kSu[] = "\xBC\xF6";            // 수
constexpr char kJemok[] = "\xC1\xA6\xB8\xF1"; // 제목
constexpr char kJe[] = "\xC1\xA6";            // 제
constexpr char kMok[] = "\xB8\xF1";           // 목

constexpr const char* kRightHeadings[] = {
    "\xB9\xF8\xC8\xA3", // 번호
    "\xC1\xB6\xC8\xB8", // 조회
    "\xC2\xF9\xBC\xBA", // 찬성
    "\xB9\xDD\xB4\xEB", // 반대
    "\xC1\xD9\xBC\xF6", // 줄수
    "\xC8\xBD\xBC\xF6", // 횟수
    "\xC8\xB8\xBC\xF6", // 회수
};

// The key's number when the key is all digits and fits 32 bits.
std::optional<std::int64_t> KeyNumber(const std::string& key) {
    if (key.empty() || key.size() > 10) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string WholeKey(std::string_view cell, std::size_t limit) {
    return cell.size() > limit ? std::string() : std::string(cell);
}

std::string BuildKeyList(const std::vector<std::string>& keys, std::size_t bufferSize) {
    std::string list;
    std::size_t i = 0;
    while (i < keys.size()) {
        if (keys[i].empty()) {
            return {};
        }
        std::size_t last = i;
        const std::optional<std::int64_t> first = KeyNumber(keys[i]);
        if (first) {
            std::int64_t step = 0;
            std::int64_t previous = *first;
            while (last + 1 < keys.size()) {
                const std::optional<std::int64_t> next = KeyNumber(keys[last + 1]);
                if (!next || (*next - previous != 1 && *next - previous != -1) ||
                    (step != 0 && *next - previous != step)) {
                    break;
                }
                step = *next - previous;
                previous = *next;
                ++last;
            }
        }
        if (!list.empty()) {
            list += ',';
        }
        list += keys[i];
        if (last != i) {
            list += '-';
            list += keys[last];
        }
        i = last + 1;
    }
    return list.size() + 1 > bufferSize ? std::string() : list;
}

std::string RebuildRow(const std::vector<std::string>& fields, const std::vector<int>& widths) {
    std::string row;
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
        if (at < rest.size()) {
            row.append(rest, at, take);
            at += std::min(take, rest.size() - at);
        }
        row += '|';
    }
    return row;
}

ColumnRoles FindColumnRoles(const std::vector<std::string>& titles, std::size_t count, int previousKey) {
    ColumnRoles roles{previousKey, -1, -1};
    bool keyFound = false;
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

std::vector<ColumnSpec> MakeColumns(const std::vector<std::string>& widths,
                                    const std::vector<std::string>& titles, int fieldCount, int fontHeight,
                                    int keyColumn) {
    const std::size_t n = std::min(widths.size(), titles.size());
    const long height = fontHeight < 0 ? -static_cast<long>(fontHeight) : fontHeight;
    const int unit = height == 0 ? 13 : static_cast<int>(std::min(height * 3 / 4, 1000L));
    const std::size_t total = std::max(n, static_cast<std::size_t>(std::max(fieldCount, 0)));
    std::vector<ColumnSpec> columns(total);
    for (std::size_t i = 0; i < total; ++i) {
        ColumnSpec& column = columns[i];
        int chars = 10;
        if (i < n) {
            column.heading = titles[i];
            chars = std::clamp(ToInt(widths[i]), 0, kMaxColumnChars);
            column.rightAligned =
                std::any_of(std::begin(kRightHeadings), std::end(kRightHeadings),
                            [&](const char* word) { return platform::ContainsText(titles[i], word); });
        } else {
            column.heading = "          ";
        }
        column.width = unit * chars + (static_cast<int>(i) == keyColumn ? 25 : 0);
    }
    return columns;
}

std::vector<std::string> SplitFields(std::string_view record) {
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(std::min<std::size_t>(record.size(), INT_MAX)), '|');
    std::vector<std::string> fields;
    fields.reserve(static_cast<std::size_t>(parser.GetCount()));
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

int ToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(INT_MAX) + 1);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace listbase
