// reriv_reader_fuzz.cpp: the Go game room's screen reader fed any host bytes in any mode and any
// chunking. The first byte picks the mode (low two bits), whether capture is started first and
// whether the host's message box feeds the next chunk while it is open; the second byte seeds the
// chunk sizes. Whatever arrives, the reader neither crashes nor loops, its cells hold only the five
// point values, its points stay on the board and it never reads past its ring.
#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/tests/reader_recorder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class FuzzSink : public reriv::test::ReaderRecorder {
public:
    void PointSet(int x, int y, int value) override {
        Check(x >= 0 && x < 19 && y >= 0 && y < 19 && value >= -2 && value <= 2);
        ++points;
    }
    void ShowText(std::string_view text) override { shownBytes += text.size(); }
    int points = 0;
    std::size_t shownBytes = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int mode = data[0] & 3;
    const bool start = (data[0] & 4) != 0;
    const bool feedWhileBoxOpen = (data[0] & 8) != 0;
    unsigned seed = data[1];
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    std::size_t left = size - 2;

    FuzzSink sink;
    reriv::CGameReader reader(sink, mode);
    sink.outputReady = (data[0] & 16) == 0;
    auto nextChunk = [&]() {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = std::min<std::size_t>(left, 1 + (seed >> 16) % 97);
        const char* chunk = bytes;
        // Taken before feeding: the message box may feed the next chunk meanwhile.
        bytes += length;
        left -= length;
        reader.FeedStream(chunk, length);
    };
    if (feedWhileBoxOpen) {
        sink.duringMessage = [&]() {
            if (left > 0) {
                nextChunk();
            }
        };
    }
    if (start) {
        reader.FeedStream("%82", 3);
    }
    while (left > 0) {
        nextChunk();
    }
    for (const int v : reader.Cells()) {
        Check(v >= -2 && v <= 2);
    }
    Check(reader.Waiting() <= reriv::CIntakeRing::kMaxSize);
    Check(!reriv::CGameReader::MessageOpen());
    return 0;
}
