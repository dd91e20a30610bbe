// body_decoders.h: the transfer decodings of received part bodies (Base64 and quoted-printable),
// written straight into the part's file through a bounded buffer.
#pragma once

#include <string_view>

namespace veskmime {

class OutFile;

// Value of one Base64 digit (0..63) or of one hexadecimal digit (0..15); -1 for any other byte.
int Base64Value(char c);
int HexValue(char c);

// RFC 2045 alphabet; other bytes (line ends, blanks) are skipped and decoding stops at the first "=".
// A last group of two or three characters gives its one or two bytes, padded or not.
void WriteBase64Body(std::string_view body, OutFile& out);

// "=" and two hexadecimal digits give that byte; "=" at a line end (soft break) is removed with the
// line end; "=" with two other characters is dropped with them; "=" at the end of the data or before
// a zero byte ends the body; other bytes are copied.
void WriteQuotedPrintableBody(std::string_view body, OutFile& out);

} // namespace veskmime
