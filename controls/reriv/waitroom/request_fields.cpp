// request_fields.cpp: the request field check.
#include "controls/reriv/waitroom/request_fields.h"

#include <algorithm>

namespace reriv {

// Bytes of 0x80 and above pass once read as unsigned, so CP949 text is accepted, and so is empty
// text.
bool IsSafeRequestField(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '|' || byte < 0x20 || byte == 0x7F;
    });
}

} // namespace reriv
