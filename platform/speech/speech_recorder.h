// speech_recorder.h: for tests. While it lives it is the speech engine: it records every text it
// is asked to speak (CP949) and answers with a short silence, so controls that read aloud are
// tested without an engine. Load can be made to fail.
#pragma once

#include "platform/speech/speech_engine.h"

#include <string>
#include <vector>

namespace platform {

class RecordingSpeechEngine : public SpeechEngine {
public:
    RecordingSpeechEngine() : previous_(SetSpeechEngine(this)) {}
    ~RecordingSpeechEngine() override { SetSpeechEngine(previous_); }
    RecordingSpeechEngine(const RecordingSpeechEngine&) = delete;
    RecordingSpeechEngine& operator=(const RecordingSpeechEngine&) = delete;

    bool Load() override {
        ++loads;
        return !failLoad;
    }
    std::optional<WaveSound> Speak(std::string_view text) override {
        spoken.emplace_back(text);
        WaveSound silence;
        silence.channels = 1;
        silence.samplesPerSec = 22050;
        silence.bitsPerSample = 16;
        silence.samples.assign(2 * 220, 0);
        return silence;
    }

    bool failLoad = false;
    int loads = 0;
    std::vector<std::string> spoken;

private:
    SpeechEngine* previous_;
};

} // namespace platform
