// synth_renderer.h: a FluidSynth synthesizer with the General MIDI sound font, rendered on its own
// thread into a streamed wave output (44.1 kHz stereo, buffers of 512 frames, four queued at most,
// never more than four buffers ahead of real time), so its sound goes wherever every other sound
// goes. Events take effect in the next buffer rendered. Private to platform/sound.
#pragma once

#include "platform/sound/wave_out.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace platform {

class SynthRenderer {
public:
    // Null when the sound font cannot be loaded or no wave output opened.
    static std::unique_ptr<SynthRenderer> Create(const std::string& soundFont);
    ~SynthRenderer();
    SynthRenderer(const SynthRenderer&) = delete;
    SynthRenderer& operator=(const SynthRenderer&) = delete;

    // Thread-safe: FluidSynth locks its own calls.
    fluid_synth_t* synth() const { return synth_; }
    // 0.0 silent to 1.0 full.
    void SetLevel(double level);
    // All notes off on every channel, sustain released.
    void NotesOff();
    // Stops rendering for good (the wave output stays open until the renderer goes).
    void Halt();

private:
    SynthRenderer() = default;
    void Run();
    void Done();

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<WaveOut> output_;
    std::vector<std::vector<std::int16_t>> buffers_;
    std::mutex lock_;
    std::condition_variable changed_;
    int inFlight_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace platform
