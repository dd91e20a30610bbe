// silent_sink.h: for tests. While it lives it is the current sound sink: nothing is heard, and
// everything that would have been played is recorded in order, so a test can check it. It
// restores the sink it replaced when it goes.
#pragma once

#include "platform/sound/sound_sink.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

// One thing sent to the sink, as a line:
//   "wave <source> async" or "wave <source> wait"   (source: a file path, or "memory")
//   "open waveaudio <alias> <path>", "open sequencer <alias> <path>"
//   "play <alias>", "play <alias> from <ms>", "stop <alias>", "close <alias>"
struct PlayedSound {
    std::string line;
    std::shared_ptr<const WaveSound> wave; // for "wave" and a wave-audio "open"
};

class SilentSoundSink : public SoundSink {
public:
    SilentSoundSink();
    ~SilentSoundSink() override;
    SilentSoundSink(const SilentSoundSink&) = delete;
    SilentSoundSink& operator=(const SilentSoundSink&) = delete;

    const std::vector<PlayedSound>& Played() const { return played_; }
    // The lines of Played().
    std::vector<std::string> Lines() const;
    void Clear() { played_.clear(); }

    bool PlayWave(std::shared_ptr<const WaveSound> wave, const std::string& source, bool wait) override;
    void OpenDevice(const std::string& alias, MciDeviceType type, const std::string& path,
                    std::shared_ptr<const WaveSound> wave) override;
    void PlayDevice(const std::string& alias, std::optional<DWORD> fromMs) override;
    void StopDevice(const std::string& alias) override;
    void CloseDevice(const std::string& alias) override;
    // A device plays from its play until a stop, a close or EndPlay.
    bool IsDevicePlaying(const std::string& alias) const override;
    void EndPlay(const std::string& alias) { playing_.erase(alias); }

private:
    SoundSink* previous_;
    std::vector<PlayedSound> played_;
    std::set<std::string> playing_;
};

} // namespace platform
