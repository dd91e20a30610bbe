// request_fields.h: the one check every typed field of a '|' request passes before the lobby
// sends it (a nickname, an ID, a room, a keyword, a search text, an expression, a header or tail):
// a '|' would split the record, and NUL or a control byte would end or garble it at the host.
#pragma once

#include <string_view>

namespace reriv {

// False when text holds '|', NUL or a control byte (below 0x20, or 0x7F).
bool IsSafeRequestField(std::string_view text);

} // namespace reriv
