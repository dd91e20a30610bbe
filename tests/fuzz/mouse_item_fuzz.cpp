// mouse_item_fuzz.cpp: libFuzzer target for the smart mouse's line reader. The first byte is the
// pointer's column, the second the widest end kept from earlier lines, the rest one screen line
// (cut or padded with spaces to 80 bytes, in a buffer of exactly 80 so that a read past it is
// caught). A found item must start on the line, end after its start and carry a choice no longer
// than the line.
#include "controls/term/core/mouse_item.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int column = data[0] % term::kMouseLineBytes;
    const int widest = data[1] % term::kMouseLineBytes;
    auto line = std::make_unique<unsigned char[]>(term::kMouseLineBytes);
    std::fill_n(line.get(), term::kMouseLineBytes, ' ');
    std::copy_n(data + 2, std::min<std::size_t>(size - 2, term::kMouseLineBytes), line.get());
    const term::MouseItem item = term::FindMouseItem(line.get(), column, widest);
    if (item.widestEnd < widest) {
        std::abort();
    }
    if (item.found && (item.start < 0 || item.start >= term::kMouseLineBytes || item.end < item.start ||
                       item.choice.size() > static_cast<std::size_t>(term::kMouseLineBytes))) {
        std::abort();
    }
    return 0;
}
