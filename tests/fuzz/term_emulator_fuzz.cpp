// term_emulator_fuzz.cpp: libFuzzer target for the terminal's ANSI emulator. The input is the host
// stream, read through a link over the input buffer whose idle step fails once the input is used
// up, so that every timed wait of a private sequence ends. The first byte picks how many bytes each
// delivery holds (as the view sees them between its ReadChar(0) loops). After every read the
// cursor must be on the screen, the region inside it and the history within its limit; typed
// backspaces and keys run against the screen the stream left.
#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/core/sr_screen_buffer.h"
#include "controls/term/core/sr_win_screen_driver.h"
#include "controls/term/core/term_codes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class BufferLink : public term::GFComLink {
public:
    BufferLink(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Makes the next `count` input bytes readable.
    void Deliver(std::size_t count) { end_ = std::min(size_, end_ + count); }
    bool Exhausted() const { return at_ == size_; }

    int SystemIdle() override {
        if (end_ == size_) {
            return term::kLinkError;
        }
        Deliver(1);
        return 1;
    }
    void GetQueueStatus(term::GFQueueStatus& status) override {
        status.inputCount = static_cast<int>(end_ - at_);
        status.outputCount = 0;
    }
    int WriteData(const void*, int count) override { return count; }
    int ReadChar() override { return at_ < end_ ? data_[at_++] : term::kNoData; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

void Check(const term::SRScreenBuffer& buffer) {
    if (buffer.CursorRow() < 0 || buffer.CursorRow() >= 25 || buffer.CursorCol() < 0 ||
        buffer.CursorCol() >= 80 || buffer.ScreenOrigin() < 0 ||
        buffer.ScreenOrigin() > term::SRScreenBuffer::kMaxOrigin || buffer.RegionTop() < 0 ||
        buffer.RegionTop() > buffer.RegionBottom() || buffer.RegionBottom() >= 25 ||
        buffer.ViewLine() != buffer.ScreenOrigin()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    BufferLink link(data + 1, size - 1);
    term::SRScreenBuffer buffer;
    buffer.Create(15, 3, nullptr);
    term::SRWinScreenDriver driver(&buffer);
    term::SRAnsiTerminal terminal(&driver, &link);
    terminal.SetDefaultColors(15, 3);
    while (!link.Exhausted()) {
        link.Deliver(piece);
        int result = 0;
        do {
            result = terminal.ReadChar(0);
            Check(buffer);
        } while (result != term::kNoData && result != term::kLinkError);
        buffer.UpdateWindow();
        if (result == term::kLinkError) {
            break;
        }
    }
    terminal.WriteChar(8);
    terminal.SendKey(term::kKeyUp);
    terminal.SendKey(0x4737);
    return 0;
}
