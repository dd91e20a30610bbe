// list_layout.cpp: column widths, padded texts and paged-list buttons.
#include "chatcommon/list_layout.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <numeric>

namespace chatcommon {

// Turns weights into column widths and fits texts to a fixed byte length, leaving any shortfall to
// the last column or to blanks.
std::vector<int> ColumnWidths(int total, std::span<const int> weights) {
    const long sum = std::accumulate(weights.begin(), weights.end(), 0L);
    if (weights.empty() || sum <= 0) {
        return {};
    }
    // Whole pixels only: total 405 with weights 1, 2, 1 gives unit 101 and widths 101, 202 and 97.
    const long unit = total / sum;
    std::vector<int> widths;
    long given = 0;
    for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
        widths.push_back(static_cast<int>(unit * weights[i]));
        given += widths.back();
    }
    widths.push_back(static_cast<int>(total - given - 5));
    return widths;
}

std::string PadText(std::string_view text, std::size_t bytes) {
    std::string out = platform::TruncateDbcs(text, bytes);
    // Also fills the byte left when a two-byte character did not fit: two Korean characters in 3
    // bytes become one and a blank.
    out.resize(bytes, ' ');
    return out;
}

} // namespace chatcommon
