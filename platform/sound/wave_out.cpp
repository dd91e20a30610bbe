// wave_out.cpp: the installed opener, else the machine's output, else the mute one.
#include "platform/sound/wave_out.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Picks the output for each open: an installed opener decides alone, otherwise SDL is tried unless
// the environment asks for silence, and the mute output is the last resort. The mutex guards only
// the opener, which is copied and then called unlocked.
std::mutex g_openerLock;
WaveOutOpener g_opener;

} // namespace

std::unique_ptr<WaveOut> OpenWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done) {
    WaveOutOpener opener;
    {
        std::lock_guard lock(g_openerLock);
        opener = g_opener;
    }
    if (opener)
        return opener(format, std::move(done));
    const char* choice = std::getenv("LUMOWIN_SOUND");
    if (!choice || std::strcmp(choice, "silent") != 0) {
        // The notice is copied here, not moved, because the mute output still needs it when SDL
        // gives null.
        if (auto sdl = OpenSdlWaveOut(format, done))
            return sdl;
    }
    return OpenMuteWaveOut(format, std::move(done));
}

WaveOutOpener SetWaveOutOpener(WaveOutOpener opener) {
    std::lock_guard lock(g_openerLock);
    std::swap(g_opener, opener);
    return opener;
}

} // namespace platform
