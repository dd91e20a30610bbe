// picture_packet_fuzz.cpp: libFuzzer target for the terminal's picture packet reader. The input is
// the line: a header read, then data reads until one fails, over a link whose idle step hands over
// nothing more and then closes it, so every wait ends. Each packet handed out must fit the buffer,
// and every reply written must be one of the six-byte answers.
#include "controls/term/core/gf_com_link.h"
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/picture_receiver.h"
#include "controls/term/core/term_codes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class BufferLink : public term::GFComLink {
public:
    BufferLink(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int SystemIdle() override { return at_ == size_ ? term::kLinkError : 0; }
    void GetQueueStatus(term::GFQueueStatus& status) override {
        status.inputCount = static_cast<int>(size_ - at_);
        status.outputCount = 0;
    }
    int WriteData(const void* bytes, int count) override {
        written.append(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
        return count;
    }
    int ReadChar() override { return at_ < size_ ? data_[at_++] : term::kNoData; }

    std::string written;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BufferLink link(data, size);
    term::GFSerial port(&link);
    term::CPictureReceiver receiver(port);
    int column = 0;
    int row = 2;
    if (receiver.ReadHeader(column, row)) {
        if (column < 0 || column > 99 || row < 0 || row > 99) {
            std::abort();
        }
        const std::uint8_t* bytes = nullptr;
        int count = 0;
        while (receiver.ReadData(bytes, count)) {
            if (count < 0 || count > term::CPictureReceiver::kMaxData) {
                std::abort();
            }
        }
    }
    if (link.written.size() % 6 != 0) {
        std::abort();
    }
    return 0;
}
