// wave_in.h: a wave input (the microphone). The caller adds buffers; once started, the input fills
// them one after another in the order added and gives a full notice for each from its own thread.
// Reset drops the buffers not yet full (no notice); close stops and resets. The default input is the
// machine's capture device through SDL2 (SDL's disk driver reads a file in its place); tests install
// their own opener. An input for a microphone records from the machine's microphone rather than from
// the monitor of an output that sound servers list beside it; the mixer's levels are never changed,
// only recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Unsigned 8-bit PCM (128 is silence).
struct WaveInFormat {
    int channels = 1;
    int samplesPerSec = 8000;
    // Record from a microphone (see MicrophoneDevice); else from the default capture device.
    bool microphone = false;
};

// The capture device a microphone records from, among the capture devices `names` as the sound
// server lists them with `defaultName` its default: the default unless it is the monitor of an
// output (PulseAudio and PipeWire call those "Monitor of ..."), else the first real input; empty
// for the default.
std::string MicrophoneDevice(const std::string& defaultName, const std::vector<std::string>& names);

class WaveIn {
public:
    // Called from the input's thread with the buffer and the bytes recorded into it; it must only
    // signal (post a message).
    using FullNotice = std::function<void(std::uint8_t* data, std::size_t recorded)>;

    virtual ~WaveIn() = default;
    // The bytes stay the caller's and must live until their notice, a reset or close.
    virtual void AddBuffer(std::uint8_t* data, std::size_t size) = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void Reset() = 0;
};

struct WaveInResult {
    std::unique_ptr<WaveIn> input; // null when it could not be opened
    std::string error;             // the device's error text then
};

using WaveInOpener = std::function<WaveInResult(const WaveInFormat& format, WaveIn::FullNotice full)>;

WaveInResult OpenWaveIn(const WaveInFormat& format, WaveIn::FullNotice full);
// Installs opener (empty restores the default) and returns the one it replaces.
WaveInOpener SetWaveInOpener(WaveInOpener opener);
WaveInResult OpenSdlWaveIn(const WaveInFormat& format, WaveIn::FullNotice full);

// A mixer setting a caller asked for ("microphone volume", "recording source", "wave volume",
// "auxiliary volume") with its value; recorded in place of changing the machine's mixer (the
// recording source is carried out by WaveInFormat::microphone).
struct MixerSetting {
    std::string control;
    std::uint32_t value = 0;
    bool operator==(const MixerSetting&) const = default;
};
void RecordMixerSetting(MixerSetting setting);
std::vector<MixerSetting> RecordedMixerSettings();
void ClearRecordedMixerSettings();

} // namespace platform
