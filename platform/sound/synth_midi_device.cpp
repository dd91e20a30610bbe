// synth_midi_device.cpp: the MIDI output device on the synthesizer: short messages become
// FluidSynth's channel calls, system-exclusive messages go in without their framing bytes, and the
// volume word sets the synthesizer's gain by the mean of its two channels.
#include "platform/sound/midi_device.h"
#include "platform/sound/synth_renderer.h"

#include <fluidsynth.h>

namespace platform {
namespace {

// Takes packed MIDI messages apart and passes them to a FluidSynth synthesizer, which the device
// owns through its renderer. The calls only change the synthesizer's state; the renderer's own
// thread turns that state into sound. The entry point at the end builds the renderer first and
// makes a device only if that worked, so the methods use the renderer without a null check.
class SynthMidiDevice : public MidiDevice {
public:
    explicit SynthMidiDevice(std::unique_ptr<SynthRenderer> renderer) : renderer_(std::move(renderer)) {}

    void ShortMessage(DWORD message) override {
        fluid_synth_t* synth = renderer_->synth();
        // The status is the lowest byte, then the two data bytes: 0x00403C90 gives status 0x90,
        // channel 0, data1 0x3C and data2 0x40.
        const int status = message & 0xFF;
        const int channel = status & 0x0F;
        const int data1 = message >> 8 & 0x7F;
        const int data2 = message >> 16 & 0x7F;
        switch (status & 0xF0) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, data1);
            break;
        case 0x90:
            // MIDI counts a note-on with velocity 0 as a note-off.
            if (data2 == 0) {
                fluid_synth_noteoff(synth, channel, data1);
            } else {
                fluid_synth_noteon(synth, channel, data1, data2);
            }
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, data1, data2);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, data1, data2);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, data1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, data1);
            break;
        case 0xE0:
            // The low seven bits come first: data bytes 0x00 and 0x40 give 8192, the centre of the
            // bend range.
            fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
            break;
        default:
            if (status == 0xFF) {
                fluid_synth_system_reset(synth);
            }
            break;
        }
    }

    void LongMessage(const BYTE* data, std::size_t size) override {
        // Each framing byte is dropped only if present, so F0 7E 7F 09 01 F7 goes in as 7E 7F 09
        // 01. A message of framing bytes alone ends at size 0 and is not sent.
        if (size > 0 && data[0] == 0xF0) {
            ++data;
            --size;
        }
        if (size > 0 && data[size - 1] == 0xF7) {
            --size;
        }
        if (size > 0) {
            fluid_synth_sysex(renderer_->synth(), reinterpret_cast<const char*>(data), static_cast<int>(size),
                              nullptr, nullptr, nullptr, 0);
        }
    }

    void Reset() override { renderer_->NotesOff(); }

    void SetVolume(DWORD volume) override {
        const double left = volume & 0xFFFF;
        const double right = volume >> 16;
        // 0xCCCCCCCC has 52428 in both halves, which gives a level of 0.8.
        renderer_->SetLevel((left + right) / 2 / 0xFFFF);
    }

private:
    std::unique_ptr<SynthRenderer> renderer_;
};

} // namespace
} // namespace platform

extern "C" platform::MidiDevice* lumo_synth_open_device() {
    auto renderer = platform::SynthRenderer::Create(platform::SoundFontPath());
    return renderer ? new platform::SynthMidiDevice(std::move(renderer)) : nullptr;
}
