// builtins_test.cpp: the built-in functions on small programs.
#include "script_test_support.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"

#include <gtest/gtest.h>

using namespace platform::script;
using platform::script::test::ControlOutcome;
using platform::script::test::Outcome;

namespace {

struct Case {
    const char* expression;
    const char* expected;
};

// The expression follows "F = " unbracketed, so a case such as Mid(...) = "x" assigns the result
// of the comparison. The whole function stands on one line, joined by colons, and the expression's
// source is printed when a case fails.
void ExpectValues(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string code = std::string("Function F: F = ") + c.expression + ": End Function";
        EXPECT_EQ(Outcome(code), c.expected) << c.expression;
    }
}

// The same through the script control; the value comes back as its text.
void ExpectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::string code = std::string("Function F: F = \"\" & (") + c.expression + "): End Function";
        EXPECT_EQ(ControlOutcome(code), c.expected) << c.expression;
    }
}

// Arithmetic on months and years clamps to the end of the month: 31 January plus one month is 28
// February, and 29 February 2000 plus one year is 28 February 2001. DateDiff counts boundaries
// crossed, not time elapsed, so 10:59:59 to 11:00:00 is one hour and 31 December to 1 January is
// one year. From Saturday 6 to Sunday 7 January 2001, "ww" gives 1 because a new week starts, but
// "w" gives 0 because no full seven days have passed.
TEST(ScriptBuiltins, DatesAreCheckedAndComputed) {
    // The packed answers split like this: "26021" is quarter 2, day 60 of the year, and Monday as
    // weekday 2, or 1 when weeks start on Monday. "53152" is week 53, since 2 January 2005 still
    // belongs to the last week of 2004, then week 1 for the next day, then week 52 under the
    // first-full-week rule. "130121530" is hours 13, 0, 12 and 15 and minute 30, so 12 AM is hour
    // 0 and 12 PM hour 12. Text that is no date raises error 13, while a bad interval, month
    // number or resulting year raises error 5.
    ExpectTexts({
        {"IsDate(\"2001-02-29\") & IsDate(\"2000-02-29\") & IsDate(\"2001-04-31\") & IsDate(\"\") & "
         "IsDate(\"12:30\") & IsDate(\"2/29/2001\") & Month(\"2/3/2001\")",
         "FalseTrueFalseFalseTrueFalse2"},
        {"CDate(\"2001-02-30\")", "Error 13 line 1"},
        {"DateAdd(\"m\", 1, \"2001-01-31\") & \"|\" & DateAdd(\"yyyy\", 1, \"2000-02-29\") & \"|\" & "
         "DateAdd(\"q\", -1, \"2001-01-15\") & \"|\" & DateAdd(\"d\", -1, \"2001-03-01\") & \"|\" & "
         "DateAdd(\"ww\", 2, \"2001-01-01\") & \"|\" & DateAdd(\"h\", 25, \"2001-01-01\") & \"|\" & "
         "DateAdd(\"s\", 59, \"2001-01-01 10:00:01\")",
         "2001-02-28|2001-02-28|2000-10-15|2001-02-28|2001-01-15|2001-01-02 \xEC\x98\xA4\xEC\xA0\x84 "
         "1:00:00|2001-01-01 "
         "\xEC\x98\xA4\xEC\xA0\x84 10:01:00"}, // 오전: AM
        {"DateDiff(\"d\", \"2001-01-01\", \"2001-03-01\") & \"|\" & DateDiff(\"m\", \"2001-01-31\", "
         "\"2001-02-01\") & \"|\" & DateDiff(\"yyyy\", \"2000-12-31\", \"2001-01-01\") & \"|\" & "
         "DateDiff(\"ww\", \"2001-01-06\", \"2001-01-07\") & DateDiff(\"w\", \"2001-01-06\", \"2001-01-07\") "
         "& "
         "DateDiff(\"ww\", \"2001-01-07\", \"2001-01-08\", vbMonday) & \"|\" & "
         "DateDiff(\"h\", \"2001-01-01 10:59:59\", \"2001-01-01 11:00:00\") & "
         "DateDiff(\"n\", \"2001-01-01 11:00:00\", \"2001-01-01 10:59:59\") & \"|\" & "
         "DateDiff(\"q\", \"2001-03-31\", \"2001-04-01\")",
         "59|1|1|101|1-1|1"},
        {"DatePart(\"q\", \"2001-05-01\") & DatePart(\"y\", \"2001-03-01\") & DatePart(\"w\", "
         "\"2001-01-01\") & "
         "DatePart(\"w\", \"2001-01-01\", vbMonday) & \"|\" & DatePart(\"ww\", \"2001-01-01\") & "
         "DatePart(\"ww\", \"2001-12-31\") & \"|\" & DatePart(\"ww\", \"2005-01-02\", vbMonday, "
         "vbFirstFourDays) & "
         "DatePart(\"ww\", \"2005-01-03\", vbMonday, vbFirstFourDays) & DatePart(\"ww\", \"2005-01-01\", "
         "vbSunday, vbFirstFullWeek) & \"|\" & DatePart(\"n\", \"2001-01-01 10:42:00\")",
         "26021|153|53152|42"},
        {"Weekday(\"2001-01-01\") & Weekday(\"2001-01-01\", vbMonday) & Weekday(\"2001-01-07\", vbMonday)",
         "217"},
        {"MonthName(3) & MonthName(12, True) & WeekdayName(1) & WeekdayName(7, True) & WeekdayName(1, False, "
         "vbMonday)",
         "3\xEC\x9B\x94"
         "12\xEC\x9B\x94"
         "\xEC\x9D\xBC\xEC\x9A\x94\xEC\x9D\xBC"
         "\xED\x86\xA0"
         "\xEC\x9B\x94\xEC\x9A\x94\xEC\x9D\xBC"}, // 3월 12월 일요일 토 월요일
        {"DateValue(\"2001-02-03 10:00:00\") & \"|\" & TimeValue(\"2001-02-03 10:00:00\")",
         "2001-02-03|\xEC\x98\xA4\xEC\xA0\x84 10:00:00"},
        // AM and PM, or the Korean words for them, around the time.
        {"Hour(TimeValue(\"1:45 pm\")) & Hour(\"12:05 AM\") & Hour(\"12:05 PM\") & "
         "Hour(\"2001-02-03 \xEC\x98\xA4\xED\x9B\x84 3:04:05\") & Minute(CDate(\"\xEC\x98\xA4\xEC\xA0\x84 "
         "12:30\")) & "
         "IsDate(\"13:00 PM\") & IsDate(\"1:00 AM PM\") & IsDate(\"PM\")",
         "130121530FalseFalseFalse"},
        {"CStr(CDate(0)) & \"|\" & (CDate(CStr(#2001-02-03 13:04:05#)) = #2001-02-03 13:04:05#)",
         "\xEC\x98\xA4\xEC\xA0\x84 12:00:00|True"},
        {"DateAdd(\"x\", 1, Now)", "Error 5 line 1"},
        {"MonthName(13)", "Error 5 line 1"},
        {"DateAdd(\"yyyy\", 9000, \"2001-01-01\")", "Error 5 line 1"},
    });
}

