// sound_sink.h: where the client's sounds go. Every wave prompt and every multimedia device of
// mci.h ends in the current sink: the audio output of the machine (SDL) by default, a mute one when
// there is none or LUMOWIN_SOUND=silent, or a test's recorder (silent_sink.h). User-interface
// thread only.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/sound/wave_data.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class MciDeviceType { WaveAudio, Sequencer };

class SoundSink {
public:
    virtual ~SoundSink() = default;

    // A one-off sound; it cuts off the one-off sound still playing. With wait it returns when the
    // sound has played. source names it for records: a file path, or "memory". FALSE when nothing
    // could be played.
    virtual bool PlayWave(std::shared_ptr<const WaveSound> wave, const std::string& source, bool wait) = 0;

    // A device opened by alias. wave is the file's sound for a wave-audio device, null for a
    // sequencer (whose file is not read here).
    virtual void OpenDevice(const std::string& alias, MciDeviceType type, const std::string& path,
                            std::shared_ptr<const WaveSound> wave) = 0;
    // Plays from fromMs, or without it from where the device stopped (or ended); returns at once.
    virtual void PlayDevice(const std::string& alias, std::optional<DWORD> fromMs) = 0;
    virtual void StopDevice(const std::string& alias) = 0;
    virtual void CloseDevice(const std::string& alias) = 0;
    // Whether the device still plays; a sink that cannot tell ends every play at once.
    virtual bool IsDevicePlaying(const std::string& /*alias*/) const { return false; }
};

// The installed sink, else the process default (made on first use).
SoundSink& CurrentSoundSink();

// Installs sink (null restores the default) and returns the one it replaces. The caller keeps the
// sink alive while it is installed.
SoundSink* SetSoundSink(SoundSink* sink);

} // namespace platform
