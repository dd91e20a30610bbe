// song_player.cpp: events, meta events and the lyric line, and the step to the next track.
#include "controls/singbox2/song_player.h"

#include "controls/singbox2/song_cursor.h"

namespace singbox2 {
namespace {

// Plays the tracks merged into one time order, straight from the song's bytes. PlayDue alternates
// PlayEvent, which handles the current event, and Step, which finds that track's next time, stores
// its place and picks the next track. Between the two, pos_ and status_ are the working copy of
// the current track. The lyrics track has no delta times, so PlayEvent returns its ticks instead,
// worked out in PlayMeta, PlayLyricLine and GiveSyllable. Start takes over track 0's stored place
// and leaves ended_ alone, so a replay needs Rewind first, then Start.
constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint32_t kLatestTime = kEndedTime - 1;

// Stops one below kEndedTime, so that a huge delta cannot mark a live track as ended: 0xFFFFFFF0
// plus 0x20 gives 0xFFFFFFFE.
std::uint32_t AddTicks(std::uint32_t time, std::uint32_t delta) {
    const std::uint64_t sum = std::uint64_t{time} + delta;
    return sum > kLatestTime ? kLatestTime : static_cast<std::uint32_t>(sum);
}

} // namespace

void SongPlayer::Start() {
    tempo_ = kStartTempo;
    tempoUs_ = kStartTempoUs;
    dueUs_ = dueRemainder_ = 0;
    division_ = song_.division;
    keyShift_ = 0;
    lastTime_ = 0;
    current_ = 0;
    pos_ = Current().pos;
    status_ = Current().status;
    line_ = LyricLine{};
}

void SongPlayer::Rewind() {
    for (std::size_t i = 0; i < song_.tracks.size(); ++i) {
        RewindTrack(song_, i, song_.tracks[i]);
    }
    line_ = LyricLine{};
    ended_ = false;
}

// Both tempo_ and division_ are per quarter note: 240 ticks at tempo 500 and division 480 are 250
// ms.
std::uint64_t SongPlayer::TicksToMs(std::uint64_t ticks) const {
    return ticks * static_cast<std::uint64_t>(tempo_) / division_;
}

// The time is tested after the step, so one event plays however early the call comes.
void SongPlayer::PlayDue(std::uint64_t nowUs) {
    do {
        Step(PlayEvent());
    } while (!ended_ && dueUs_ <= nowUs);
}

void SongPlayer::EndTrack() {
    status_ = kTrackEnded;
    pos_ = Current().end;
}

std::uint32_t SongPlayer::PlayEvent() {
    const SongTrack& track = Current();
    SongCursor at(song_.bytes.data(), pos_, track.end);
    const std::size_t eventStart = at.pos();
    const auto first = at.Peek();
    if (!first || status_ == kTrackEnded) {
        EndTrack();
        return 0;
    }
    // A first byte without the high bit is data under the status kept from the event before, and
    // is not consumed here.
    if (*first & 0x80) {
        status_ = *first;
        at.Byte();
    }
    if (status_ == 0xF0 || status_ == 0xF7) {
        const auto length = at.Vlq();
        const std::size_t body = at.pos();
        if (!length || !at.Skip(*length)) {
            EndTrack();
            return 0;
        }
        sink_.LongMessage(song_.bytes.data() + body, *length);
        pos_ = at.pos();
        return 0;
    }
    if (status_ == kMeta) {
        return PlayMeta(eventStart, at.pos());
    }
    const int kind = status_ & 0xF0;
    // Program change and channel pressure carry one data byte, statuses above 0xF0 are sent with
    // none, and the others take two.
    const int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : status_ > 0xF0 ? 0 : 2;
    if (dataBytes == 0 && (*first & 0x80) == 0) {
        // A data byte after a message that has none: passed over, so the track moves on.
        at.Byte();
        pos_ = at.pos();
        return 0;
    }
    std::uint8_t data[2] = {0, 0};
    for (int i = 0; i < dataBytes; ++i) {
        const auto byte = at.Byte();
        if (!byte) {
            EndTrack();
            return 0;
        }
        data[i] = *byte;
    }
    pos_ = at.pos();
    if (kind == 0x80 || kind == 0x90) {
        const int note = data[0] + keyShift_;
        // A note shifted out of the MIDI range is not played (nor, with the same shift, released).
        if (note < 0 || note > 0x7F) {
            return 0;
        }
        data[0] = static_cast<std::uint8_t>(note);
    }
    // Packed from the low byte up: 0x90, 0x3C, 0x64 becomes 0x643C90.
    sink_.ShortMessage(status_ | DWORD{data[0]} << 8 | DWORD{data[1]} << 16);
    return 0;
}

// The notifications for information, score and line start carry a pointer to the type byte inside
// song_.bytes, so the bytes must not be reallocated while a receiver may still read it.
std::uint32_t SongPlayer::PlayMeta(std::size_t eventStart, std::size_t typeAt) {
    SongCursor at(song_.bytes.data(), typeAt, Current().end);
    const auto type = at.Byte();
    if (!type) {
        EndTrack();
        return 0;
    }
    switch (*type) {
    case 0x2F:
        if (song_.IsLyricsTrack(current_)) {
            sink_.Notify(kGasaLyricsEnd, 0);
        }
        at.Byte();
        status_ = kTrackEnded;
        pos_ = at.pos();
        return 0;
    case 0x90:
        return PlayLyricLine(eventStart, typeAt);
    case 0x91: {
        const auto count = at.Byte();
        if (!count || !at.Skip(*count + 4u)) {
            EndTrack();
            return 0;
        }
        sink_.Notify(kGasaInfo1, At(typeAt));
        pos_ = at.pos();
        return 0;
    }
    case 0x92: {
        const auto count = at.Byte();
        // The count is one more than the bytes passed over before the time: 7 skips six. A count
        // of 0 ends the track.
        const bool text = count && *count > 0 && at.Skip(*count - 1u);
        const auto time = text ? at.Be32() : std::nullopt;
        if (!time) {
            EndTrack();
            return 0;
        }
        sink_.Notify(kGasaInfo2, At(typeAt));
        pos_ = at.pos();
        // The next lyrics event follows 200 ms before the stated time.
        if (TicksToMs(*time) <= 200) {
            return 0;
        }
        // The same 200 ms in ticks: at division 480 and tempo 500 the lead is 192, so a time of
        // 960 gives 768. A tempo_ of 0 cannot get here, since every time then converts to 0 ms and
        // returns above.
        const std::uint64_t lead = 200ull * division_ / static_cast<std::uint64_t>(tempo_);
        return *time > lead ? static_cast<std::uint32_t>(*time - lead) : 0;
    }
    case 0x93: {
        const auto count = at.Byte();
        bool whole = count.has_value();
        for (int i = 0; whole && i < *count; ++i) {
            const auto lead = at.Byte();
            whole = lead && (*lead < 0x80 || at.Skip(1));
        }
        const auto time = whole ? at.Be32() : std::nullopt;
        if (!time) {
            EndTrack();
            return 0;
        }
        sink_.Notify(kGasaScore, At(typeAt));
        pos_ = at.pos();
        return *time;
    }
    case 0x51: {
        const auto length = at.Vlq();
        const std::size_t body = at.pos();
        if (!length || !at.Skip(*length)) {
            EndTrack();
            return 0;
        }
        // tempoUs_ keeps the full value for the song clock, while tempo_ is cut to whole
        // milliseconds: 461538 gives 461. Step runs right after this and already times the way to
        // the next event with the new value.
        if (*length >= 3) {
            const std::uint8_t* b = song_.bytes.data() + body;
            tempoUs_ = static_cast<std::uint32_t>(b[0] << 16 | b[1] << 8 | b[2]);
            tempo_ = static_cast<int>(tempoUs_ / 1000);
        }
        pos_ = at.pos();
        return 0;
    }
    default: {
        const auto length = at.Vlq();
        if (!length || !at.Skip(*length)) {
            EndTrack();
            return 0;
        }
        pos_ = at.pos();
        return 0;
    }
    }
}

// One line event is played over several passes. The first measures it and announces the line; each
// later pass returns either a gap or a syllable's duration, with pos_ set back to the event's
// start until the last syllable is given. Syllables x and y with durations 1 and 1 and gaps 200
// and 0 return 0, 200, 1 and 1.
std::uint32_t SongPlayer::PlayLyricLine(std::size_t eventStart, std::size_t typeAt) {
    if (line_.active) {
        // The gap has been waited out, so the syllable is given without reading another.
        if (line_.gapPending) {
            line_.gapPending = false;
            return GiveSyllable();
        }
        const std::uint8_t first = song_.bytes[line_.syllable];
        // A space has no gap stored in the event; reading one here would shift the gaps of the
        // syllables behind it.
        if (first == ' ') {
            return GiveSyllable();
        }
        SongCursor gaps(song_.bytes.data(), line_.gap, line_.eventEnd);
        const std::uint32_t gap = gaps.Vlq().value_or(0);
        // Moved on before the wait, so that the next pass does not read the same gap again.
        line_.gap = gaps.pos();
        if (gap == 0) {
            return GiveSyllable();
        }
        line_.gapPending = true;
        pos_ = line_.eventStart;
        return gap;
    }

    // A new line: find its syllables, durations and gaps, all within the track.
    SongCursor at(song_.bytes.data(), typeAt + 1, Current().end);
    const auto count = at.Byte();
    if (!count) {
        EndTrack();
        return 0;
    }
    // Built apart from line_, so that a damaged event leaves no active line behind.
    LyricLine line;
    line.eventStart = eventStart;
    line.count = *count;
    line.syllable = at.pos();
    int gaps = 0;
    bool whole = true;
    for (int i = 0; whole && i < line.count; ++i) {
        const auto lead = at.Byte();
        whole = lead && (*lead < 0x80 || at.Skip(1));
        // Must count just the syllables for which a gap is read above, or eventEnd comes out
        // wrong.
        gaps += whole && *lead != ' ' ? 1 : 0;
    }
    whole = whole && at.Skip(4);
    line.duration = at.pos();
    for (int i = 0; whole && i < line.count; ++i) {
        whole = at.Vlq().has_value();
    }
    line.gap = at.pos();
    for (int i = 0; whole && i < gaps; ++i) {
        whole = at.Vlq().has_value();
    }
    if (!whole) {
        EndTrack();
        return 0;
    }
    line.eventEnd = at.pos();
    sink_.Notify(kGasaLineStart, At(typeAt));
    // An empty line never becomes active: it gets a line start but no kGasaLineEnd.
    if (line.count == 0) {
        pos_ = line.eventEnd;
        return 0;
    }
    line.active = true;
    line_ = line;
    pos_ = line.eventStart;
    return 0;
}

// The sink gets the duration in milliseconds, while the return value stays in ticks for Step to
// add to the track's time.
std::uint32_t SongPlayer::GiveSyllable() {
    SongCursor durations(song_.bytes.data(), line_.duration, line_.eventEnd);
    const std::uint32_t duration = durations.Vlq().value_or(0);
    line_.duration = durations.pos();
    const bool twoBytes = song_.bytes[line_.syllable] >= 0x80;
    sink_.Notify(twoBytes ? kGasaSyllable2 : kGasaSyllable1, static_cast<LPARAM>(TicksToMs(duration)));
    line_.syllable += twoBytes ? 2 : 1;
    if (++line_.given == line_.count) {
        sink_.Notify(kGasaLineEnd, 0);
        pos_ = line_.eventEnd;
        line_ = LyricLine{};
    } else {
        pos_ = line_.eventStart;
    }
    return duration;
}

void SongPlayer::Step(std::uint32_t lyricTicks) {
    SongTrack& track = Current();
    if (status_ == kTrackEnded) {
        track.time = kEndedTime;
    } else if (song_.IsLyricsTrack(current_)) {
        track.time = AddTicks(track.time, lyricTicks);
    } else {
        SongCursor at(song_.bytes.data(), pos_, track.end);
        if (const auto delta = at.Vlq()) {
            track.time = AddTicks(track.time, *delta);
            pos_ = at.pos();
        } else {
            status_ = kTrackEnded;
            track.time = kEndedTime;
        }
    }
    // Stored before the choice below, which compares the times and statuses in the table, this
    // track's included.
    track.pos = pos_;
    track.status = status_;

    // The table's size stands for "none found yet".
    std::size_t next = song_.tracks.size();
    for (std::size_t i = 0; i < song_.tracks.size(); ++i) {
        const SongTrack& candidate = song_.tracks[i];
        if (candidate.time != kEndedTime && candidate.status != kTrackEnded &&
            (next == song_.tracks.size() || candidate.time < song_.tracks[next].time)) {
            next = i;
        }
    }
    if (next == song_.tracks.size()) {
        ended_ = true;
        return;
    }
    const SongTrack& chosen = song_.tracks[next];
    // The remainder carries over, so that no rounding adds up over a song.
    const std::uint64_t ticks = chosen.time > lastTime_ ? chosen.time - lastTime_ : 0;
    // One tick at 500000 µs and division 480 is 1041 µs with 320 carried over; three such ticks
    // come to exactly 3125 µs.
    const std::uint64_t scaled = ticks * tempoUs_ + dueRemainder_;
    dueUs_ += scaled / division_;
    dueRemainder_ = scaled % division_;
    lastTime_ = chosen.time;
    current_ = next;
    pos_ = chosen.pos;
    status_ = chosen.status;
}

} // namespace singbox2
