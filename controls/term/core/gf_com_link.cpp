// gf_com_link.cpp: the link interface's shared operations (gf_com_link.h).
#include "controls/term/core/gf_com_link.h"

#include "controls/term/core/library_error.h"
#include "controls/term/core/term_codes.h"

#include <cstring>

namespace term {

// Builds the byte and text writes on WriteData and the block read on ReadChar, so a link that
// supplies those two gets the rest.
int GFComLink::LineControl(int /*function*/) {
    PureVirtualCalled("GFComLink", __LINE__);
}

int GFComLink::DumpStatus() {
    PureVirtualCalled("GFComLink", __LINE__);
}

int GFComLink::WriteChar(int byte) {
    const char c = static_cast<char>(byte);
    return WriteData(&c, 1) == 1 ? 0 : kLinkError;
}

int GFComLink::WriteString(const char* text) {
    return WriteData(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
}

int GFComLink::ReadData(void* buffer, int count) {
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count) {
        const int c = ReadChar();
        if (c < 0) {
            // Bytes already read win over an error: three bytes and then a link error return 3.
            // With nothing read, kNoData becomes 0 and an error is passed on.
            return done == 0 && c != kNoData ? c : done;
        }
        out[done++] = static_cast<unsigned char>(c);
    }
    return done;
}

} // namespace term