// FormatNumber rounds 2.5 up to 3, unlike CInt and Round, which give 2. Its optional arguments set
// the digits, the leading zero, brackets for negatives and grouping, so -1234.5 with 1, -1, -1, 0
// becomes (1234.5). Currency shows no decimals unless asked, hence 1234.5 as 1,235. The short time
// is on the 24-hour clock without seconds, and the format number 5 is refused because the named
// formats run from 0 to 4.
TEST(ScriptBuiltins, FormatFunctionsFollowTheKoreanLocale) {
    ExpectTexts({
        {"FormatNumber(1234.567) & \"|\" & FormatNumber(0.5, 2, 0) & \"|\" & FormatNumber(-1234.5, 1, -1, "
         "-1, 0) & "
         "\"|\" & FormatNumber(2.5, 0) & \"|\" & FormatNumber(1234567, 0)",
         "1,234.57|.50|(1234.5)|3|1,234,567"},
        {"FormatPercent(0.1234) & \"|\" & FormatPercent(1, 0) & \"|\" & FormatCurrency(1234.5) & \"|\" & "
         "FormatCurrency(-5, 2)",
         "12.34%|100%|\xEF\xBF\xA6"
         "1,235|-\xEF\xBF\xA6"
         "5.00"}, // the full-width won sign
        {"FormatDateTime(\"2001-02-03 13:04:05\") & \"|\" & FormatDateTime(\"2001-02-03 13:04:05\", "
         "vbLongDate) & "
         "\"|\" & FormatDateTime(\"2001-02-03 13:04:05\", vbShortDate) & \"|\" & "
         "FormatDateTime(\"2001-02-03 13:04:05\", vbLongTime) & \"|\" & FormatDateTime(\"2001-02-03 "
         "13:04:05\", "
         "vbShortTime)",
         "2001-02-03 \xEC\x98\xA4\xED\x9B\x84 1:04:05|2001\xEB\x85\x84 2\xEC\x9B\x94 3\xEC\x9D\xBC "
         "\xED\x86\xA0\xEC\x9A\x94\xEC\x9D\xBC|"
         "2001-02-03|\xEC\x98\xA4\xED\x9B\x84 1:04:05|13:04"},
        {"FormatDateTime(Now, 5)", "Error 5 line 1"},
    });
}

