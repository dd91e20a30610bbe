// notice_texts.h: reading the texts the host's notices carry: the vote (a question line, then the
// numbered choices, with the lowest and highest choice number), the check of a vote answer, and the
// text popup's "columns,rows". Plain functions of CP949 bytes; numbers saturate instead of
// overflowing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chat_notice {

// The question line and the rest are each at most this many bytes.
constexpr std::size_t kVoteLineBytes = 1023;

struct VoteText {
    std::string question;
    std::string choices;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};

// The question up to the first CR or LF; the choices after that line end (a CR LF or LF CR pair is
// one line end); lowest = the choices' first line as a number, highest = their last line, or the
// line before it when the last one is empty.
VoteText ParseVoteText(std::string_view text);

enum class VoteAnswer { Ok, Empty, NotDigits, OutOfRange };
VoteAnswer CheckVoteAnswer(const VoteText& vote, std::string_view answer);

// The leading decimal digits of text (none: 0), held within 32 bits.
std::int32_t LeadingNumber(std::string_view text);

struct PopupSize {
    int columns = 0;
    int rows = 0;
};
// "columns,rows" (each part at most 9 characters, read as a number); the field at most 19.
PopupSize ParsePopupSize(std::string_view field);

} // namespace chat_notice
