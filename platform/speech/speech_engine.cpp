// speech_engine.cpp: the installed engine, else espeak-ng from its module; a machine without the
// module has an engine that cannot speak.
#include "platform/speech/speech_engine.h"

#include "platform/files/platform_module.h"

#include <mutex>

namespace platform {
namespace {

std::mutex g_lock;
SpeechEngine* g_installed = nullptr;

class NoSpeech final : public SpeechEngine {
public:
    bool Load() override { return false; }
    std::optional<WaveSound> Speak(std::string_view) override { return std::nullopt; }
};

SpeechEngine& DefaultEngine() {
    static SpeechEngine* const engine = [] {
        using Get = SpeechEngine* (*)();
        const auto get = reinterpret_cast<Get>(PlatformModuleEntry("speech", "lumo_speech_engine"));
        SpeechEngine* loaded = get ? get() : nullptr;
        return loaded ? loaded : new NoSpeech;
    }();
    return *engine;
}

} // namespace

SpeechEngine& CurrentSpeechEngine() {
    {
        std::lock_guard lock(g_lock);
        if (g_installed) {
            return *g_installed;
        }
    }
    return DefaultEngine();
}

SpeechEngine* SetSpeechEngine(SpeechEngine* engine) {
    std::lock_guard lock(g_lock);
    SpeechEngine* previous = g_installed;
    g_installed = engine;
    return previous;
}

} // namespace platform
