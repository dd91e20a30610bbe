// song_builder.h: for tests, song files made to measure: Standard MIDI File tracks, the karaoke
// header with its six picture categories, and lyrics events (0x90 lines, 0x91 and 0x92 information
// texts, 0x93 score requests, 0x2F end). Every lyrics event is 0xFF, its type and a one-byte count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace singbox2::test {

using Bytes = std::vector<std::uint8_t>;

Bytes Vlq(std::uint32_t value);

// One "MTrk" chunk's events; each event is preceded by its delta time.
class TrackBuilder {
public:
    TrackBuilder& Event(std::uint32_t delta, const Bytes& bytes);
    TrackBuilder& NoteOn(std::uint32_t delta, int channel, int note, int velocity);
    TrackBuilder& NoteOff(std::uint32_t delta, int channel, int note);
    TrackBuilder& Tempo(std::uint32_t delta, std::uint32_t microsecondsPerQuarter);
    TrackBuilder& End(std::uint32_t delta = 0);
    // The chunk with its header; the length field may be overridden to make a damaged track.
    Bytes Chunk() const;
    const Bytes& Data() const { return data_; }

private:
    Bytes data_;
};

Bytes Smf(std::uint16_t division, const std::vector<Bytes>& chunks, std::uint16_t trackCount);
inline Bytes Smf(std::uint16_t division, const std::vector<Bytes>& chunks) {
    return Smf(division, chunks, static_cast<std::uint16_t>(chunks.size()));
}

// The lyrics track's events.
class LyricsBuilder {
public:
    // Syllables are CP949 texts of one or two bytes (" " is a blank); one duration per syllable
    // and one gap per syllable that is not a blank, in ticks.
    LyricsBuilder& Line(const std::vector<std::string>& syllables,
                        const std::vector<std::uint32_t>& durations, const std::vector<std::uint32_t>& gaps);
    LyricsBuilder& Info1(const std::string& text);
    LyricsBuilder& Info2(const std::string& text, std::uint32_t ticks);
    LyricsBuilder& Score(const std::string& text, std::uint32_t ticks);
    LyricsBuilder& Raw(const Bytes& bytes);
    LyricsBuilder& End();
    const Bytes& Events() const { return events_; }

private:
    Bytes events_;
};

// The karaoke form: header length, categories, "MTrk", one byte, the lyrics events, then the SMF.
Bytes KaraokeSong(const std::array<std::uint8_t, 6>& categories, const Bytes& lyrics, const Bytes& smf);

} // namespace singbox2::test
