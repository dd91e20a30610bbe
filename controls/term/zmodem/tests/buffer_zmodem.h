// buffer_zmodem.h: a ZMODEM whose line is memory: it reads a fixed input and collects what it
// writes. The input is what the peer will send, a byte at a time as it is read (so nothing ever
// waits unread, and a flow sees the peer's answers only when it looks for them); once it is used up the line
// reports a link error, so nothing ever waits. The frame tests and the fuzz target drive the readers and
// flows with it.
#pragma once

#include "controls/term/zmodem/le_zmodem.h"

#include <string>

namespace term::test {

class BufferZmodem : public LEZmodem {
public:
    explicit BufferZmodem(std::string input = {}, LETransferMonitor* monitor = nullptr)
        : LEZmodem(monitor), input_(std::move(input)) {
        SetTimeouts(50, 50);
    }

    void Feed(const std::string& bytes) { input_ += bytes; }
    const std::string& Output() const { return output_; }
    void ClearOutput() { output_.clear(); }

    int WriteRaw(const void* buffer, int count) override {
        output_.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
        return count;
    }
    int ReadRaw(void* buffer, int count) override {
        if (at_ >= input_.size()) {
            return -801;
        }
        if (count <= 0) {
            return 0;
        }
        static_cast<char*>(buffer)[0] = input_[at_++];
        return 1;
    }
    int CheckAbort() override { return 0; }
    int Yield() override { return 0; }
    int InputCount() override { return 0; }
    int OutputCount() override { return 0; }
    // The input stands for bytes still to come, so there is never anything to discard.
    void ClearInput() override {}

private:
    std::string input_;
    std::size_t at_ = 0;
    std::string output_;
};

} // namespace term::test
