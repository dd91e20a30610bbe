// header_line.h: header texts as the message writer puts them on header lines: one line's text
// without line breaks, parameter values as quoted strings, and fields folded to the line lengths
// of internet mail.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

// The text with every carriage return and line feed turned into a space, so that no input can end
// a header line or start another header.
std::string OneLine(std::string_view text);

// A parameter value as a quoted string: in double quotes, every '"' and '\' escaped with a
// backslash, line breaks turned into spaces. Bytes of the high half stay as they are.
std::string QuotedValue(std::string_view value);

// The header line (without its line end) folded before blanks, so that each line holds at most 78
// characters where a blank allows it and never more than 998; every line ends in CR LF. A run of
// more than 997 characters without a blank is cut at a character boundary and continued after a
// blank, the one change to the unfolded text that the limit forces.
std::string FoldedLine(std::string_view line);

// "name: value" (the value on one line) as a folded field.
std::string FoldedField(std::string_view name, std::string_view value);

} // namespace veskmime