// The byte functions count two bytes for each UTF-16 character: LenB of three characters is 6,
// MidB from byte 3 for 2 bytes is the second character, and InStrB finds "b" in "abc" at byte 3.
// Filter respects case unless told otherwise, and no match leaves an empty array with upper bound
// -1. Unescape keeps a malformed sequence such as %zz as it is. RGB puts red in the low byte, so
// (255, 128, 0) is 255 + 128 * 256 = 33023; 300 is cut to 255, but a negative part is an error.
TEST(ScriptBuiltins, ByteFormsFilterEscapeAndRgb) {
    ExpectTexts({
        {"LenB(\"ab\xEA\xB0\x80\") & AscB(\"A\") & ChrB(66) & LeftB(\"abcd\", 4) & MidB(\"abcd\", 3, 2) & "
         "RightB(\"abcd\", 2) & InStrB(\"abc\", \"b\")",
         "665Babbd3"},
        {"Join(Filter(Array(\"apple\", \"Banana\", \"cherry\"), \"an\"), \"|\") & \"/\" & "
         "Join(Filter(Array(\"apple\", \"Banana\", \"cherry\"), \"an\", False), \"|\") & \"/\" & "
         "Join(Filter(Array(\"AN\", \"x\"), \"an\", True, vbTextCompare)) & \"/\" & "
         "UBound(Filter(Array(\"a\"), \"z\"))",
         "Banana/apple|cherry/AN/-1"},
        {"Escape(\"a b/\xEA\xB0\x80!~\") & \"|\" & Unescape(\"%41%u00E9%zz%\")",
         "a%20b/%uAC00%21%7E|A\xC3\xA9%zz%"},
        {"RGB(255, 128, 0) & \"|\" & RGB(300, 0, 1) & \"|\" & TypeName(RGB(0, 0, 0))", "33023|65791|Long"},
        {"RGB(-1, 0, 0)", "Error 5 line 1"},
    });
}

// Option Explicit turns an unknown name into an error; without it a missing constant would quietly
// join as empty text. Digits that run together are separate constants: "325" is 3, 2 and 5, and
// "512768" is 512 and 768.
TEST(ScriptBuiltins, NamedConstantsExistUnderOptionExplicit) {
    EXPECT_EQ(ControlOutcome(
                  "Option Explicit\nFunction F\nF = vbCritical & \"|\" & vbExclamation & \"|\" & "
                  "vbYesNoCancel & vbAbortRetryIgnore & vbRetryCancel & \"|\" & vbDefaultButton3 & "
                  "vbDefaultButton4 & \"|\" & vbAbort & vbRetry & vbIgnore & \"|\" & vbMonday & "
                  "vbSaturday & vbUseSystemDayOfWeek & vbFirstJan1 & vbFirstFourDays & vbFirstFullWeek & "
                  "\"|\" & vbByte & \",\" & vbSingle & vbCurrency & vbError & vbVariant & \"|\" & "
                  "vbGeneralDate & vbLongDate & vbShortDate & vbLongTime & vbShortTime & \"|\" & "
                  "AscW(vbBack) & AscW(vbFormFeed) & AscW(vbVerticalTab) & \"|\" & vbRed & \",\" & "
                  "vbBlue & \",\" & vbWhite & \",\" & vbCyan\nEnd Function"),
              "16|48|325|512768|345|270123|17,461012|01234|81211|255,16711680,16777215,16776960");
}

