// lyric_events.cpp: walking one lyrics event with the bounded cursor.
#include "controls/singbox2/lyric_events.h"

#include "controls/singbox2/song_cursor.h"

namespace singbox2 {

namespace {

// Parses one lyrics event at a time from raw bytes and gives back its text, or nothing when the
// event has another type or runs past the end. ReadLine walks a whole 0x90 event and also reports
// where it stops, which is how NextLineText finds the event behind it.
struct Line {
    std::string text;
    std::size_t end; // past the event, from the type byte
};

std::optional<Line> ReadLine(const std::uint8_t* type, const std::uint8_t* end) {
    if (type == nullptr || end == nullptr || type >= end || *type != 0x90) {
        return std::nullopt;
    }
    SongCursor at(type, 1, static_cast<std::size_t>(end - type));
    const auto count = at.Byte();
    if (!count) {
        return std::nullopt;
    }
    Line line;
    int gaps = 0;
    // The count is in characters, not bytes: a lead byte of 0x80 or more brings a trail byte
    // along.
    for (int i = 0; i < *count; ++i) {
        const auto lead = at.Byte();
        if (!lead) {
            return std::nullopt;
        }
        line.text.push_back(static_cast<char>(*lead));
        if (*lead >= 0x80) {
            const auto trail = at.Byte();
            if (!trail) {
                return std::nullopt;
            }
            line.text.push_back(static_cast<char>(*trail));
        }
        gaps += *lead != ' ' ? 1 : 0;
    }
    bool whole = at.Skip(4);
    // One variable-length number per character and one more per non-space character must follow. A
    // line of two Hangul syllables with a space between has count 3 and gaps 2, so five are
    // skipped.
    for (int i = 0; whole && i < *count + gaps; ++i) {
        whole = at.Vlq().has_value();
    }
    if (!whole) {
        return std::nullopt;
    }
    line.end = at.pos();
    return line;
}

} // namespace

std::optional<std::string> LineText(const std::uint8_t* type, const std::uint8_t* end) {
    auto line = ReadLine(type, end);
    return line ? std::optional(std::move(line->text)) : std::nullopt;
}

std::optional<std::string> NextLineText(const std::uint8_t* type, const std::uint8_t* end) {
    const auto line = ReadLine(type, end);
    // Two bytes must remain after the line: the 0xFF and the next event's type byte.
    if (!line || end - type < static_cast<std::ptrdiff_t>(line->end) + 2 || type[line->end] != 0xFF) {
        return std::nullopt;
    }
    return LineText(type + line->end + 1, end);
}

std::optional<std::string> InfoText(const std::uint8_t* type, const std::uint8_t* end) {
    if (type == nullptr || end == nullptr || end - type < 2 || (*type != 0x91 && *type != 0x92)) {
        return std::nullopt;
    }
    const std::size_t count = type[1];
    // A 0x92 count of 0 gives an empty text; subtracting 1 would wrap the unsigned length.
    const std::size_t length = *type == 0x91 ? count : (count == 0 ? 0 : count - 1);
    if (static_cast<std::size_t>(end - type) < 2 + length) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(type + 2), length);
}

} // namespace singbox2
