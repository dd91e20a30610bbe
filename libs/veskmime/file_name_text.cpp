// file_name_text.cpp: file names as CP949 text.
#include "libs/veskmime/file_name_text.h"

#include "platform/text/cp949.h"

namespace veskmime {
namespace {

// Decides a file name's encoding from its bytes alone: a name that passes as UTF-8, plain ASCII
// included, is converted to CP949, and other names are returned unchanged.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 exceed
        // Unicode, so they get length 0 and fail.
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace

std::string FileNameAsCp949(std::string_view name) {
    return IsUtf8(name) ? platform::Utf8ToCp949(name) : std::string(name);
}

} // namespace veskmime
