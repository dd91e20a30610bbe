// term_videotex.h: CTermVideotex, the terminal view's videotex object: the decoder reading the
// host link through the emulator's port with 100 ms waits, writing replies and typed characters to
// the link, and ending the videotex screen by returning the module to TM_NORMAL.
#pragma once

#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/videotex/videotex.h"

class CTermVideotex : public videotex::CVideotex {
public:
    static constexpr int kReadWaitMs = 100;

    CTermVideotex(videotex::CVideotexView& view, term::SRAnsiTerminal& port) : CVideotex(view), port_(port) {}

    int ReadByte() override;
    void WriteByte(std::uint8_t byte) override;
    void EndMode(int code) override;

private:
    term::SRAnsiTerminal& port_;
};
