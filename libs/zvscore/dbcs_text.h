// dbcs_text.h: the double-byte (code page 949) text rules of the text panes: line breaks (a CR or an
// LF, with a second CR or LF directly after it belonging to the same break), trail-byte detection
// and position order. Plain functions over byte buffers; no widget.
#pragma once

#include <string>
#include <string_view>
#include <vector>

int IsLineBreakChar(char c);
// The number of bytes before the first line break; found := 1 when a break was met. A lead byte
// takes the byte after it along, unless that byte is a break or a zero (then the lead byte stands
// alone and the break still counts).
int FindLineBreak(const char* text, int length, int* found);
// How many break characters start at offset: 0, 1, or 2 when the next byte is also CR or LF.
int GetLineBreakLength(const char* text, int length, int offset);
// 1 plus the number of line breaks.
int CountTextLines(const char* text, int length);
// 1 when p is the second byte of a double-byte character: the run of lead bytes directly before it
// (back to start) is odd.
int IsDBCSTrailByte(const char* start, const char* p);
int ComparePos(int x1, int line1, int x2, int line2);
// The pieces of a text between its breaks: one more than the breaks, so a text ending with a break
// ends with an empty piece. The text ends at its first zero byte.
std::vector<std::string> SplitAtBreaks(std::string_view text);
// The same pieces as lines: a text ending with a break has no empty last line (an empty text is one
// empty line); no lines for a null text.
std::vector<std::string> SplitTextLines(const char* text, int length);

// Offsets of a line that never fall on a trail byte.
int PrevCharOffset(const std::string& line, int offset);
int NextCharOffset(const std::string& line, int offset);
