// reriv_photo_name_fuzz.cpp: photo transfer headers and request fields fed any bytes. A name the
// check accepts is a bare "<letters and digits>.BMP" or ".JPG" (any case) of at most 16 bytes: no
// folder, drive or device part can reach the file system; a safe request field holds no '|', NUL or
// control byte.
#include "controls/reriv/waitroom/photo_transfer.h"
#include "controls/reriv/waitroom/request_fields.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto name = reriv::PhotoFileName(text)) {
        Check(name->size() >= 5 && name->size() <= 16);
        const std::size_t dot = name->find('.');
        Check(dot != std::string::npos && dot + 4 == name->size());
        for (std::size_t i = 0; i < dot; ++i) {
            Check(IsAsciiAlnum((*name)[i]));
        }
        Check(reriv::IsValidPhotoName(*name));
    }
    if (reriv::IsSafeRequestField(text)) {
        for (const char c : text) {
            Check(c != '|' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        }
    }
    return 0;
}
