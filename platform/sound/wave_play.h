// wave_play.h: the one-off wave sounds of the client (prompts, alerts): from a file, or from a
// wave image already in memory; played on the current sound sink. A new one cuts off the one still
// playing. User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <string>

namespace platform {

// Plays the wave file (found as FindSoundFile finds it); with wait, returns when it has played.
// FALSE when the file is missing or not a wave file of a playable kind, or nothing can play.
BOOL PlayWaveFromFile(const std::string& path, bool wait);

// The same for a RIFF WAVE image in memory; the bytes are not needed after the call.
BOOL PlayWaveFromMemory(const void* image, std::size_t size, bool wait);

} // namespace platform
