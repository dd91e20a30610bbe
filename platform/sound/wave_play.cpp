// wave_play.cpp: parse, then hand the sound to the sink.
#include "platform/sound/wave_play.h"

#include "platform/sound/sound_sink.h"
#include "platform/sound/wave_data.h"

#include <memory>

namespace platform {

// Turns a wave file or an in-memory wave image into a shared, read-only WaveSound and passes it to
// the current sound sink. Both entry points parse before they touch the sink, so a failed lookup
// or parse returns FALSE without the sink being called.
BOOL PlayWaveFromFile(const std::string& path, bool wait) {
    const auto file = FindSoundFile(path);
    if (!file) {
        return FALSE;
    }
    auto wave = ReadWaveFile(file->string());
    if (!wave) {
        return FALSE;
    }
    // The parsed sound moves into shared ownership, so the sink can hold it after this function
    // returns when wait is false.
    auto shared = std::make_shared<const WaveSound>(std::move(*wave));
    return CurrentSoundSink().PlayWave(std::move(shared), file->string(), wait) ? TRUE : FALSE;
}

BOOL PlayWaveFromMemory(const void* image, std::size_t size, bool wait) {
    auto wave = ParseWave(image, size);
    if (!wave) {
        return FALSE;
    }
    auto shared = std::make_shared<const WaveSound>(std::move(*wave));
    return CurrentSoundSink().PlayWave(std::move(shared), "memory", wait) ? TRUE : FALSE;
}

} // namespace platform
