// zmodem_frames_fuzz.cpp: libFuzzer target for the ZMODEM readers, fed the peer's bytes over a memory
// line that reports a link error once the input is used up. The first byte picks the reader: the
// header search, a data subpacket after a header, the ZFILE information, or a whole receive into a
// scratch folder (whose names must stay inside it). Waits run on a test clock that each yield moves
// on, so a transfer's one-second pauses cost nothing.
#include "controls/term/zmodem/tests/buffer_zmodem.h"
#include "controls/term/zmodem/transfer_codes.h"
#include "controls/term/zmodem/zfile_info.h"
#include "platform/core/clock.h"
#include "platform/files/folder_walk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FuzzZmodem : public term::test::BufferZmodem {
public:
    FuzzZmodem(std::string input, platform::TestClock& clock, term::LETransferMonitor* monitor)
        : BufferZmodem(std::move(input), monitor), clock_(clock) {}
    int Yield() override {
        clock_.Advance(250);
        return 0;
    }

private:
    platform::TestClock& clock_;
};

const std::filesystem::path& Scratch() {
    static const std::filesystem::path root = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zmodem-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::create_directory(std::filesystem::path(tmpl) / "down");
        return std::filesystem::path(tmpl);
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static platform::TestClock clock;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    term::LETransferMonitor monitor;
    FuzzZmodem z(input, clock, &monitor);
    z.SetEscapeControl(data[0] & 0x10);
    switch (data[0] % 4) {
    case 0:
        while (z.ReadFrameHeader(1) != term::kXferLinkError && z.Status() == 0) {
        }
        break;
    case 1:
        if (z.ReadFrameHeader(1) >= 0) {
            while (z.ReadBinaryPacket() >= 0) {
                if (z.ReceivedLength() > term::LETransferBase::kDataSize) {
                    std::abort();
                }
            }
        }
        break;
    case 2:
        term::ParseZFileInfo(data + 1, static_cast<int>(size - 1));
        term::ReceivedFileName(input);
        break;
    default: {
        const std::filesystem::path down = Scratch() / "down";
        monitor.SetFolder(down.string());
        z.ReceiveFile("");
        const auto entries = platform::ListFolder(Scratch());
        if (!entries || entries->size() != 1) {
            std::abort(); // something was written beside the download folder
        }
        platform::DeleteFolderContents(down, platform::Subfolders::Delete);
        break;
    }
    }
    return 0;
}
