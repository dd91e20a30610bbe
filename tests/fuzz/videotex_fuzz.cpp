// videotex_fuzz.cpp: libFuzzer target for the videotex decoder with its renderer. The input is the
// line: its bytes arrive with a pause now and then (the decoder's loop returns and starts again), the
// line ends after the last one, and WAIT passes on a test clock. A few keys are typed afterwards in
// case a field was opened. The picture must keep its size, and the object must end stopped.
#include "controls/term/videotex/videotex.h"
#include "platform/core/clock.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

class FuzzView : public videotex::CVideotexView {
public:
    explicit FuzzView(platform::TestClock& clock) : clock_(clock) {}
    void CreateCaret(QSize) override {}
    void ShowCaretAt(QPoint) override {}
    void HideCaret() override {}
    void DestroyCaret() override {}
    void InvalidateDrawing(const QRect& rect) override {
        if (!QRect(0, 0, 320, 240).contains(rect)) {
            std::abort();
        }
    }
    void Wait(DWORD ms) override { clock_.Advance(ms); }

private:
    platform::TestClock& clock_;
};

class FuzzVideotex : public videotex::CVideotex {
public:
    FuzzVideotex(videotex::CVideotexView& view, const std::uint8_t* data, std::size_t size)
        : CVideotex(view), data_(data), size_(size) {}

    int ReadByte() override {
        if (pos_ >= size_) {
            return -1;
        }
        if (++reads_ % 61 == 0) {
            return kNoData;
        }
        return data_[pos_++];
    }
    void WriteByte(std::uint8_t) override {}
    void EndMode(int code) override {
        if (code == 0 || code == 2 || code == 3) {
            Stop();
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t reads_ = 0;
};

} // namespace

// The font libraries keep caches for the life of the process, which the leak check would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::TestClock clock;
    FuzzView view(clock);
    FuzzVideotex vtx(view, data, size);
    vtx.CreateSurface(320, 240);
    while (!vtx.IsStopped()) {
        vtx.DecodeAvailable();
    }
    for (const int key : {0x61, 0xB0, 0xA1, 0x08, 0x0D}) {
        vtx.TypeChar(static_cast<std::uint8_t>(key));
    }
    if (vtx.Picture()->size() != QSize(320, 240)) {
        std::abort();
    }
    return 0;
}
