// login_script_parser_test.cpp: the login-script language line by line (comments, labels, keywords,
// the three argument kinds and their limits, the string's escapes) and the script file's reading
// (line ends, over-long lines, line numbers, the search for a label).
#include "controls/linkward/login_script_file.h"
#include "controls/linkward/login_script_parser.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "반복횟수", "기다리기", "보내기", "가기", "나눠가기", "끝내기"
const std::string kTries = "\xB9\xDD\xBA\xB9\xC8\xBD\xBC\xF6";
const std::string kWait = "\xB1\xE2\xB4\xD9\xB8\xAE\xB1\xE2";
const std::string kSend = "\xBA\xB8\xB3\xBB\xB1\xE2";
const std::string kGoto = "\xB0\xA1\xB1\xE2";
const std::string kBranch = "\xB3\xAA\xB4\xB2\xB0\xA1\xB1\xE2";
const std::string kEnd = "\xB3\xA1\xB3\xBB\xB1\xE2";

// One row of the parse table. A row expecting no command gives just the line and its result. The
// remaining fields have defaults and are compared only for kCommand, so a command without a number
// expects 0.
struct LineCase {
    std::string line;
    ScriptLine result;
    ScriptVerb verb = ScriptVerb::kStop;
    std::string first = {};
    DWORD number = 0;
    std::string second = {};
};

// The limits come in pairs on either side of 127 bytes: a string of 127 characters parses and one
// of 128 is kBadString, while a label counts its colon, so ":" plus 126 letters fits and ":" plus
// 127 is kBadLabel. Too many digits (128) are kNotANumber. A "#" makes a comment at the start of
// the line but not after a label, where it is read as a keyword.
TEST(LoginScriptLine, ParsesKeywordsAndArguments) {
    const LineCase cases[] = {
        {"", ScriptLine::kNoCommand},
        {" \t ", ScriptLine::kNoCommand},
        {"#" + kSend + " \"x\"", ScriptLine::kNoCommand},
        {"  :alone", ScriptLine::kNoCommand},
        {":lbl #not-a-comment", ScriptLine::kUnknownKeyword},
        {"SEND \"x\"", ScriptLine::kUnknownKeyword},
        {kSend + "\"x\"", ScriptLine::kUnknownKeyword}, // one token
        {kTries + " 0", ScriptLine::kCommand, ScriptVerb::kTries, "0", 0},
        {kWait + "\t42 tokens after the argument", ScriptLine::kCommand, ScriptVerb::kWait, "42", 42},
        {kWait + " 99999999999", ScriptLine::kCommand, ScriptVerb::kWait, "99999999999", 0xFFFFFFFF},
        {kWait, ScriptLine::kMissingArgument},
        {kWait + " -1", ScriptLine::kNotANumber},
        {kWait + " 1O", ScriptLine::kNotANumber},
        {kWait + " " + std::string(128, '1'), ScriptLine::kNotANumber},
        {":here " + kSend + " \"x\"", ScriptLine::kCommand, ScriptVerb::kSend, "x"},
        {kSend + " skipped \"a b\" ignored \"", ScriptLine::kCommand, ScriptVerb::kSend, "a b"},
        {kSend + " \"" + std::string(127, 's') + "\"", ScriptLine::kCommand, ScriptVerb::kSend,
         std::string(127, 's')},
        {kSend + " \"" + std::string(128, 's') + "\"", ScriptLine::kBadString},
        {kSend + " \t ", ScriptLine::kMissingArgument},
        {kSend + " abc", ScriptLine::kBadString},
        {kGoto + " :" + std::string(126, 'l'), ScriptLine::kCommand, ScriptVerb::kGoto,
         ":" + std::string(126, 'l')},
        {kGoto + " :" + std::string(127, 'l'), ScriptLine::kBadLabel},
        {kGoto + " start", ScriptLine::kBadLabel},
        {kBranch + " :a :b", ScriptLine::kCommand, ScriptVerb::kBranch, ":a", 0, ":b"},
        {kBranch + " :a", ScriptLine::kMissingArgument},
        {kBranch + " :a b", ScriptLine::kBadLabel},
        {kEnd + " whatever follows", ScriptLine::kCommand, ScriptVerb::kEnd},
    };
    for (const LineCase& c : cases) {
        // Fresh for each row, so an argument left by an earlier line cannot make a later one pass.
        ScriptCommand command;
        EXPECT_EQ(ParseScriptLine(c.line, command), c.result) << c.line;
        // After an error the contents of command are left unchecked; callers are promised just the
        // result.
        if (c.result == ScriptLine::kCommand) {
            EXPECT_EQ(command.verb, c.verb) << c.line;
            EXPECT_EQ(command.arguments[0].text, c.first) << c.line;
            // A number beyond 32 bits is clamped, not wrapped: 99999999999 gives 0xFFFFFFFF while
            // the text keeps all its digits.
            EXPECT_EQ(command.arguments[0].number, c.number) << c.line;
            // The branch is the one verb in the table with two arguments; for the others the
            // second slot is not looked at.
            if (c.verb == ScriptVerb::kBranch) {
                EXPECT_EQ(command.arguments[1].text, c.second) << c.line;
            }
        }
    }
}

