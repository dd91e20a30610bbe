// list_records.cpp: key lists and the list controls' column rule.
#include "controls/boardkit/listbase/list_records.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace listbase {
namespace {

// Written as escapes so that the bytes stay CP949 whatever encoding the source is saved in.
constexpr const char* const kRightHeadings[] = {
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
    // Ten digits at most keep the value below 10^10, so the 64-bit sum and the differences taken
    // in BuildKeyList cannot overflow.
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
        // One empty key voids the whole list, so a request never names just part of the selection.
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
                // The step is 0 until the second key sets the run's direction; a later turn ends
                // the run, so 7, 8, 7 give "7-8,7". Equal neighbours differ by 0 and stay
                // separate, and a key that is not a number never joins a run.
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
    // A list that is too long is dropped, not cut, since a cut could name other items. "15-13"
    // needs a bufferSize of at least 6.
    return list.size() + 1 > bufferSize ? std::string() : list;
}

const listwnd::ColumnRule kListColumns{kRightHeadings, 25};

} // namespace listbase
