// cell_text.cpp: character walking, numbers, search and sorting over CP949 cells.
#include "listwnd/cell_text.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

namespace listwnd {

// Steps over whole characters and notes each end: the bytes "A\xB9\xF8" give {1, 3}. The test for
// a following byte keeps the last offset from passing the end of the text.
std::vector<std::size_t> CharEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    ends.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        i += (platform::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
        ends.push_back(i);
    }
    return ends;
}

int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Holding the value at INT_MAX + 1 at each digit keeps long digit runs from overflowing.
        // The one extra lets "-2147483648" come out exactly as INT_MIN, while the same digits
        // without a sign are clamped to INT_MAX.
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::size_t FindText(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) {
        return 0;
    }
    std::size_t start = 0;
    // A lead byte at the very end can push start one past the text; as needle is not empty, this
    // condition then ends the loop before compare gets a position out of range.
    while (start + needle.size() <= haystack.size()) {
        if (haystack.compare(start, needle.size(), needle) == 0) {
            return start;
        }
        // A trail byte can equal an ASCII letter: in "\x81\x4E" the second byte is 'N', and
        // stepping by two keeps it from being found as one.
        start += platform::IsLeadByte(static_cast<unsigned char>(haystack[start])) ? 2 : 1;
    }
    return std::string_view::npos;
}

bool IsNumericTitle(std::string_view title) {
    // "번" (number), "찬" (approval), "반" (replies), "조" (reads), "수" (count)
    static constexpr std::string_view kMarks[] = {"N",        "\xB9\xF8", "\xC2\xF9", "\xB9\xDD",
                                                  "\xC1\xB6", "\xBC\xF6", "B"};
    return std::any_of(std::begin(kMarks), std::end(kMarks), [&](std::string_view mark) {
        return FindText(title, mark) != std::string_view::npos;
    });
}

// Sorts row numbers and leaves the cells alone: order[k] is the former row that moves to place k.
std::vector<int> SortedRowOrder(const std::vector<std::string>& cells, bool numeric, bool ascending) {
    std::vector<int> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    if (numeric) {
        std::vector<int> numbers(cells.size());
        std::transform(cells.begin(), cells.end(), numbers.begin(),
                       [](const std::string& c) { return LeadingNumber(c); });
        // Descending uses its own comparison instead of reversing the result, which would also
        // reverse the rows with equal numbers.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return ascending ? numbers[a] < numbers[b] : numbers[a] > numbers[b];
        });
        return order;
    }
    std::vector<std::string> keys(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The row number makes every key unique, so a plain sort suffices. The '|' also counts
        // between cells of different length: "ab|1" comes before "a|0", because 'b' is below '|'.
        keys[i] = cells[i] + '|' + std::to_string(i);
    }
    // std::string compares its chars as unsigned bytes, as the keys must be.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    return order;
}

} // namespace listwnd
