// term_videotex.cpp: the videotex object over the terminal's link (term_videotex.h).
#include "controls/term/ctrl/term_videotex.h"

#include "controls/term/session/term_mode.h"

int CTermVideotex::ReadByte() {
    return port_.GFSerial::ReadChar(kReadWaitMs);
}

void CTermVideotex::WriteByte(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    port_.WriteBuffer(&c, 1);
}

void CTermVideotex::EndMode(int) {
    term::SetTermMode(term::TM_NORMAL);
    Stop();
}
