// text_ops.h: the three marker cuts the game room's reader applies to captured screen fields.
// Markers are found at character boundaries of the CP949 text; a cut whose markers are missing
// leaves the text as it was.
#pragma once

#include <string>
#include <string_view>

namespace reriv {

// What follows the first m when m occurs in s; otherwise s.
std::string TextAfter(std::string_view s, std::string_view m);
// What precedes the first m when m occurs in s; otherwise s.
std::string TextBefore(std::string_view s, std::string_view m);
// From the end of the first a to the first b (empty when that b starts before a ends) when both
// occur in s; otherwise s.
std::string TextBetween(std::string_view s, std::string_view a, std::string_view b);
// atoi: leading blanks, a sign, digits; 0 without digits.
int TextNumber(std::string_view s);

} // namespace reriv
