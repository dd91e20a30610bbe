// midi_file_player.h: a sequencer device of the multimedia commands (mci.h) on the machine's
// output: a MIDI file played by FluidSynth's file player on its own synthesizer (synth_renderer.h),
// timed by the samples rendered. "from" positions are turned into ticks at the file's division and
// the tempo in force. Private to platform/sound.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <optional>
#include <string>

typedef struct _fluid_player_t fluid_player_t;

namespace platform {

class SynthRenderer;

class MidiFilePlayer {
public:
    // Null when there is no synthesizer or the file is not a MIDI file.
    static std::unique_ptr<MidiFilePlayer> Open(const std::string& path);
    ~MidiFilePlayer();
    MidiFilePlayer(const MidiFilePlayer&) = delete;
    MidiFilePlayer& operator=(const MidiFilePlayer&) = delete;

    // From fromMs, or without it from where it stopped (or ended).
    void Play(std::optional<DWORD> fromMs);
    void Stop();
    // Played and not yet at the file's end.
    bool IsPlaying() const;

private:
    MidiFilePlayer() = default;
    int TicksOf(DWORD ms) const;

    std::unique_ptr<SynthRenderer> renderer_;
    fluid_player_t* player_ = nullptr;
    int division_ = 96;
    int stoppedAt_ = 0;
    bool playing_ = false;
};

} // namespace platform
