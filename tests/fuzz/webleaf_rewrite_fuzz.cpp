// webleaf_rewrite_fuzz.cpp: the host page rewrite over random HTML and picture references (the
// references are the input's first lines, as the document walk would give their addresses; the page
// is the rest): the page keeps its length, and every byte changed becomes a blank.
#include "controls/webleaf/host_page.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> entries;
    for (int i = 0; i < 8; ++i) {
        const std::size_t line = input.find('\n');
        if (line == std::string_view::npos) {
            break;
        }
        webleaf::AddPictureReference(entries, input.substr(0, line), "/cache/ImageOn");
        input.remove_prefix(line + 1);
    }
    const std::string page(input);
    const std::string rewritten = webleaf::RewritePage(page, entries);
    if (rewritten.size() != page.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (rewritten[i] != page[i] && rewritten[i] != ' ') {
            std::abort();
        }
    }
    return 0;
}
