// speech_engine.h: the engine that turns a line of text into speech for CTts (tts.h). The process
// default is espeak-ng with its Korean voice; a test installs its own engine (a recording one:
// speech_recorder.h) so that controls that read aloud are tested without an engine.
#pragma once

#include "platform/sound/wave_data.h"

#include <optional>
#include <string_view>

namespace platform {

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // False when the engine cannot speak on this machine.
    virtual bool Load() = 0;
    // The spoken text (CP949) as 16-bit mono PCM; nothing when it cannot be spoken.
    virtual std::optional<WaveSound> Speak(std::string_view text) = 0;
};

// The installed engine, else espeak-ng.
SpeechEngine& CurrentSpeechEngine();

// Installs engine (null restores espeak-ng) and returns the one it replaces. The caller keeps the
// engine alive while it is installed.
SpeechEngine* SetSpeechEngine(SpeechEngine* engine);

} // namespace platform
