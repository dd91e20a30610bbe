// midi_out.cpp: the table of open MIDI output handles. A handle is checked against the table
// before it is used, and the device's calls are made under the table's lock, so a handle closed on
// one thread is never used by another.
#include "platform/sound/midi_out.h"

#include "platform/sound/midi_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace platform {

// Keeps each open MIDI output as a heap object whose address is the handle, listed in a set behind
// one mutex. Opening takes a device from the installed opener or, without one, from the
// synthesizer, lists the handle and then reports MOM_OPEN. Messages, reset and volume share one
// helper that looks the handle up and runs the device call while the lock is held. Closing takes
// the handle out of the set first, so the callback and the freeing that follow need no lock.
struct MidiOutHandle {
    std::unique_ptr<MidiDevice> device;
    DWORD volume = 0xFFFFFFFF;
    MidiOutProc callback = nullptr;
    DWORD_PTR instance = 0;
};

namespace {

std::mutex gLock; // guards everything below and every device call
std::set<HMIDIOUT> gOpen;
MidiDeviceOpener gOpener;
std::string gSoundFont;

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The set is searched by pointer value, so a null or closed handle is turned away without being
// dereferenced. `call` runs with gLock held and must not enter a function here that takes it
// again, because std::mutex is not recursive.
template <typename F> MMRESULT WithDevice(HMIDIOUT handle, F&& call) {
    std::lock_guard lock(gLock);
    if (gOpen.count(handle) == 0) {
        return MMSYSERR_INVALHANDLE;
    }
    call(*handle);
    return MMSYSERR_NOERROR;
}

} // namespace

// After the swap `opener` holds the one installed before, which the caller can keep and put back
// later. Handles already open keep the device they have.
MidiDeviceOpener SetMidiDeviceOpener(MidiDeviceOpener opener) {
    std::lock_guard lock(gLock);
    std::swap(gOpener, opener);
    return opener;
}

// A non-empty environment variable wins over the path that was set, and that over the default.
// This takes gLock itself, so a caller must not hold it.
std::string SoundFontPath() {
    if (const char* over = std::getenv("LUMOWIN_SOUNDFONT"); over && *over) {
        return over;
    }
    std::lock_guard lock(gLock);
    return gSoundFont.empty() ? kDefaultSoundFont : gSoundFont;
}

void SetSoundFontPath(std::string path) {
    std::lock_guard lock(gLock);
    gSoundFont = std::move(path);
}

UINT midiOutGetNumDevs() {
    {
        // The lock ends with this block because SoundFontPath takes it again. An installed opener
        // counts as the one device even without a sound font.
        std::lock_guard lock(gLock);
        if (gOpener) {
            return 1;
        }
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(SoundFontPath(), ec) ? 1 : 0;
}

MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (handle == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *handle = nullptr;
    // With one device only number 0 or the mapper passes. With none, 0 >= 0 already fails here, so
    // the driver error below is what the mapper gets.
    if (deviceId != MIDI_MAPPER && deviceId >= midiOutGetNumDevs()) {
        return MMSYSERR_BADDEVICEID;
    }
    if (midiOutGetNumDevs() == 0) {
        return MMSYSERR_NODRIVER;
    }
    MidiDeviceOpener opener;
    {
        // The opener is copied out and called unlocked, so a slow open does not hold up messages
        // on other handles.
        std::lock_guard lock(gLock);
        opener = gOpener;
    }
    auto device = opener ? opener() : OpenSynthMidiDevice();
    if (!device) {
        return MMSYSERR_NODRIVER;
    }
    auto* opened = new MidiOutHandle;
    opened->device = std::move(device);
    // CALLBACK_FUNCTION is two bits, so the whole mask is compared: flags of 0x00010000 give a
    // non-zero result but are not a function callback.
    if ((flags & CALLBACK_FUNCTION) == CALLBACK_FUNCTION) {
        opened->callback = reinterpret_cast<MidiOutProc>(callback);
        opened->instance = instance;
    }
    {
        std::lock_guard lock(gLock);
        gOpen.insert(opened);
    }
    // Called after the handle is listed and the lock released, so the callback can already send
    // messages on the handle it receives. The caller's *handle is still null at this point.
    if (opened->callback) {
        opened->callback(opened, MOM_OPEN, opened->instance, 0, 0);
    }
    *handle = opened;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message) {
    return WithDevice(handle, [&](MidiOutHandle& h) { h.device->ShortMessage(message); });
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, const BYTE* data, UINT size) {
    if (data == nullptr && size != 0) {
        return MMSYSERR_INVALPARAM;
    }
    return WithDevice(handle, [&](MidiOutHandle& h) { h.device->LongMessage(data, size); });
}

MMRESULT midiOutReset(HMIDIOUT handle) {
    return WithDevice(handle, [](MidiOutHandle& h) { h.device->Reset(); });
}

MMRESULT midiOutGetVolume(HMIDIOUT handle, DWORD* volume) {
    if (volume == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    return WithDevice(handle, [&](MidiOutHandle& h) { *volume = h.volume; });
}

MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume) {
    return WithDevice(handle, [&](MidiOutHandle& h) {
        // The word is kept here because midiOutGetVolume answers from it and does not ask the
        // device.
        h.volume = volume;
        h.device->SetVolume(volume);
    });
}

MMRESULT midiOutClose(HMIDIOUT handle) {
    {
        std::lock_guard lock(gLock);
        // Waits for a device call in progress, and lets just one of two closing threads go on.
        // From here the other functions answer MMSYSERR_INVALHANDLE for this handle, even from
        // inside the MOM_CLOSE callback.
        if (gOpen.erase(handle) == 0) {
            return MMSYSERR_INVALHANDLE;
        }
    }
    if (handle->callback) {
        handle->callback(handle, MOM_CLOSE, handle->instance, 0, 0);
    }
    delete handle;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutGetErrorText(MMRESULT error, char* text, UINT size) {
    const char* message = nullptr;
    switch (error) {
    case MMSYSERR_NOERROR:
        message = "No error.";
        break;
    case MMSYSERR_ERROR:
        message = "The MIDI output failed.";
        break;
    case MMSYSERR_BADDEVICEID:
        message = "There is no MIDI output device with this number.";
        break;
    case MMSYSERR_ALLOCATED:
        message = "The MIDI output device is in use.";
        break;
    case MMSYSERR_INVALHANDLE:
        message = "The MIDI output handle is not open.";
        break;
    case MMSYSERR_NODRIVER:
        message = "No MIDI synthesizer is available: the sound font is missing or cannot be read.";
        break;
    case MMSYSERR_NOMEM:
        message = "There is not enough memory for the MIDI output.";
        break;
    case MMSYSERR_INVALPARAM:
        message = "A MIDI output call was given a bad parameter.";
        break;
    default:
        return MMSYSERR_BADERRNUM;
    }
    if (text == nullptr || size == 0) {
        return MMSYSERR_INVALPARAM;
    }
    // The zero size was refused above, so size - 1 cannot wrap. With size 5, "No error." is cut to
    // "No e" and its zero; with size 1 only the zero is written.
    const std::size_t length = std::min<std::size_t>(std::strlen(message), size - 1);
    std::memcpy(text, message, length);
    text[length] = '\0';
    return MMSYSERR_NOERROR;
}

} // namespace platform
