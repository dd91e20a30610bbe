// gf_serial.cpp: the port class's reads and writes over its link (gf_serial.h).
#include "controls/term/core/gf_serial.h"

#include "controls/term/core/term_codes.h"
#include "platform/core/clock.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace term {

// Implements the port's waiting read and its writes on top of link_. The wait runs the link's idle
// step before each read and checks the clock after it, so even an expired wait has tried one read.
// Text and formatted output go straight to the link's WriteData, while the line-feed terminator
// goes through the virtual WriteChar, where a derived class can act on it.
int GFSerial::WaitForChar(int timeoutMs) {
    static_assert(kNoDataResult == kNoData);
    int c = kNoData;
    const DWORD start = GetTickCount();
    for (;;) {
        const int idle = link_->SystemIdle();
        if (idle < 0) {
            return idle;
        }
        c = link_->ReadChar();
        if (c != kNoData || GetTickCount() - start >= static_cast<DWORD>(timeoutMs)) {
            return c;
        }
    }
}

int GFSerial::WriteChar(int byte) {
    return link_->WriteChar(byte);
}

void GFSerial::WriteText(const char* text, int terminator) {
    link_->WriteData(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
    if (terminator == kLineFeedKey) {
        WriteChar('\n');
    }
}

int GFSerial::Printf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (wanted < 0) {
        return kLinkError;
    }
    // vsnprintf returns the full length wanted: for 600 characters, 511 are written and the
    // terminating zero is left out.
    const int length = wanted < static_cast<int>(sizeof text) ? wanted : static_cast<int>(sizeof text) - 1;
    return link_->WriteData(text, length);
}

int GFSerial::InputCount() const {
    GFQueueStatus status;
    link_->GetQueueStatus(status);
    return status.inputCount;
}

int GFSerial::OutputCount() const {
    GFQueueStatus status;
    link_->GetQueueStatus(status);
    return status.outputCount;
}

} // namespace term