// Positions count from 1 and 0 means not found, so "3402" is 3, 4, 0 and 2. Splitting an empty
// text gives upper bound -1, and a limit of 2 gives upper bound 1, the "-11" at the end of the
// Split case. Asc and AscW answer as signed 16-bit numbers: character 44032 comes back from AscW
// as 44032 - 65536 = -21504, while ChrW takes 44032 itself.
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

// Conversions round halves to the even neighbour: CInt gives 2 for 2.5 and 4 for 3.5, and CLng
// gives -2 for -1.5. Hex follows the width of the type, so -1 as an Integer is FFFF while -65536,
// a Long, takes eight digits. Fix cuts towards zero and Int goes down, giving -2 and -3 for -2.5.
// Doubles print with at most 15 significant digits, which is why 0.1 + 0.2 shows as 0.3. "2882047"
// is the types 2, 8, 8204 and 7.
TEST(ScriptBuiltins, ConversionsAndArithmetic) {
    ExpectValues({
        {"CInt(2.5) & CInt(3.5) & CInt(\"12\") & CLng(-1.5)", "2412-2"},
        {"CBool(2) & CBool(\"False\") & CStr(1.5) & CDbl(\"1E3\")", "TrueFalse1.51000"},
        // Thousands separators group the whole part of a number in text.
        {"CDbl(\"1,234.5\") & \"|\" & IsNumeric(\"1,234\") & CLng(\"-1,000\") & \"|\" & IsNumeric(\",1\") & "
         "IsNumeric(\"1.5,0\") & (\"1,000\" + 1)",
         "1234.5|True-1000|FalseFalse1001"},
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
        {"TypeName(Rnd) & TypeName(Rnd(0)) & TypeName(Abs(Empty)) & TypeName(Int(Empty)) & Fix(Empty)",
         "SingleSingleIntegerInteger0"},
        {"1E+20 & \" \" & 0.1 + 0.2 & \" \" & 1 / 3", "1E+20 0.3 0.333333333333333"},
    });
}

// Randomize alone does not restart the sequence; Rnd with a negative argument first puts the
// generator in a known state, so both rounds draw the same number. Rnd(0) repeats the last number
// drawn, here b.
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
    // mktime reads the fields as local time, and tm_isdst of -1 lets it work out daylight saving
    // itself, so the script has to answer in local time to match.
    clock.SetWallTime(std::chrono::system_clock::from_time_t(std::mktime(&when)));
    // Timer counts seconds since midnight: 13 * 3600 + 5 * 60 + 9 = 47109. The date is a Thursday,
    // weekday 5 when Sunday is 1. Month 13 of 2026 rolls over to January 2027.
    ExpectValues({
        {"Year(Now) & \"-\" & Month(Now) & \"-\" & Day(Now) & \" \" & Hour(Now) & \":\" & Minute(Now) & "
         "\":\" & "
         "Second(Now)",
         "2026-12-17 13:5:9"},
        {"Date & \"|\" & Time & \"|\" & Weekday(Date) & \"|\" & Timer & TypeName(Timer)",
         "2026-12-17|\xEC\x98\xA4\xED\x9B\x84 1:05:09|5|47109Single"}, // 오후: PM
        {"DateSerial(2026, 13, 1) & \"|\" & TimeSerial(1, 2, 3) & \"|\" & Year(\"2001-02-03\") & "
         "IsDate(\"x\")",
         "2027-01-01|\xEC\x98\xA4\xEC\xA0\x84 1:02:03|2001False"},
    });
}

