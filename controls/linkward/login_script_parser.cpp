// login_script_parser.cpp: tokens, keywords and arguments of one login-script line.
#include "controls/linkward/login_script_parser.h"

#include <algorithm>

namespace {

// One row of the language table. ParseScriptLine walks arguments from left to right and fills one
// ScriptSlot per letter, so a row may name at most two. S takes the rest of the line without
// moving on in it, so it can only stand last.
struct Keyword {
    std::string_view text;
    ScriptVerb verb;
    std::string_view arguments; // D number, L label, S string
};

// Looked up by exact bytes (CP949).
constexpr Keyword kKeywords[] = {
    {"\xB9\xDD\xBA\xB9\xC8\xBD\xBC\xF6", ScriptVerb::kTries, "D"},   // "반복횟수"
    {"\xB1\xE2\xB4\xD9\xB8\xAE\xB1\xE2", ScriptVerb::kWait, "D"},    // "기다리기"
    {"\xB9\xCC\xB7\xE7\xB1\xE2", ScriptVerb::kPause, "D"},           // "미루기"
    {"\xC0\xFC\xC8\xAD\xB0\xC9\xB1\xE2", ScriptVerb::kDial, "S"},    // "전화걸기"
    {"\xBA\xB8\xB3\xBB\xB1\xE2", ScriptVerb::kSend, "S"},            // "보내기"
    {"\xB9\xDE\xB1\xE2", ScriptVerb::kReceive, "S"},                 // "받기"
    {"\xBA\xB8\xC0\xCC\xB1\xE2", ScriptVerb::kShow, "S"},            // "보이기"
    {"\xB0\xA1\xB1\xE2", ScriptVerb::kGoto, "L"},                    // "가기"
    {"\xB3\xAA\xB4\xB2\xB0\xA1\xB1\xE2", ScriptVerb::kBranch, "LL"}, // "나눠가기"
    {"\xB3\xA1\xB3\xBB\xB1\xE2", ScriptVerb::kEnd, ""},              // "끝내기"
    {"\xB8\xD8\xC3\xDF\xB1\xE2", ScriptVerb::kStop, ""},             // "멈추기"
};

// Works on raw bytes: in CP949 the second byte of a Korean character is 0x41 or higher, so neither
// blank can turn up inside one.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The next token from at on, and at moved past it; empty at the end of the line.
std::string_view NextToken(std::string_view line, std::size_t& at) {
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) {
        ++at;
    }
    return line.substr(start, at - start);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits to a number; values past the 32-bit range stay at its top.
DWORD NumberOf(std::string_view digits) {
    // Capping after every digit keeps the sum far below the 64-bit limit however many digits come.
    // For "4294967296" the last step gives 429496729 * 10 + 6, one past the top, so 4294967295 is
    // stored.
    unsigned long long value = 0;
    for (char c : digits) {
        value = std::min<unsigned long long>(value * 10 + static_cast<unsigned>(c - '0'), 0xFFFFFFFFull);
    }
    return static_cast<DWORD>(value);
}

// The byte a backslash escape stands for at text[at] (at moved past it), or -1 when it is wrong.
int BackslashEscape(std::string_view text, std::size_t& at) {
    const char c = text[at];
    if (IsDigit(c)) {
        int value = 0;
        // The digits are decimal, not octal as in C, and at most three are taken: \0651 gives byte
        // 65 ('A') and leaves the 1 as an ordinary character, while \7x stops after one digit.
        for (int n = 0; n < 3 && at < text.size() && IsDigit(text[at]); ++n, ++at) {
            value = value * 10 + (text[at] - '0');
        }
        // For example, \300 comes out as 300 - 256 = 44.
        return value & 0xFF; // the byte of the value, as a cast would give it
    }
    ++at;
    switch (c) {
    case '"':
    case '\\':
    case '^':
        return static_cast<unsigned char>(c);
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 't':
        return 9;
    case 'v':
        return 11;
    default:
        return -1;
    }
}

} // namespace

// On false, bytes still holds what was decoded up to the error, so callers must go by the result.
// An empty pair of quotes is valid and gives no bytes.
bool DecodeScriptString(std::string_view rest, std::string& bytes) {
    bytes.clear();
    std::size_t at = rest.find('"');
    if (at == std::string_view::npos) {
        return false;
    }
    ++at;
    while (at < rest.size()) {
        const char c = rest[at++];
        if (c == '"') {
            return true;
        }
        if (c == '\\' || c == '^') {
            if (at >= rest.size()) {
                return false;
            }
            int value;
            if (c == '\\') {
                value = BackslashEscape(rest, at);
            } else {
                char control = rest[at++];
                if (control >= 'a' && control <= 'z') {
                    control = static_cast<char>(control - 'a' + 'A');
                }
                // Caret notation: ^M is 77 - 64 = 13, ^m the same after the upper-casing above, ^[
                // is 27 and ^@ is 0. Characters outside 64 to 95, a double quote among them, make
                // the string wrong.
                value = control >= 64 && control <= 95 ? control - 64 : -1;
            }
            if (value < 0) {
                return false;
            }
            bytes.push_back(static_cast<char>(value));
        } else {
            bytes.push_back(c);
        }
    }
    return false; // no closing quote
}

// The colon stays part of the label, as it does in a parsed label argument, so SeekLabel can
// compare the two directly. The result points into line and lives no longer than its text.
std::string_view ScriptLineLabel(std::string_view line) {
    std::size_t at = 0;
    const std::string_view first = NextToken(line, at);
    return first.starts_with(':') ? first : std::string_view();
}

// A '#' opens a comment only as the first token; after a label it is looked up as a keyword and
// refused. On an argument error command is already partly overwritten, so it is usable only after
// kCommand.
ScriptLine ParseScriptLine(std::string_view line, ScriptCommand& command) {
    std::size_t at = 0;
    std::string_view word = NextToken(line, at);
    if (word.starts_with('#')) {
        return ScriptLine::kNoCommand;
    }
    if (word.starts_with(':')) {
        word = NextToken(line, at);
    }
    if (word.empty()) {
        return ScriptLine::kNoCommand;
    }
    const auto keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                      [&](const Keyword& k) { return k.text == word; });
    if (keyword == std::end(kKeywords)) {
        return ScriptLine::kUnknownKeyword;
    }
    command.verb = keyword->verb;
    for (std::size_t i = 0; i < keyword->arguments.size(); ++i) {
        ScriptSlot& slot = command.arguments[i];
        slot.number = 0;
        if (keyword->arguments[i] == 'S') {
            const std::string_view rest = line.substr(at);
            // Also true for an empty rest. Text without a quote is not a missing argument but a
            // bad string.
            if (std::all_of(rest.begin(), rest.end(), IsBlank)) {
                return ScriptLine::kMissingArgument;
            }
            if (!DecodeScriptString(rest, slot.text) || slot.text.size() > ScriptSlot::kMaxText) {
                return ScriptLine::kBadString;
            }
            continue;
        }
        const std::string_view token = NextToken(line, at);
        if (token.empty()) {
            return ScriptLine::kMissingArgument;
        }
        if (keyword->arguments[i] == 'D') {
            if (token.size() > ScriptSlot::kMaxText || !std::all_of(token.begin(), token.end(), IsDigit)) {
                return ScriptLine::kNotANumber;
            }
            slot.number = NumberOf(token);
        } else if (!token.starts_with(':') || token.size() > ScriptSlot::kMaxText) {
            return ScriptLine::kBadLabel;
        }
        slot.text.assign(token);
    }
    // Whatever follows the last argument is not looked at.
    return ScriptLine::kCommand;
}
