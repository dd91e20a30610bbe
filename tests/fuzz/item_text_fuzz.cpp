// item_text_fuzz.cpp: item text in arbitrary pieces. The first byte picks the piece size; the text
// goes through the header/body splitter piece by piece, and whole through the shown-text splitter.
// Every header and body line must end in LF, and no marker may survive.
#include "controls/boardkit/listbase/item_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto check = [](const std::string& line) {
        if (line.find(listbase::kItemMarker) != std::string::npos) {
            std::abort();
        }
    };
    listbase::ItemTextAssembler assembler({[&](const std::string& header, bool) { check(header); },
                                           [&](const std::string& line) {
                                               check(line);
                                               if (line.empty() || line.back() != '\n') {
                                                   std::abort();
                                               }
                                           }});
    for (std::size_t at = 0; at < text.size(); at += piece) {
        assembler.Append(text.substr(at, piece));
    }
    listbase::SplitShownText(assembler.TakeRemainder(), check);
    listbase::SplitShownText(text, check);
    return 0;
}