TEST(ScriptBuiltins, MsgBoxShowsTheBoxAskedForAndAnswersTheButtonPressed) {
    // Every box is answered with IDABORT, which is 3, whatever buttons it shows; five boxes used
    // as values therefore give "33333". The sixth is called as a statement, so it is recorded but
    // adds nothing to the result.
    platform::PromptRecorder prompts(platform::IDABORT);
    EXPECT_EQ(ControlOutcome(
                  "Function F\nF = MsgBox(\"\xEC\x95\x88\xEB\x85\x95\", vbYesNo + vbQuestion, \"t\") & "
                  "MsgBox(\"x\", vbAbortRetryIgnore + vbCritical) & MsgBox(\"x\") & "
                  "MsgBox(\"x\", vbOKCancel + vbExclamation + vbDefaultButton2) & MsgBox(\"x\", 4 + 4096)"
                  "\nMsgBox \"x\", , \"t2\"\nEnd Function"),
              "33333");
    ASSERT_EQ(prompts.Shown().size(), 6u);
    EXPECT_EQ(prompts.Shown()[0].text, "\xBE\xC8\xB3\xE7"); // CP949
    EXPECT_EQ(prompts.Shown()[0].caption, "t");
    EXPECT_EQ(prompts.Shown()[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(prompts.Shown()[1].type, platform::MB_ABORTRETRYIGNORE | platform::MB_ICONHAND);
    // A box without a title argument gets this default caption.
    EXPECT_EQ(prompts.Shown()[1].caption, "VBScript");
    EXPECT_EQ(prompts.Shown()[2].type, platform::MB_OK);
    // OK and Cancel (1), the exclamation icon (48) and the second button as default (256).
    EXPECT_EQ(prompts.Shown()[3].type, 1u + 48u + 256u);
    EXPECT_EQ(prompts.Shown()[4].type, platform::MB_YESNO); // the modality bit has no meaning here
    EXPECT_EQ(prompts.Shown()[5].type, platform::MB_OK);
    EXPECT_EQ(prompts.Shown()[5].caption, "t2");
}

TEST(ScriptBuiltins, InputBoxAsksForALineAndCancelGivesAnEmptyText) {
    platform::PromptRecorder prompts(platform::IDOK);
    // Three replies are queued for four boxes, so the last one falls back to the recorder's IDOK.
    // The only queued input goes to the first box; the last, accepted without one, returns its
    // default text 42.
    prompts.QueueReply(platform::IDOK);
    prompts.QueueReply(platform::IDCANCEL);
    prompts.QueueReply(platform::IDCANCEL);
    prompts.QueueInput("\xC8\xAB"); // CP949
    // A cancelled box still gives a String, of length 0, which is why the middle part reads
    // "String0". It takes two boxes to check this, one for the type and one for the length.
    EXPECT_EQ(
        ControlOutcome("Function F\nF = InputBox(\"\xEC\x9D\xB4\xEB\xA6\x84?\", \"t\", \"guest\") & \"|\" & "
                       "TypeName(InputBox(\"x\", , \"d\")) & Len(InputBox(\"x\", , \"d\")) & \"|\" & "
                       "InputBox(\"y\", , 42, 100, 100)\nEnd Function"),
        "\xED\x99\x8D|String0|42");
    ASSERT_EQ(prompts.Shown().size(), 4u);
    EXPECT_EQ(prompts.Shown()[0].kind, platform::PromptKind::TextInput);
    EXPECT_EQ(prompts.Shown()[0].text, "\xC0\xCC\xB8\xA7?");
    EXPECT_EQ(prompts.Shown()[0].caption, "t");
    EXPECT_EQ(prompts.Shown()[0].input, "guest");
    EXPECT_EQ(prompts.Shown()[3].caption, "VBScript");
    EXPECT_EQ(prompts.Shown()[3].input, "42");
    EXPECT_EQ(ControlOutcome("Function F\nF = InputBox(Null)\nEnd Function"), "Error 94 line 2");
}

} // namespace
