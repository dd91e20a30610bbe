// wave_out.h: a streamed wave output. The caller queues buffers of PCM one after another; the output
// plays them in order and gives a done notice for each, from its own thread, once the buffer has
// left it. Pause and restart hold and resume the sound; reset drops what is queued (the dropped
// buffers come back done at once); close answers "still playing" while buffers are queued.
// The default output is the machine's (SDL2), or a mute one that consumes in real time when there
// is none or LUMOWIN_SOUND=silent; tests install their own opener (RecordingWaveOut).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// 16-bit little-endian PCM.
struct WaveOutFormat {
    int channels = 2;
    int samplesPerSec = 44100;
    int BytesPerSecond() const { return samplesPerSec * channels * 2; }
};

class WaveOut {
public:
    // Called from the output's thread (or, on reset and for a recording output, from the caller's)
    // once per buffer that has left the output; it must only signal.
    using DoneNotice = std::function<void()>;

    virtual ~WaveOut() = default;
    // Queues `size` bytes at `data`; the bytes stay the caller's and must live until their notice.
    virtual void Write(const uint8_t* data, std::size_t size) = 0;
    virtual void Pause() = 0;
    virtual void Restart() = 0;
    // Stops the sound; every queued buffer comes back done at once.
    virtual void Reset() = 0;
    // False ("still playing") while buffers are queued; then nothing is closed.
    virtual bool Close() = 0;
};

// Opens an output for `format`; null when it cannot be opened.
using WaveOutOpener =
    std::function<std::unique_ptr<WaveOut>(const WaveOutFormat& format, WaveOut::DoneNotice done)>;

std::unique_ptr<WaveOut> OpenWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done);

// Installs opener (empty restores the default) and returns the one it replaces. Any thread may open
// while it is installed; the caller keeps what it captures alive.
WaveOutOpener SetWaveOutOpener(WaveOutOpener opener);

// The outputs without SDL, also used by the default when SDL has no output.
std::unique_ptr<WaveOut> OpenMuteWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done);
// Null when SDL has no audio output.
std::unique_ptr<WaveOut> OpenSdlWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done);

} // namespace platform
