// song_sequencer_fuzz.cpp: libFuzzer target for the song loader and the sequencer
// (controls/singbox2/midi_sequencer.h). The input is a song file (packed or not); when it loads it
// is played to its end on the test clock, 70 minutes of song time at most, with a key shift and a
// pause on the way, into a MIDI output that discards what it gets. Messages are answered by a hook.
#include "controls/singbox2/midi_sequencer.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/sound/midi_device.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class NullMidiDevice : public platform::MidiDevice {
public:
    void ShortMessage(DWORD) override {}
    void LongMessage(const BYTE*, std::size_t) override {}
    void Reset() override {}
    void SetVolume(DWORD) override {}
};

platform::TestClock* gClock = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gClock = new platform::TestClock;
    platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
    platform::SetMidiDeviceOpener([] { return std::make_unique<NullMidiDevice>(); });
    singbox2::OpenMidi(HWND());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/song-sequencer-fuzz-" + std::to_string(getpid()) + ".mid";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    singbox2::SongLoadResult result;
    if (!singbox2::LoadSong(path.c_str(), &result)) {
        return 0;
    }
    singbox2::PlaySong();
    for (int i = 0; i < 64; ++i) {
        if (i == 2) {
            singbox2::SetKeyShift(size % 11 - 5);
            singbox2::PauseSong();
            singbox2::PlaySong();
        }
        gClock->Advance(65535);
    }
    singbox2::FreeSong();
    return 0;
}
