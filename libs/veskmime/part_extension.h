// part_extension.h: the file extension a saved part gets from its content type when the message gives
// it no name of its own.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

// ".gif" for image/gif and so on; "" for a part without subtype or with a subtype the table does not
// list; ".out" for a type outside the known codes.
std::string ExtensionForType(int type, std::string_view subtype);

} // namespace veskmime
