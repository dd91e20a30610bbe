// text_ops.cpp: marker cuts of captured screen fields.
#include "controls/reriv/gameroom/text_ops.h"

#include "chatcommon/text_util.h"

namespace reriv {

std::string TextAfter(std::string_view s, std::string_view m) {
    const std::size_t at = chatcommon::FindAtCharStart(s, m);
    // A marker at the very end gives an empty string, since substr accepts a start equal to
    // s.size().
    return std::string(at == std::string_view::npos ? s : s.substr(at + m.size()));
}

std::string TextBefore(std::string_view s, std::string_view m) {
    const std::size_t at = chatcommon::FindAtCharStart(s, m);
    return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

std::string TextBetween(std::string_view s, std::string_view a, std::string_view b) {
    const std::size_t at = chatcommon::FindAtCharStart(s, a);
    // The search for b starts at the front of s, not after a, so equal markers give an empty
    // result.
    const std::size_t end = chatcommon::FindAtCharStart(s, b);
    if (at == std::string_view::npos || end == std::string_view::npos) {
        return std::string(s);
    }
    const std::size_t from = at + a.size();
    // Without the test, an end before from would wrap the unsigned length and return everything
    // after a. Cutting "[x]" by "[" and "]" has from 1 and end 2, giving "x".
    return end <= from ? std::string() : std::string(s.substr(from, end - from));
}

int TextNumber(std::string_view s) {
    return chatcommon::DecimalValue(s);
}

} // namespace reriv
