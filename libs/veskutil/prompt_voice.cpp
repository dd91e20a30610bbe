// prompt_voice.cpp: the prompt-sound switch and the wave file of each event.
#include "veskutil/prompt_voice.h"

#include "platform/registry/registry_values.h"
#include "veskutil/sound.h"

#include <string>

namespace {

// Plays the wave file that the user's registry settings name for an event, provided the common
// switch there is on; both are looked up on each call.
constexpr char kPromptVoiceKey[] = "Software\\Orvane\\LumoWin\\Prompt Voice";
constexpr std::size_t kMaxWavePath = 259;

} // namespace

void PlayPromptVoice(const char* valueName, int flags) {
    if (valueName == nullptr) {
        return;
    }
    const std::string use = platform::ReadRegistryString(HKEY_CURRENT_USER, kPromptVoiceKey, "Use");
    // The empty test must come first, since front() on an empty string is undefined.
    if (use.empty() || use.front() == '0') {
        return;
    }
    const std::string path = platform::ReadRegistryString(HKEY_CURRENT_USER, kPromptVoiceKey, valueName);
    if (!path.empty() && path.size() <= kMaxWavePath) {
        PlayWaveFile(path.c_str(), flags != 0 ? TRUE : FALSE);
    }
}
