// text_fields.h: the field, word and token extractors, the small text tests, the keyword lookup
// and the user-list header that the chat control and the Go lobby share. Texts are CP949 bytes and
// end at their first NUL, as the host's records do; every extractor copies at most its limit, cut
// on a character boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chatcommon {

// Field index (from 0) of a text whose fields end with separator. 1 only when the copy stopped at
// a separator after fewer than size bytes; a missing field gives "" and 0.
int GetField(std::string_view text, int index, char separator, std::string& out, std::size_t size);
// From the start of field index to the end of the text; 1 only when the whole rest fits below size.
int GetRest(std::string_view text, int index, char separator, std::string& out, std::size_t size);
// Word n (blank-separated, leading blanks skipped); returns the position just after it.
std::size_t GetWord(std::string_view text, int n, std::string& out);
// Token n (blank, comma or slash separated); false (out untouched) when there is none.
bool GetToken(std::string_view text, int n, std::string& out);
// last = the last blank-separated word (at most 12 bytes), head = the text before its blank.
void SplitLastWord(std::string_view text, std::string& head, std::string& last);
// The text between the first '[' and the next ']' (or the end); "" without a '['.
std::string GetBracketed(std::string_view text);
// Without toCrlf every CR and LF becomes a blank; with it CR LF, LF CR, CR and LF become CR LF.
std::string ConvertNewlines(std::string_view source, bool toCrlf);
// At most 75 bytes and, trimmed of blanks, CR and LF, on one line.
bool IsShortNotice(std::string_view text);
// Every byte a decimal digit (an empty text too).
bool IsAllDigits(std::string_view text);
// -1, 0 or 1 by the first differing byte as an unsigned value.
int CompareText(std::string_view a, std::string_view b);

// The index of word among the count entries of table (entry 0 is the empty word), -1 when absent.
int LookupKeyword(std::string_view word, int count, const char* const* table);
// "" 0, "C" 1.
int LookupTextKind(std::string_view word);
// "" 0, "회원이" 1, "회원에게" 2, "대화명이" 3.
int LookupSubjectWord(std::string_view word);
// "" 0, "N" 1, "F" 2.
int LookupListState(std::string_view word);

// The user-list table: rule, column heads and rule lines, each with CR LF, then text.
std::string UserListHeader(std::string_view text);

} // namespace chatcommon
