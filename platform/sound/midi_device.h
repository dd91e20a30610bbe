// midi_device.h: what stands behind a MIDI output handle (midi_out.h): the synthesizer, or a test's
// recorder. Its calls come from any thread, one at a time.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class MidiDevice {
public:
    virtual ~MidiDevice() = default;
    virtual void ShortMessage(DWORD message) = 0;
    virtual void LongMessage(const BYTE* data, std::size_t size) = 0;
    virtual void Reset() = 0;
    virtual void SetVolume(DWORD volume) = 0;
};

// Opens the device; null when it cannot be opened.
using MidiDeviceOpener = std::function<std::unique_ptr<MidiDevice>()>;

// Installs opener (empty restores the synthesizer) and returns the one it replaces. While one is
// installed there is exactly one device.
MidiDeviceOpener SetMidiDeviceOpener(MidiDeviceOpener opener);

// The General MIDI sound font: LUMOWIN_SOUNDFONT, else what SetSoundFontPath set, else the one of
// Debian's timgm6mb-soundfont package. Without it there is no MIDI device.
std::string SoundFontPath();
void SetSoundFontPath(std::string path);

// The synthesizer on the streamed wave output; null when the sound font cannot be loaded.
std::unique_ptr<MidiDevice> OpenSynthMidiDevice();

} // namespace platform
