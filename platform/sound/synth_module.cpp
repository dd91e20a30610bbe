// synth_module.cpp: the synthesizer's entry points, which load its module (and FluidSynth with it)
// only when a MIDI device or file is first opened.
#include "platform/files/platform_module.h"
#include "platform/sound/midi_device.h"
#include "platform/sound/midi_file_player.h"

namespace platform {

std::unique_ptr<MidiDevice> OpenSynthMidiDevice() {
    using Open = MidiDevice* (*)();
    const auto open = reinterpret_cast<Open>(PlatformModuleEntry("synth", "lumo_synth_open_device"));
    return std::unique_ptr<MidiDevice>(open ? open() : nullptr);
}

std::unique_ptr<MidiFilePlayer> MidiFilePlayer::Open(const std::string& path) {
    using Open = MidiFilePlayer* (*)(const char*);
    const auto open = reinterpret_cast<Open>(PlatformModuleEntry("synth", "lumo_synth_open_file"));
    return std::unique_ptr<MidiFilePlayer>(open ? open(path.c_str()) : nullptr);
}

} // namespace platform
