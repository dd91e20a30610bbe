// fit_text.h: shortening a CP949 text with "..." to fit a width, cutting whole characters only.
#pragma once

#include <string>
#include <string_view>

class QFont;

namespace listwnd {

// The text itself when it is empty or its width plus margin fits into width; otherwise its longest
// start (at least one character) that fits together with "..." and the margin, followed by "...".
std::string FitText(const QFont& font, std::string_view text, int width, int margin);

} // namespace listwnd
