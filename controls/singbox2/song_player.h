// song_player.h: plays a loaded song's events in place, one timer tick's worth at a time. The song
// keeps its own clock: every event's time in microseconds from the start, summed exactly over the
// tempo changes, so that the caller schedules from it and late timers never add up. Each call of
// PlayDue plays every event due by then across the tracks (the lowest time first, the lower track on
// equal times); the lyrics track is scheduled like a music track, its times coming from the lyrics
// events themselves, and its events become notifications. Every read is bounded by its track:
// damaged data ends that track.
#pragma once

#include "controls/singbox2/song_file.h"
#include "platform/core/wintypes.h"

#include <cstdint>

namespace singbox2 {

// Notification codes (the wParam of WM_GASA_EVENT).
enum GasaEvent : WPARAM {
    kGasaSongEnd = 0,
    kGasaInfo1 = 1,
    kGasaInfo2 = 2,
    kGasaScore = 3,
    kGasaLineStart = 4,
    kGasaSyllable1 = 5,
    kGasaSyllable2 = 6,
    kGasaLyricsEnd = 7,
    kGasaLineEnd = 8,
};

// Where the played events go.
class SongSink {
public:
    virtual ~SongSink() = default;
    virtual void ShortMessage(DWORD message) = 0;
    virtual void LongMessage(const std::uint8_t* data, std::size_t size) = 0;
    virtual void Notify(GasaEvent event, LPARAM value) = 0;
};

class SongPlayer {
public:
    static constexpr int kStartTempo = 500; // ms per quarter note
    static constexpr std::uint32_t kStartTempoUs = 500000;
    static constexpr int kMaxKeyShift = 5;

    SongPlayer(SongFile& song, SongSink& sink) : song_(song), sink_(sink) {}

    // From the stopped state: tempo, division and key shift back to the start, the clock to 0 and
    // track 0 current, so its first event plays at once.
    void Start();
    // Plays the event now current and every later one due at `nowUs` on the song's clock; then
    // dueUs() is the next one's time, unless ended() says every track has ended.
    void PlayDue(std::uint64_t nowUs);
    // The song-clock time of the event that plays next, in microseconds from the start.
    std::uint64_t dueUs() const { return dueUs_; }
    // Every track back to its start; the lyric line forgotten.
    void Rewind();

    bool ended() const { return ended_; }
    int keyShift() const { return keyShift_; }
    void set_keyShift(int shift) { keyShift_ = shift; }
    int tempo() const { return tempo_; }
    std::uint16_t division() const { return division_; }
    void set_division(std::uint16_t division) {
        division_ = division;
        dueRemainder_ = 0;
    }

private:
    struct LyricLine {
        bool active = false;
        std::size_t eventStart = 0; // where the event's status byte (or type byte) is
        std::size_t eventEnd = 0;
        int count = 0;
        int given = 0;
        std::size_t syllable = 0;
        std::size_t duration = 0;
        std::size_t gap = 0;
        bool gapPending = false;
    };

    // Plays the event at the current position; the lyrics track's delta in ticks.
    std::uint32_t PlayEvent();
    std::uint32_t PlayMeta(std::size_t eventStart, std::size_t typeAt);
    std::uint32_t PlayLyricLine(std::size_t eventStart, std::size_t typeAt);
    std::uint32_t GiveSyllable();
    void Step(std::uint32_t lyricTicks);
    void EndTrack();
    std::uint64_t TicksToMs(std::uint64_t ticks) const;
    LPARAM At(std::size_t offset) const { return reinterpret_cast<LPARAM>(song_.bytes.data() + offset); }
    SongTrack& Current() { return song_.tracks[current_]; }

    SongFile& song_;
    SongSink& sink_;
    std::size_t current_ = 0;
    std::size_t pos_ = 0;
    std::uint8_t status_ = 0;
    std::uint32_t lastTime_ = 0;
    int tempo_ = kStartTempo;
    std::uint32_t tempoUs_ = kStartTempoUs;
    std::uint64_t dueUs_ = 0;
    std::uint64_t dueRemainder_ = 0; // of dueUs_, in 1/division microseconds
    std::uint16_t division_ = 1;
    int keyShift_ = 0;
    bool ended_ = false;
    LyricLine line_;
};

} // namespace singbox2
