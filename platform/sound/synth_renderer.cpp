// synth_renderer.cpp: the FluidSynth instance and its rendering thread.
#include "platform/sound/synth_renderer.h"

#include <chrono>
#include <fluidsynth.h>

namespace platform {
namespace {

// Renders a synthesizer into a wave output from a thread of its own, in buffers used in turn. The
// thread raises the count of buffers in flight before it writes one, and the output's done notice
// lowers it and wakes the thread. That count and the stop flag are shared between threads and
// change only under the lock. A buffer is rendered when fewer than four are in flight and the
// sound is not too far ahead of the clock.
constexpr int kRate = 44100;
constexpr int kFrames = 512;
constexpr int kBuffers = 4;
constexpr double kFullGain = 0.6;

// The static local makes this run once per process, however many renderers are created.
void QuietLogs() {
    static const bool done = [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        return true;
    }();
    (void)done;
}

} // namespace

std::unique_ptr<SynthRenderer> SynthRenderer::Create(const std::string& soundFont) {
    QuietLogs();
    std::unique_ptr<SynthRenderer> renderer(new SynthRenderer);
    renderer->settings_ = new_fluid_settings();
    // An early return here or below destroys a half-built renderer, which is why the destructor
    // tests each part before releasing it.
    if (renderer->settings_ == nullptr) {
        return nullptr;
    }
    fluid_settings_setnum(renderer->settings_, "synth.sample-rate", kRate);
    fluid_settings_setnum(renderer->settings_, "synth.gain", kFullGain);
    // A MIDI file player on this synthesizer keeps time by the samples rendered.
    fluid_settings_setstr(renderer->settings_, "player.timing-source", "sample");
    renderer->synth_ = new_fluid_synth(renderer->settings_);
    if (renderer->synth_ == nullptr ||
        fluid_synth_sfload(renderer->synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        return nullptr;
    }
    SynthRenderer* self = renderer.get();
    // The notice keeps a raw pointer, which stays good because the renderer lives on the heap and
    // owns the output.
    renderer->output_ = OpenWaveOut(WaveOutFormat{2, kRate}, [self] { self->Done(); });
    if (!renderer->output_) {
        return nullptr;
    }
    // The buffers must exist before the thread starts, as Run takes its index modulo their number.
    renderer->buffers_.assign(kBuffers, std::vector<std::int16_t>(kFrames * 2));
    renderer->thread_ = std::thread([self] { self->Run(); });
    return renderer;
}

SynthRenderer::~SynthRenderer() {
    // The thread is joined first, so nothing renders or writes while the output and then the
    // synthesizer are taken down. The settings go last because the synthesizer was made from them.
    Halt();
    if (output_) {
        output_->Reset();
        output_->Close();
        output_.reset();
    }
    if (synth_ != nullptr) {
        delete_fluid_synth(synth_);
    }
    if (settings_ != nullptr) {
        delete_fluid_settings(settings_);
    }
}

void SynthRenderer::Halt() {
    if (thread_.joinable()) {
        {
            // Setting the flag under the lock keeps it from falling between Run's test and its
            // wait, where the wake-up would be lost.
            std::lock_guard lock(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void SynthRenderer::SetLevel(double level) {
    fluid_synth_set_gain(synth_, static_cast<float>(kFullGain * level));
}

void SynthRenderer::NotesOff() {
    for (int channel = 0; channel < 16; ++channel) {
        // Controller 64 is the sustain pedal; while it is held, notes would sound on after their
        // note-off.
        fluid_synth_cc(synth_, channel, 64, 0);
    }
    fluid_synth_all_notes_off(synth_, -1);
}

void SynthRenderer::Done() {
    {
        std::lock_guard lock(lock_);
        --inFlight_;
    }
    changed_.notify_all();
}

void SynthRenderer::Run() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::int64_t rendered = 0; // frames
    for (std::size_t next = 0;; next = (next + 1) % buffers_.size()) {
        {
            std::unique_lock lock(lock_);
            for (;;) {
                if (stop_) {
                    return;
                }
                const auto elapsed =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
                // With 2560 frames rendered and 1 ms gone, 44 frames are due, so the lead is 2516
                // and the room 2048 - 2516 = -468. The wait is then 1 + 10 = 11 ms.
                const std::int64_t ahead = rendered - elapsed.count() * kRate / 1'000'000;
                const std::int64_t room = std::int64_t{kBuffers} * kFrames - ahead;
                if (inFlight_ < kBuffers && room > 0) {
                    break;
                }
                // Wait for a buffer to come back, or for real time to catch up.
                const auto wait = room > 0 ? std::chrono::milliseconds(100)
                                           : std::chrono::milliseconds(1 + (-room) * 1000 / kRate);
                changed_.wait_for(lock, wait);
            }
            // Counted before the write, since the done notice may come from another thread as soon
            // as the buffer is handed over.
            ++inFlight_;
        }
        std::vector<std::int16_t>& buffer = buffers_[next];
        // Left goes to the even samples and right to the odd ones, giving interleaved stereo.
        fluid_synth_write_s16(synth_, kFrames, buffer.data(), 0, 2, buffer.data(), 1, 2);
        rendered += kFrames;
        output_->Write(reinterpret_cast<const std::uint8_t*>(buffer.data()),
                       buffer.size() * sizeof(std::int16_t));
    }
}

} // namespace platform
