// stock_list_rules.cpp: the report list's window-free rules.
#include "controls/stock/views/stock_list_rules.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

// Works out, without a window, what a report list shows and in which order. Trailing blanks are
// cut before cells are compared, so padding does not decide an order. A sort turns one column into
// keys, ranks the row numbers by them and returns that ranking, leaving the cells untouched.
// Colours, tints and widths follow from the arguments alone; no state is kept, so the functions
// can be called in any order.
std::string RightTrimCell(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// The cut to 1023 bytes comes before the trim, so blanks left at the end by the cut go too.
std::string ReadBackCell(std::string_view text) {
    return RightTrimCell(platform::TruncateDbcs(text, kStockCellBuffer - 1));
}

// A mark is three bytes, a two-byte triangle and a blank, hence the 3; a title without one comes
// back as it is.
std::string StripSortMark(std::string_view title) {
    const bool marked = title.find(kSortMarkUp) != std::string_view::npos ||
                        title.find(kSortMarkDown) != std::string_view::npos;
    return std::string(marked && title.size() >= 3 ? title.substr(3) : title);
}

std::string MarkSortTitle(std::string_view plainTitle, bool descending) {
    return (descending ? kSortMarkDown : kSortMarkUp) + std::string(plainTitle);
}

// "-1,234|7" first loses its comma; the sign is taken by hand because from_chars accepts no plus,
// and reading stops at the bar, giving -1234.
double StockSortNumber(std::string_view key) {
    std::string text;
    for (char c : key) {
        if (c != ',') {
            text += c;
        }
    }
    std::size_t at = text.find_first_not_of(" \t\r\n\v\f");
    if (at == std::string::npos) {
        return 0;
    }
    bool negate = false;
    if (text[at] == '+' || text[at] == '-') {
        negate = text[at] == '-';
        ++at;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    // A missing or out-of-range number counts as 0, and so do inf and nan, which from_chars can
    // read; a NaN would break the strict ordering that the sort requires.
    if (error != std::errc() || end == text.data() + at || !std::isfinite(value)) {
        return 0;
    }
    return negate ? -value : value;
}

std::vector<int> StockSortOrder(const std::vector<std::string>& column, bool numeric, bool descending) {
    std::vector<std::string> keys;
    std::vector<double> numbers;
    for (std::size_t i = 0; i < column.size(); ++i) {
        // The row number makes text keys unique: "AB" in rows 2 and 10 gives "AB|2" and "AB|10",
        // and ascending puts row 10 first because the byte 1 is below 2.
        keys.push_back(RightTrimCell(column[i]) + "|" + std::to_string(i));
        numbers.push_back(numeric ? StockSortNumber(keys.back()) : 0);
    }
    std::vector<int> order(column.size());
    std::iota(order.begin(), order.end(), 0);
    const auto less = [&](int a, int b) {
        if (numeric) {
            return numbers[a] < numbers[b];
        }
        // Unsigned byte order, as the run-time library compares strings.
        return std::lexicographical_compare(
            keys[a].begin(), keys[a].end(), keys[b].begin(), keys[b].end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    };
    // Swapping the arguments, rather than reversing the result, keeps rows with equal numbers in
    // their former order in both directions.
    if (descending) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    } else {
        std::stable_sort(order.begin(), order.end(), less);
    }
    return order;
}

// The first byte that is not a blank decides: " -120" is Blue, "1-2" is Normal, and an empty or
// blank cell is Keep.
StockSignColour SignColourOf(std::string_view cell) {
    const auto start = cell.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return StockSignColour::Keep;
    }
    switch (cell[start]) {
    case '+':
        return StockSignColour::Red;
    case '-':
        return StockSignColour::Blue;
    default:
        return StockSignColour::Normal;
    }
}

std::optional<std::uint32_t> StockCellTint(int screen, int column) {
    constexpr std::uint32_t kYellow = 0xFFFFCC;
    constexpr std::uint32_t kGreen = 0xBEFFBE;
    const auto in = [column](std::initializer_list<int> columns) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    switch (screen) {
    case 29:
    case 51:
        return in({1}) ? std::optional(kYellow) : std::nullopt;
    case 32:
    case 63:
        return in({6}) ? std::optional(kYellow) : std::nullopt;
    case 48:
        return in({1, 2}) ? std::optional(kGreen) : std::nullopt;
    case 70:
    case 71:
        return in({0, 3, 4}) ? std::optional(kYellow) : std::nullopt;
    case 75:
        return in({0, 2}) ? std::optional(kYellow) : std::nullopt;
    case 81:
        return in({3, 4}) ? std::optional(kGreen) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool InputKindTakesCodes(int inputKind) {
    switch (inputKind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

std::vector<int> StockColumnWidths(int columns, int width, std::span<const int> weights, int outerWidth) {
    if (columns <= 0) {
        return {};
    }
    // A weight given for the filler is ignored, and a column without a weight gets width 0.
    const int weighted = std::min<int>(columns - 1, static_cast<int>(weights.size()));
    long long sum = 0;
    for (int i = 0; i < weighted; ++i) {
        sum += weights[i];
    }
    // Whole pixels per unit of weight: 167 over weights 1 and 1 gives 83 each, and the odd pixel
    // goes to the filler. With an outerWidth of 185 the filler is 185 - 166 - 6 = 13.
    const long long unit = sum > 0 ? width / sum : 0;
    std::vector<int> widths;
    long long used = 0;
    for (int i = 0; i < columns - 1; ++i) {
        const long long w = i < weighted ? std::max<long long>(0, unit * weights[i]) : 0;
        widths.push_back(static_cast<int>(std::min<long long>(w, 1 << 24)));
        used += widths.back();
    }
    widths.push_back(static_cast<int>(std::max<long long>(0, outerWidth - used - 6)));
    return widths;
}
