// builtins_test.cpp: the built-in functions on small programs.
#include "script_test_support.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"

#include <gtest/gtest.h>

using namespace platform::script;
using platform::script::test::Outcome;

namespace {

struct Case {
    const char* expression;
    const char* expected;
};

void ExpectValues(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string code = std::string("Function F: F = ") + c.expression + ": End Function";
        EXPECT_EQ(Outcome(code), c.expected) << c.expression;
    }
}

TEST(ScriptBuiltins, Strings) {
    ExpectValues({
        {"Len(\"abc\") & Len(\"\xED\x95\x9C\xEA\xB8\x80\") & Len(12.5)",
         "324"}, // a Korean word is two characters
        {"Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 2, 3) & Mid(\"abc\", 2)", "abefbcdbc"},
        {"Mid(\"\xED\x95\x9C\xEA\xB8\x80\xEA\xB3\xBC\", 2, 1) = \"\xEA\xB8\x80\"", "True"},
        {"InStr(\"hello\", \"l\") & InStr(4, \"hello\", \"l\") & InStr(\"hello\", \"z\") & InStr(1, \"ABC\", "
         "\"b\", 1)",
         "3402"},
        {"InStrRev(\"a.b.c\", \".\") & InStrRev(\"abc\", \"x\")", "40"},
        {"UCase(\"aB\") & LCase(\"Cd\") & \"[\" & Trim(\"  x \") & \"]\" & \"[\" & LTrim(\" y\") & RTrim(\"z "
         "\") & \"]\"",
         "ABcd[x][yz]"},
        {"Space(2) & String(3, \"ab\") & StrReverse(\"xyz\")", "  aaazyx"},
        {"StrComp(\"a\", \"b\") & StrComp(\"A\", \"a\", 1) & StrComp(\"b\", \"a\")", "-101"},
        {"Replace(\"a-b-c\", \"-\", \"+\") & Replace(\"aXbx\", \"x\", \"\", 1, -1, 1)", "a+b+cab"},
        {"Join(Split(\"a,b,,c\", \",\"), \"|\") & UBound(Split(\"\")) & UBound(Split(\"a b c\", \" \", 2))",
         "a|b||c-11"},
        {"Asc(\"A\") & \"|\" & Asc(\"\xEA\xB0\x80\") & \"|\" & Chr(-20319) & \"|\" & Chr(66)",
         "65|-20319|\xEA\xB0\x80|B"},
        {"AscW(\"\xEA\xB0\x80\") & ChrW(44032)", "-21504\xEA\xB0\x80"},
    });
}

TEST(ScriptBuiltins, ConversionsAndArithmetic) {
    ExpectValues({
        {"CInt(2.5) & CInt(3.5) & CInt(\"12\") & CLng(-1.5)", "2412-2"},
        {"CBool(2) & CBool(\"False\") & CStr(1.5) & CDbl(\"1E3\")", "TrueFalse1.51000"},
        {"Hex(255) & \"|\" & Hex(-1) & \"|\" & Oct(8) & \"|\" & Hex(-65536)", "FF|FFFF|10|FFFF0000"},
        {"Fix(-2.5) & Int(-2.5) & Round(2.5) & Round(1.2345, 2) & Abs(-3) & Sgn(-0.1)", "-2-321.233-1"},
        {"Sqr(16) & Exp(0) & Log(1) & Sin(0) & Cos(0) & Atn(0) & Tan(0)", "4100100"},
        {"IsNumeric(\"12\") & IsNumeric(\"x\") & IsEmpty(Empty) & IsNull(Null) & IsArray(Array()) & "
         "IsObject(Nothing)",
         "TrueFalseTrueTrueTrueTrue"},
        {"TypeName(1) & TypeName(70000) & TypeName(1.5) & TypeName(\"\") & TypeName(True) & TypeName(Null) & "
         "TypeName(Empty) & TypeName(Nothing) & TypeName(Array())",
         "IntegerLongDoubleStringBooleanNullEmptyNothingVariant()"},
        {"VarType(1) & VarType(\"a\") & VarType(Array(1)) & VarType(Now)", "2882047"},
        {"UBound(Array(1, 2, 3)) & LBound(Array(1))", "20"},
        {"1E+20 & \" \" & 0.1 + 0.2 & \" \" & 1 / 3", "1E+20 0.3 0.333333333333333"},
    });
}

TEST(ScriptBuiltins, RndIsRepeatableAfterANegativeSeed) {
    const std::string code =
        "Function F\nDim a, b\nRnd -1: Randomize 3: a = Rnd\nRnd -1: Randomize 3: b = Rnd\n"
        "F = (a = b) And a >= 0 And a < 1 And Rnd(0) = b\nEnd Function";
    EXPECT_EQ(Outcome(code), "True");
}

TEST(ScriptBuiltins, DatesComeFromTheProcessClock) {
    platform::TestClock clock;
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 17;
    when.tm_hour = 13;
    when.tm_min = 5;
    when.tm_sec = 9;
    when.tm_isdst = -1;
    clock.SetWallTime(std::chrono::system_clock::from_time_t(std::mktime(&when)));
    ExpectValues({
        {"Year(Now) & \"-\" & Month(Now) & \"-\" & Day(Now) & \" \" & Hour(Now) & \":\" & Minute(Now) & "
         "\":\" & "
         "Second(Now)",
         "2026-12-17 13:5:9"},
        {"Date & \"|\" & Time & \"|\" & Weekday(Date) & \"|\" & Timer", "2026-12-17|13:05:09|5|47109"},
        {"DateSerial(2026, 13, 1) & \"|\" & TimeSerial(1, 2, 3) & \"|\" & Year(\"2001-02-03\") & "
         "IsDate(\"x\")",
         "2027-01-01|01:02:03|2001False"},
    });
}

TEST(ScriptBuiltins, MsgBoxOffersOnlyPlainBoxes) {
    platform::PromptRecorder prompts(platform::IDYES);
    EXPECT_EQ(Outcome("Function F: F = MsgBox(\"\xEC\x95\x88\xEB\x85\x95\", vbYesNo + vbQuestion, \"t\"): "
                      "End Function"),
              "6");
    // An abort box with the stop icon becomes a plain OK box with the information icon.
    EXPECT_EQ(Outcome("Function F: F = MsgBox(\"x\", 2 + 16): End Function"), "6");
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].text, "\xBE\xC8\xB3\xE7"); // CP949
    EXPECT_EQ(prompts.Shown()[0].caption, "t");
    EXPECT_EQ(prompts.Shown()[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(prompts.Shown()[1].type, platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace
