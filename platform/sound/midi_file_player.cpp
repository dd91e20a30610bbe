// midi_file_player.cpp: FluidSynth's file player on a renderer of our own (in the synthesizer's
// module).
#include "platform/sound/midi_file_player.h"

#include "platform/sound/midi_device.h"
#include "platform/sound/synth_renderer.h"

#include <fluidsynth.h>
#include <fstream>

namespace platform {
namespace {

// The division of a Standard MIDI File's header, or nothing when it has none.
std::optional<int> ReadDivision(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[14];
    // A file shorter than 14 bytes fails the read and is refused like one without the "MThd" mark.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[0] != 'M' || header[1] != 'T' ||
        header[2] != 'h' || header[3] != 'd') {
        return std::nullopt;
    }
    // The last two bytes, high byte first: 0x01 0xE0 gives 480 ticks per quarter note.
    const int division = header[12] << 8 | header[13];
    // A set top bit means timing by frames instead of ticks per quarter note; such a value, like
    // zero, is replaced by 96.
    return division > 0 && division < 0x8000 ? division : 96;
}

class FluidFilePlayer final : public MidiFilePlayer {
public:
    static std::unique_ptr<FluidFilePlayer> Open(const std::string& path);
    ~FluidFilePlayer() override;

    void Play(std::optional<DWORD> fromMs) override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    int TicksOf(DWORD ms) const;

    std::unique_ptr<SynthRenderer> renderer_;
    fluid_player_t* player_ = nullptr;
    int division_ = 96;
    // In ticks, not milliseconds; 0 makes the first play begin at the start.
    int stoppedAt_ = 0;
    bool playing_ = false;
};

std::unique_ptr<FluidFilePlayer> FluidFilePlayer::Open(const std::string& path) {
    // Done first, so a file that is not MIDI is refused before a synthesizer is created.
    const auto division = ReadDivision(path);
    if (!division) {
        return nullptr;
    }
    // On a later failure the destructor frees whatever has been made so far.
    auto player = std::make_unique<FluidFilePlayer>();
    player->division_ = *division;
    player->renderer_ = SynthRenderer::Create(SoundFontPath());
    if (!player->renderer_) {
        return nullptr;
    }
    player->player_ = new_fluid_player(player->renderer_->synth());
    if (player->player_ == nullptr || fluid_player_add(player->player_, path.c_str()) != FLUID_OK) {
        return nullptr;
    }
    return player;
}

FluidFilePlayer::~FluidFilePlayer() {
    // Null when Open failed before making the player; renderer_ may then be null too.
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        // The rendering that drives the player stops first; the synthesizer outlives the player.
        renderer_->Halt();
        delete_fluid_player(player_);
    }
}

int FluidFilePlayer::TicksOf(DWORD ms) const {
    const long long tempo = fluid_player_get_midi_tempo(player_); // microseconds per quarter note
    // At 500000 microseconds per quarter note and division 96, 2000 ms is tick 384. The long long
    // factor keeps the product from overflowing before the division.
    return tempo > 0 ? static_cast<int>(ms * 1000LL * division_ / tempo) : 0;
}

void FluidFilePlayer::Play(std::optional<DWORD> fromMs) {
    const int from = fromMs ? TicksOf(*fromMs) : stoppedAt_;
    fluid_player_play(player_);
    fluid_player_seek(player_, from);
    playing_ = true;
}

bool FluidFilePlayer::IsPlaying() const {
    // playing_ stays true when the song runs out, so the player's own status has to tell the end.
    return playing_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

void FluidFilePlayer::Stop() {
    if (!playing_) {
        return;
    }
    // Kept for a later Play without a start time, which resumes here.
    stoppedAt_ = fluid_player_get_current_tick(player_);
    fluid_player_stop(player_);
    renderer_->NotesOff();
    playing_ = false;
}

} // namespace
} // namespace platform

extern "C" platform::MidiFilePlayer* lumo_synth_open_file(const char* path) {
    // Ownership passes to the caller, who must delete the player; null when opening failed.
    return platform::FluidFilePlayer::Open(path).release();
}
