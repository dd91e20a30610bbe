// lyric_events_fuzz.cpp: libFuzzer target for the karaoke dialog's readers of lyrics events
// (controls/singbox2/lyric_events.h), which take a line's syllables, the line after it and the
// information texts from a song file's lyrics track. The input is a lyrics track; every offset is
// read as each kind of event, with the track's end as the bound, and the sample analysis of the
// singing score runs over the same bytes.
#include "controls/singbox2/lyric_events.h"
#include "controls/singbox2/sing_score.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so a read past the end is caught.
    const std::vector<std::uint8_t> track(data, data + size);
    const std::uint8_t* begin = track.data();
    const std::uint8_t* end = begin + track.size();
    std::size_t total = 0;
    for (const std::uint8_t* at = begin; at < end; ++at) {
        std::vector<std::uint8_t> typed(at, end);
        for (const std::uint8_t type : {std::uint8_t{0x90}, std::uint8_t{0x91}, std::uint8_t{0x92}}) {
            typed[0] = type;
            const std::uint8_t* typedEnd = typed.data() + typed.size();
            total += singbox2::LineText(typed.data(), typedEnd).value_or("").size();
            total += singbox2::NextLineText(typed.data(), typedEnd).value_or("").size();
            total += singbox2::InfoText(typed.data(), typedEnd).value_or("").size();
        }
    }
    singbox2::SingScore score;
    score.AddSample(begin, track.size());
    return total > 0 && score.Score() > 100 ? 1 : 0;
}
