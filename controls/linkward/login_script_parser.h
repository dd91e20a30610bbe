// login_script_parser.h: the login-script language of the communication driver, one line at a
// time: comments, labels, the eleven Korean keywords and their number, label and string arguments
// with the string's escapes. It knows nothing of files or of the line; the interpreter
// (login_script.h) reads the member's script file through login_script_file.h and runs what this
// parses.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <string>
#include <string_view>

// The keywords in the order of the language's table; the value is the interpreter's machine state
// while the command is prepared.
enum class ScriptVerb : DWORD {
    kTries = 1,   // "반복횟수" D
    kWait = 2,    // "기다리기" D
    kPause = 3,   // "미루기" D
    kDial = 4,    // "전화걸기" S
    kSend = 5,    // "보내기" S
    kReceive = 6, // "받기" S
    kShow = 7,    // "보이기" S
    kGoto = 8,    // "가기" L
    kBranch = 9,  // "나눠가기" L L
    kEnd = 10,    // "끝내기"
    kStop = 11,   // "멈추기"
};

// One argument: its text (a number's digits, a label with its colon, or a string's bytes, which may
// hold NUL bytes) and, for a number, its value.
struct ScriptSlot {
    // The slot holds 128 bytes with the terminating NUL: a longer argument is refused.
    static constexpr std::size_t kMaxText = 127;

    std::string text;
    DWORD number = 0;
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::kStop;
    std::array<ScriptSlot, 2> arguments;
};

enum class ScriptLine {
    kCommand,         // the line holds a command
    kNoCommand,       // empty, a comment, or a label alone
    kUnknownKeyword,  // the keyword is not in the table
    kMissingArgument, // an argument is missing
    kNotANumber,      // a number argument holds something other than digits (or is too long)
    kBadLabel,        // a label argument does not begin with ':' (or is too long)
    kBadString,       // a string argument is wrong (or too long)
};

// Lines longer than this are cut to it; the rest of such a line is never read.
constexpr std::size_t kMaxScriptLine = 254;

// Parses one line (without its line end) into command.
ScriptLine ParseScriptLine(std::string_view line, ScriptCommand& command);

// The label a line carries: its first token when that begins with ':', else empty.
std::string_view ScriptLineLabel(std::string_view line);

// A string argument from the rest of its line: what stands before the first double quote is
// skipped, the string ends at the next unescaped double quote and anything after it is ignored.
// False when an escape is wrong or the closing quote is missing.
bool DecodeScriptString(std::string_view rest, std::string& bytes);
