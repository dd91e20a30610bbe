// lyric_events.h: the texts the karaoke dialog takes from the lyrics events a notification points
// at (the event's type byte): a line's syllables joined, an information text, and the line that
// follows a line. Every read stays before the lyrics track's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace singbox2 {

// The syllables of a 0x90 line, joined; none when the event is cut short.
std::optional<std::string> LineText(const std::uint8_t* type, const std::uint8_t* end);
// The syllables of the lyrics event after the 0x90 line at `type`, when that event is a line too.
std::optional<std::string> NextLineText(const std::uint8_t* type, const std::uint8_t* end);
// The text of a 0x91 (n bytes) or 0x92 (n - 1 bytes) information event.
std::optional<std::string> InfoText(const std::uint8_t* type, const std::uint8_t* end);

} // namespace singbox2
