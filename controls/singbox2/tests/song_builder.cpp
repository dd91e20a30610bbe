// song_builder.cpp: the byte layouts of test songs.
#include "song_builder.h"

namespace singbox2::test {
namespace {

// Builds the bytes of test songs in memory: two builders append encoded events to their own
// buffers, and free functions wrap the results. A track goes from TrackBuilder through Chunk into
// Smf; lyrics go as bare events from LyricsBuilder into KaraokeSong, which puts them before a
// finished SMF. Bytes land in call order and nothing is checked or closed automatically, so a test
// calls End itself and can also build broken songs.
void Append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void AppendText(Bytes& to, const std::string& text) {
    to.insert(to.end(), text.begin(), text.end());
}

void Be32(Bytes& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        to.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Be16(Bytes& to, std::uint16_t value) {
    to.push_back(static_cast<std::uint8_t>(value >> 8));
    to.push_back(static_cast<std::uint8_t>(value));
}

} // namespace

// The low seven bits become the last byte; higher groups go in front with the top bit set, meaning
// more bytes follow. 300 is 0x12C: 0x2C first, then the remaining 2 goes in front as 0x82, giving
// 82 2C. Zero still gives one byte.
Bytes Vlq(std::uint32_t value) {
    Bytes out{static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) {
        out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    }
    return out;
}

TrackBuilder& TrackBuilder::Event(std::uint32_t delta, const Bytes& bytes) {
    Append(data_, Vlq(delta));
    Append(data_, bytes);
    return *this;
}

// The channel is ORed into the status byte, so it must be 0 to 15; higher bits would run into the
// event type.
TrackBuilder& TrackBuilder::NoteOn(std::uint32_t delta, int channel, int note, int velocity) {
    return Event(delta, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(note),
                         static_cast<std::uint8_t>(velocity)});
}

TrackBuilder& TrackBuilder::NoteOff(std::uint32_t delta, int channel, int note) {
    return Event(delta, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(note), 0x40});
}

TrackBuilder& TrackBuilder::Tempo(std::uint32_t delta, std::uint32_t us) {
    // The tempo takes three bytes, high byte first, and bits above 24 are dropped: 500000 becomes
    // 07 A1 20.
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16),
                         static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)});
}

TrackBuilder& TrackBuilder::End(std::uint32_t delta) {
    return Event(delta, {0xFF, 0x2F, 0x00});
}

Bytes TrackBuilder::Chunk() const {
    Bytes out{'M', 'T', 'r', 'k'};
    Be32(out, static_cast<std::uint32_t>(data_.size()));
    Append(out, data_);
    return out;
}

Bytes Smf(std::uint16_t division, const std::vector<Bytes>& chunks, std::uint16_t trackCount) {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    Be16(out, 1);
    // Written as passed, not taken from chunks, so a test can declare more or fewer tracks than
    // follow.
    Be16(out, trackCount);
    Be16(out, division);
    for (const Bytes& chunk : chunks) {
        Append(out, chunk);
    }
    return out;
}

LyricsBuilder& LyricsBuilder::Line(const std::vector<std::string>& syllables,
                                   const std::vector<std::uint32_t>& durations,
                                   const std::vector<std::uint32_t>& gaps) {
    // Syllables follow each other without separators. {"A", " "} with durations {200, 5} and gap
    // {0} gives FF 90 02 41 20, four zero bytes, 81 48 05, then 00.
    Bytes event{0xFF, 0x90, static_cast<std::uint8_t>(syllables.size())};
    for (const std::string& syllable : syllables) {
        AppendText(event, syllable);
    }
    Append(event, {0, 0, 0, 0});
    for (std::uint32_t duration : durations) {
        Append(event, Vlq(duration));
    }
    for (std::uint32_t gap : gaps) {
        Append(event, Vlq(gap));
    }
    Append(events_, event);
    return *this;
}

LyricsBuilder& LyricsBuilder::Info1(const std::string& text) {
    Append(events_, {0xFF, 0x91, static_cast<std::uint8_t>(text.size())});
    AppendText(events_, text);
    Append(events_, {0, 0, 0, 0});
    return *this;
}

LyricsBuilder& LyricsBuilder::Info2(const std::string& text, std::uint32_t ticks) {
    Append(events_, {0xFF, 0x92, static_cast<std::uint8_t>(text.size() + 1)});
    AppendText(events_, text);
    Be32(events_, ticks);
    return *this;
}

LyricsBuilder& LyricsBuilder::Score(const std::string& text, std::uint32_t ticks) {
    // The count is of characters: a double-byte character counts once.
    std::uint8_t count = 0;
    // A byte of 0x80 or more takes the next one with it: B0 A1 41 is three bytes but counts 2.
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        if (static_cast<std::uint8_t>(text[i]) >= 0x80) {
            ++i;
        }
    }
    Append(events_, {0xFF, 0x93, count});
    AppendText(events_, text);
    Be32(events_, ticks);
    return *this;
}

LyricsBuilder& LyricsBuilder::Raw(const Bytes& bytes) {
    Append(events_, bytes);
    return *this;
}

LyricsBuilder& LyricsBuilder::End() {
    Append(events_, {0xFF, 0x2F, 0x00});
    return *this;
}

Bytes KaraokeSong(const std::array<std::uint8_t, 6>& categories, const Bytes& lyrics, const Bytes& smf) {
    Bytes out;
    // The length leaves out its own two bytes: categories, tag, one zero byte and lyrics. The SMF
    // therefore starts at this value plus 2. The field has 16 bits, so lyrics may take at most
    // 65524 bytes.
    Be16(out, static_cast<std::uint16_t>(6 + 4 + 1 + lyrics.size()));
    out.insert(out.end(), categories.begin(), categories.end());
    Append(out, {'M', 'T', 'r', 'k', 0});
    Append(out, lyrics);
    Append(out, smf);
    return out;
}

} // namespace singbox2::test
