// speaker_lines.h: the parsers of the host's chat lines that the chat control and the Go lobby
// share: spoken and system lines, the speaker of an entry or exit line and the nickname-change
// notice. Malformed lines give the fixed outputs ("대화명에러", "ID에러", empty texts); no parser
// fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chatcommon {

// A system line (first word "#" or "§") gives 0 with an empty nickname and the whole line as text;
// a spoken line gives 1 with the nickname before the first '>' and the text after it. A leading
// line feed is skipped; the copy is at most 1,023 bytes.
int SplitChatLine(std::string_view line, std::string& nickname, std::string& text);
// The nickname and ID of the second word ("nick(id)"); with wantLetter also the picture letter from
// the blanks after "!x" (none: drawn from seed).
void ParseSpeaker(std::string_view line, std::string& nickname, std::string& id, std::string& letter,
                  bool wantLetter, std::int32_t& seed);
// The ID before "님의" in the second word and the new nickname quoted in the fifth word.
void ParseQuotedNotice(std::string_view line, std::string& quote, std::string& id);

} // namespace chatcommon
