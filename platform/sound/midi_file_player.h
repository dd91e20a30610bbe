// midi_file_player.h: a sequencer device of the multimedia commands (mci.h) on the machine's
// output: a MIDI file played by FluidSynth's file player on its own synthesizer (synth_renderer.h),
// timed by the samples rendered. "from" positions are turned into ticks at the file's division and
// the tempo in force. The player lives in the synthesizer's module (platform_module.h), loaded with
// the first MIDI file. Private to platform/sound.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class MidiFilePlayer {
public:
    // Null when there is no synthesizer or the file is not a MIDI file.
    static std::unique_ptr<MidiFilePlayer> Open(const std::string& path);
    virtual ~MidiFilePlayer() = default;

    // From fromMs, or without it from where it stopped (or ended).
    virtual void Play(std::optional<DWORD> fromMs) = 0;
    virtual void Stop() = 0;
    // Played and not yet at the file's end.
    virtual bool IsPlaying() const = 0;
};

} // namespace platform
