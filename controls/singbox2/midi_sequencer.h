// midi_sequencer.h: the karaoke song sequencer, one per process: it opens the MIDI output, loads a
// song file (unpacking it first when it is packed), and plays it from one-shot multimedia timers
// that re-arm themselves. Its notifications reach the notification window as posted WM_GASA_EVENT
// messages: the low 16 bits of wParam are the code (GasaEvent, song_player.h), the bits above it
// the serial of the song they belong to, so that a receiver can drop those of a song already freed.
// Failures are shown through the prompt hook. The callers are the user-interface thread; the timer
// callbacks run on the timer thread, and every operation waits for a running callback.
#pragma once

#include "controls/singbox2/song_player.h"
#include "platform/core/messages.h"
#include "platform/core/mm_timer.h"
#include "platform/core/mmresult.h"
#include "platform/sound/midi_out.h"

#include <array>
#include <cstdint>

namespace singbox2 {

// What the karaoke dialog keeps of a loaded song.
struct SongLoadResult {
    WORD hasLyrics = 0;
    std::array<BYTE, 6> categories{};
    const BYTE* lyrics = nullptr;    // the first lyrics event; valid while the song is loaded
    const BYTE* lyricsEnd = nullptr; // past the lyrics track's last byte
};

// The registered message "WM_GASA_EVENT".
UINT GasaEventMessage();
constexpr WORD GasaEventCode(WPARAM wParam) {
    return LOWORD(wParam);
}
constexpr DWORD GasaEventSong(WPARAM wParam) {
    return static_cast<DWORD>(wParam >> 16);
}
// The serial of the song loaded now (0 when none is).
DWORD CurrentSongSerial();

BOOL OpenMidi(HWND window);
void CloseMidi();
// The module's exit work: closes the output and frees the sequencer (made again when next used).
void ReleaseSequencer();
BOOL LoadSong(const char* path, SongLoadResult* result);
void FreeSong();
BOOL PlaySong();
void PauseSong();
void RewindSong();
int SetKeyShift(int shift);
void SetDivision(int division);
int GetDivision();
DWORD GetMidiVolume();
void SetMidiVolume(DWORD volume);

// The multimedia timer calls the sequencer makes: the platform's, unless a test puts in ones that
// fail. Returns the calls it replaces.
struct SequencerTimerCalls {
    platform::MMRESULT (*getDevCaps)(platform::TIMECAPS* caps, UINT size) = &platform::timeGetDevCaps;
    UINT(*setEvent)
    (UINT delayMs, UINT resolution, platform::LPTIMECALLBACK callback, DWORD_PTR user,
     UINT flags) = &platform::timeSetEvent;
};
SequencerTimerCalls SetSequencerTimerCalls(SequencerTimerCalls calls);

// The one-shot timer's callback, and the MIDI output's (which does nothing).
void TimeCallback(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR reserved1, DWORD_PTR reserved2);
void MidiOutCall(platform::HMIDIOUT handle, UINT msg, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2);

} // namespace singbox2
