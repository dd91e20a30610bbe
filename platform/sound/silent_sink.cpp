// silent_sink.cpp: the recording sink for tests.
#include "platform/sound/silent_sink.h"

namespace platform {

// Records what would have been played instead of making sound. The constructor installs the object
// as the current sink and keeps the one it replaced, and the destructor puts that one back, so
// nested recorders must go in the reverse order of their making. Calls append a line to the
// record, while the set of playing aliases changes beside it and answers whether a device still
// plays.
SilentSoundSink::SilentSoundSink() : previous_(SetSoundSink(this)) {}

SilentSoundSink::~SilentSoundSink() {
    SetSoundSink(previous_);
}

std::vector<std::string> SilentSoundSink::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(played_.size());
    for (const auto& played : played_) {
        lines.push_back(played.line);
    }
    return lines;
}

bool SilentSoundSink::PlayWave(std::shared_ptr<const WaveSound> wave, const std::string& source, bool wait) {
    played_.push_back({"wave " + source + (wait ? " wait" : " async"), std::move(wave)});
    return true;
}

void SilentSoundSink::OpenDevice(const std::string& alias, MciDeviceType type, const std::string& path,
                                 std::shared_ptr<const WaveSound> wave) {
    const char* kind = type == MciDeviceType::WaveAudio ? "waveaudio" : "sequencer";
    played_.push_back({std::string("open ") + kind + " " + alias + " " + path, std::move(wave)});
}

void SilentSoundSink::PlayDevice(const std::string& alias, std::optional<DWORD> fromMs) {
    std::string line = "play " + alias;
    // A start of 0 is still a given start: it records "play a from 0", while no start records
    // "play a".
    if (fromMs) {
        line += " from " + std::to_string(*fromMs);
    }
    played_.push_back({std::move(line), nullptr});
    playing_.insert(alias);
}

bool SilentSoundSink::IsDevicePlaying(const std::string& alias) const {
    return playing_.count(alias) != 0;
}

void SilentSoundSink::StopDevice(const std::string& alias) {
    played_.push_back({"stop " + alias, nullptr});
    playing_.erase(alias);
}

void SilentSoundSink::CloseDevice(const std::string& alias) {
    played_.push_back({"close " + alias, nullptr});
    playing_.erase(alias);
}

} // namespace platform
