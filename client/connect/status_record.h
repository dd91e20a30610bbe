// status_record.h: the texts the connect dialog reads from the driver and the host while it logs in:
// a driver status record split into its slots, the phone number a dialling text carries, the status
// line of the elapsed-time clock, and the line ends of a host notice. Texts are CP949.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The four slots of a status record (keyword, text, two more fields), each at most 1023 bytes.
using StatusSlots = std::array<std::string, 4>;

// Splits a record at the separator. A separator ends a slot only when the slot holds something, so
// empty fields take none; CR and LF are kept only with keepLineEnds (a manual login shows them). The
// record ends at its first zero byte; fields after the fourth are dropped and a field is cut at
// 1023 bytes without splitting a double-byte character.
StatusSlots SplitStatusRecord(const char* data, std::size_t length, char separator, bool keepLineEnds);

// Where needle starts in text, looking only at character starts; npos when it is not there.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0);

// A dialling text names the number in parentheses after "☎": the characters between the first "("
// and a later ")", or nothing when the text has no "☎" or no such pair.
bool NumberInParentheses(std::string_view text, std::string& number);

// "%s [%d초 경과]": the clock's status line.
std::string ElapsedText(const std::string& text, int seconds);

// Every line end (CR, LF, CR LF or LF CR) as one CR LF.
std::string ToCrLf(std::string_view text);
