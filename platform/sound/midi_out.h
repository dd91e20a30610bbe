// midi_out.h: MIDI output. The machine's device is a General MIDI synthesizer (midi_device.h) that
// plays into the streamed wave output, so MIDI sounds through SDL like every other sound; there is
// one device, also reached as the MIDI mapper, when a sound font is set and present, and none
// otherwise. Tests install a recording device (recording_midi_out.h). Messages may be sent from any
// thread; open and close on one thread at a time.
#pragma once

#include "platform/core/mmresult.h"

namespace platform {

struct MidiOutHandle;
using HMIDIOUT = MidiOutHandle*;

constexpr UINT MIDI_MAPPER = 0xFFFFFFFF;
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_FUNCTION = 0x00030000;
// Callback messages.
constexpr UINT MOM_OPEN = 0x3C7;
constexpr UINT MOM_CLOSE = 0x3C8;

using MidiOutProc = void (*)(HMIDIOUT handle, UINT msg, DWORD_PTR instance, DWORD_PTR param1,
                             DWORD_PTR param2);

UINT midiOutGetNumDevs();
// With CALLBACK_FUNCTION, `callback` is a MidiOutProc; it gets MOM_OPEN and MOM_CLOSE.
MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
// Status byte in the low byte, then the data bytes.
MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message);
// A system-exclusive message, with or without its framing 0xF0 and 0xF7.
MMRESULT midiOutLongMsg(HMIDIOUT handle, const BYTE* data, UINT size);
// Every note off on every channel.
MMRESULT midiOutReset(HMIDIOUT handle);
// The volume word: left channel in the low 16 bits, right in the high 16; 0xFFFF is full.
MMRESULT midiOutGetVolume(HMIDIOUT handle, DWORD* volume);
MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume);
MMRESULT midiOutClose(HMIDIOUT handle);
// The text of an error number (at most size - 1 bytes and a zero); MMSYSERR_BADERRNUM for an
// unknown number.
MMRESULT midiOutGetErrorText(MMRESULT error, char* text, UINT size);

} // namespace platform
