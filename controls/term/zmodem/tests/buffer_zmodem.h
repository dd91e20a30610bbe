// buffer_zmodem.h: a ZMODEM whose line is memory: it reads a fixed input and collects what it
// writes. Once the input is used up the line reports a link error, so nothing ever waits. The frame
// tests and the fuzz target drive the readers and flows with it.
#pragma once

#include "controls/term/zmodem/le_zmodem.h"

#include <algorithm>
#include <cstring>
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
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), input_.size() - at_);
        std::memcpy(buffer, input_.data() + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }
    int CheckAbort() override { return 0; }
    int Yield() override { return 0; }
    int InputCount() override { return static_cast<int>(input_.size() - std::min(at_, input_.size())); }
    int OutputCount() override { return 0; }
    void ClearInput() override { at_ = input_.size(); }

private:
    std::string input_;
    std::size_t at_ = 0;
    std::string output_;
};

} // namespace term::test
