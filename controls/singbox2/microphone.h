// microphone.h: the karaoke dialog's microphone. One 2,400-byte buffer (0.3 s of 8 kHz unsigned
// 8-bit mono) is queued at the start of each sung syllable; when it is full the input posts
// MM_WIM_DATA to the dialog, whose handler analyses it into the score. Opening records from the
// machine's microphone (not an output's monitor) and asks for the microphone, wave and auxiliary
// volumes at 0xCCCC; the platform records those levels and leaves the machine's mixer alone.
#pragma once

#include "controls/singbox2/sing_score.h"
#include "platform/core/messages.h"
#include "platform/sound/wave_in.h"

#include <array>
#include <memory>

namespace singbox2 {

// The standard wave-in data message: lParam is the buffer.
constexpr UINT MM_WIM_DATA = 0x3C0;

class CMicrophone {
public:
    CMicrophone() = default;
    ~CMicrophone() { Close(); }
    CMicrophone(const CMicrophone&) = delete;
    CMicrophone& operator=(const CMicrophone&) = delete;

    // FALSE after the device's error text (caption "Error") when there is no input.
    BOOL Open(HWND dialog);
    // Queues the buffer unless it is still being filled; starts recording the first time.
    void Sample();
    // The dialog's MM_WIM_DATA: a buffer of this microphone is analysed and counted.
    void BufferFull(LPARAM buffer);
    void Close();

    SingScore& score() { return score_; }
    bool IsOpen() const { return input_ != nullptr; }

private:
    std::unique_ptr<platform::WaveIn> input_;
    std::array<std::uint8_t, kSampleBytes> buffer_{};
    bool queued_ = false;
    bool started_ = false;
    SingScore score_;
};

} // namespace singbox2
