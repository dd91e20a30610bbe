// sound_sink.cpp: the current sink and the process default: SDL when it has an output, else mute.
#include "platform/sound/sound_sink.h"

#include "platform/sound/sdl_sink.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// No output: everything is dropped, as on a machine without a sound card.
class MuteSoundSink : public SoundSink {
public:
    bool PlayWave(std::shared_ptr<const WaveSound>, const std::string&, bool) override { return false; }
    void OpenDevice(const std::string&, MciDeviceType, const std::string&,
                    std::shared_ptr<const WaveSound>) override {}
    void PlayDevice(const std::string&, std::optional<DWORD>) override {}
    void StopDevice(const std::string&) override {}
    void CloseDevice(const std::string&) override {}
};

SoundSink* g_installed = nullptr;

SoundSink& DefaultSink() {
    static const std::unique_ptr<SoundSink> sink = []() -> std::unique_ptr<SoundSink> {
        const char* choice = std::getenv("LUMOWIN_SOUND");
        if (!choice || std::strcmp(choice, "silent") != 0) {
            if (auto sdl = SdlSoundSink::Create()) {
                return sdl;
            }
        }
        return std::make_unique<MuteSoundSink>();
    }();
    return *sink;
}

} // namespace

SoundSink& CurrentSoundSink() {
    return g_installed ? *g_installed : DefaultSink();
}

SoundSink* SetSoundSink(SoundSink* sink) {
    SoundSink* previous = g_installed;
    g_installed = sink;
    return previous;
}

} // namespace platform
