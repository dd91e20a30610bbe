// wave_in.cpp: the installed opener, else the machine's capture device; the recorded mixer settings.
#include "platform/sound/wave_in.h"

#include <mutex>

namespace platform {

namespace {

// Opens wave inputs through a replaceable opener, with SDL as the default, and keeps a list of the
// mixer settings asked for. One mutex guards both the opener and the list, while MicrophoneDevice
// works on its arguments alone.
std::mutex g_lock;
WaveInOpener g_opener;
std::vector<MixerSetting> g_mixer;

} // namespace

std::string MicrophoneDevice(const std::string& defaultName, const std::vector<std::string>& names) {
    // Only a name that begins with the words counts as a monitor.
    const auto isMonitor = [](const std::string& name) { return name.rfind("Monitor of ", 0) == 0; };
    if (!isMonitor(defaultName) && !defaultName.empty()) {
        return {};
    }
    for (const std::string& name : names) {
        if (!isMonitor(name) && !name.empty()) {
            return name;
        }
    }
    return {};
}

WaveInResult OpenWaveIn(const WaveInFormat& format, WaveIn::FullNotice full) {
    WaveInOpener opener;
    {
        std::lock_guard lock(g_lock);
        // Works on a copy so that the opener runs outside the lock; it may then replace the opener
        // or record a mixer setting without a deadlock.
        opener = g_opener;
    }
    return opener ? opener(format, std::move(full)) : OpenSdlWaveIn(format, std::move(full));
}

WaveInOpener SetWaveInOpener(WaveInOpener opener) {
    std::lock_guard lock(g_lock);
    // After the swap the parameter holds the previous opener, which goes back to the caller to be
    // restored later.
    std::swap(g_opener, opener);
    return opener;
}

void RecordMixerSetting(MixerSetting setting) {
    std::lock_guard lock(g_lock);
    g_mixer.push_back(std::move(setting));
}

std::vector<MixerSetting> RecordedMixerSettings() {
    std::lock_guard lock(g_lock);
    return g_mixer;
}

void ClearRecordedMixerSettings() {
    std::lock_guard lock(g_lock);
    g_mixer.clear();
}

} // namespace platform
