// ad_text_fuzz.cpp: the advertisement control's host text splitter fed any bytes: every line is
// non-empty, holds no line end and no NUL, and all of them come from the text before its first NUL.
#include "controls/ad/ad_records.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view head = text.substr(0, text.find('\0'));
    std::size_t bytes = 0;
    for (const std::string& line : SplitAdLines(text)) {
        if (line.empty() || line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos ||
            head.find(line) == std::string_view::npos) {
            std::abort();
        }
        bytes += line.size();
    }
    if (bytes > head.size()) {
        std::abort();
    }
    return 0;
}
