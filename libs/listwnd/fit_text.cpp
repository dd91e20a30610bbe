// fit_text.cpp: the widths of the text's starts grow with their length, so the longest start that
// fits is found by halving the range of character counts instead of cutting a byte at a time.
#include "listwnd/fit_text.h"

#include "listwnd/cell_text.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>

namespace listwnd {

std::string FitText(const QFontMetrics& metrics, std::string_view text, int width, int margin) {
    if (text.empty() || metrics.horizontalAdvance(platform::FromCp949(text)) + margin <= width) {
        return std::string(text);
    }
    const int room = width - margin - metrics.horizontalAdvance(QStringLiteral("..."));
    const std::vector<std::size_t> ends = CharEnds(text);
    // The longest count of characters in [1, ends.size() - 1] that fits; 1 when none does.
    std::size_t low = 1;
    std::size_t high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(platform::FromCp949(text.substr(0, ends[mid - 1]))) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    const std::size_t keep = ends.empty() ? 0 : ends[std::max<std::size_t>(low, 1) - 1];
    return std::string(text.substr(0, keep)) + "...";
}

} // namespace listwnd
