// sound.cpp: prompts through the platform's wave playback, the background sound through its
// multimedia command strings.
#include "veskutil/sound.h"

#include "platform/sound/mci.h"
#include "platform/sound/wave_data.h"
#include "platform/sound/wave_play.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The memory image of the last wave file read for a synchronous prompt.
std::vector<char> g_waveImage;

void FreeWaveImage() {
    std::vector<char>().swap(g_waveImage);
}

// Command errors are not shown to anyone: the sound just does not play.
void SendSoundCommand(const std::string& command) {
    platform::mciSendString(command);
}

} // namespace

void PlayWaveFile(const char* path, BOOL async) {
    if (!path) {
        return;
    }
    const auto file = platform::FindSoundFile(path);
    if (!file) {
        return;
    }
    if (async) {
        platform::PlayWaveFromFile(file->string(), false);
        return;
    }
    FreeWaveImage();
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    std::ifstream in(*file, std::ios::binary);
    if (ec || !in) {
        return;
    }
    try {
        g_waveImage.resize(size);
    } catch (const std::bad_alloc&) {
        return;
    }
    in.read(g_waveImage.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return; // the image stays until the next call
    }
    platform::PlayWaveFromMemory(g_waveImage.data(), g_waveImage.size(), true);
    FreeWaveImage();
}

void PlaySndLoop(const char* path, BOOL wave) {
    if (!path || !*path) {
        return;
    }
    SendSoundCommand("stop SOUNDLOOP");
    SendSoundCommand("close SOUNDLOOP");
    // The path is quoted so that blanks in it stay part of it.
    SendSoundCommand(std::string("open \"") + path + "\" type " + (wave ? "waveaudio" : "sequencer") +
                     " alias SOUNDLOOP");
    SendSoundCommand("play SOUNDLOOP from 0");
}

void StopSndLoop() {
    SendSoundCommand("stop SOUNDLOOP");
    SendSoundCommand("close SOUNDLOOP");
}

void ResumeSndLoop() {
    SendSoundCommand("play SOUNDLOOP");
}
