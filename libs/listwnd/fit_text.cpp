// fit_text.cpp: the widths of the text's starts grow with their length, so the longest start that
// fits is found by halving the range of character counts instead of cutting a byte at a time.
// Well-formed CP949 gives one UTF-16 unit per character, so the starts are measured on one
// conversion laid out once; other bytes are converted and measured start by start.
#include "listwnd/fit_text.h"

#include "listwnd/cell_text.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QtMath>

namespace listwnd {

std::string FitText(const QFont& font, std::string_view text, int width, int margin) {
    if (text.empty()) {
        return {};
    }
    const QString whole = platform::FromCp949(text);
    QTextLayout layout(whole, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (qCeil(line.naturalTextWidth()) + margin <= width) {
        return std::string(text);
    }
    const QFontMetrics metrics(font);
    const int room = width - margin - metrics.horizontalAdvance(QStringLiteral("..."));
    const std::vector<std::size_t> ends = CharEnds(text);
    const bool oneUnitEach = whole.size() == static_cast<qsizetype>(ends.size());
    const auto startWidth = [&](std::size_t chars) {
        return oneUnitEach ? qCeil(line.cursorToX(static_cast<int>(chars)))
                           : metrics.horizontalAdvance(platform::FromCp949(text.substr(0, ends[chars - 1])));
    };
    // The longest count of characters in [1, ends.size() - 1] that fits; 1 when none does.
    std::size_t low = 1;
    std::size_t high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (startWidth(mid) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return std::string(text.substr(0, ends[low - 1])) + "...";
}

} // namespace listwnd