// A backslash takes up to three decimal digits, so \65 is "A" and \1234 is byte 123, "{", followed
// by a plain "4". A caret keeps the low five bits of its character: ^M and ^m both give 0x0D.
// Expected values holding a NUL carry an explicit length, as the literal would otherwise end
// there.
TEST(LoginScriptLine, StringEscapes) {
    const std::pair<std::string, std::string> good[] = {
        {R"("q\"\\\^")", "q\"\\^"},
        {R"("\a\b\f\n\r\t\v")", "\a\b\f\n\r\t\v"},
        {R"("\65\0\255\1234")", std::string("A\0\xFF{4", 5)},
        {R"("^M^[^@^m^_")", std::string("\r\x1B\0\r\x1F", 5)},
        {"\"\xC7\xD1\xB1\xDB\"", "\xC7\xD1\xB1\xDB"}, // "한글" stands for itself
        {R"("")", ""},
    };
    for (const auto& [text, bytes] : good) {
        std::string decoded;
        EXPECT_TRUE(DecodeScriptString(text, decoded)) << text;
        EXPECT_EQ(decoded, bytes) << text;
    }
    // Refused are an unknown escape, a caret before a digit or the closing quote, a missing
    // opening quote, and strings that never close, including one whose last quote is escaped and
    // one that ends on its backslash.
    for (const std::string text : {R"("\q")", R"("^1")", R"("^")", R"("abc)", R"("a\")", "abc", R"("\)"}) {
        std::string decoded;
        EXPECT_FALSE(DecodeScriptString(text, decoded)) << text;
    }
}

// The file holds eight lines. The 300-byte fourth is cut to kMaxScriptLine, and the fifth has
// exactly that length and must come out untouched.
TEST(LoginScriptFile, ReadsLinesWithTheirNumbers) {
    TempFolder folder;
    const std::string exact(kMaxScriptLine, 'e');
    const std::string path = folder
                                 .Write("A.SCR", "a\r\n\nb\n" + std::string(300, 'x') + "\r\n" + exact +
                                                     "\r\n:lbl " + kEnd + "\r\ninner\rcr\nlast")
                                 .string();
    ScriptFile file;
    ASSERT_TRUE(file.Open(path));
    // The rest of the cut line is dropped instead of becoming a line, which keeps later numbers
    // right. A CR goes when an LF follows but stays inside "inner\rcr", and "last" counts without
    // any line end.
    const std::string expected[] = {
        "a", "", "b", std::string(kMaxScriptLine, 'x'), exact, ":lbl " + kEnd, "inner\rcr", "last"};
    std::string line;
    for (const std::string& want : expected) {
        ASSERT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, want) << file.LineNumber();
    }
    // The failed read still moves the number on, from 8 to 9.
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(file.LineNumber(), 9) << "the end of the file is one past the last line";

    ASSERT_TRUE(file.SeekLabel(":lbl"));
    EXPECT_EQ(file.LineNumber(), 5);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, ":lbl " + kEnd);
    EXPECT_EQ(file.LineNumber(), 6);
    // A label matches whole: ":lb" is a mere prefix of ":lbl" and is not found.
    EXPECT_FALSE(file.SeekLabel(":lb"));
    EXPECT_FALSE(file.SeekLabel(""));
}

// A missing path and a folder both fail and leave the object closed, yet the same object can open
// a proper file afterwards.
TEST(LoginScriptFile, OnlyPlainFilesOpen) {
    TempFolder folder;
    ScriptFile file;
    EXPECT_FALSE(file.Open((folder.path() / "MISSING.SCR").string()));
    EXPECT_FALSE(file.Open(folder.path().string()));
    EXPECT_FALSE(file.IsOpen());
    // An empty file opens; its first read fails with the number at 1, one past its zero lines.
    ASSERT_TRUE(file.Open(folder.Write("EMPTY.SCR", "").string()));
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(file.LineNumber(), 1);
}

} // namespace
