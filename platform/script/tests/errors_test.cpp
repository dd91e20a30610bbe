// errors_test.cpp: error numbers and lines, On Error Resume Next with Err, and the bounds that stop
// hostile programs (each an error, never a crash or a hang).
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace platform::script;
using platform::script::test::ControlOutcome;
using platform::script::test::ExpectThroughControl;
using platform::script::test::Outcome;

namespace {

// A program and the outcome of its function F as text: either the value returned or "Error n line
// m".
struct Case {
    const char* code;
    const char* expected;
};

TEST(ScriptErrors, RunTimeErrorsCarryTheLanguagesNumberAndLine) {
    const Case cases[] = {
        {"Function F\nDim a\na = 1 / 0\nEnd Function", "Error 11 line 3"},
        {"Function F\nF = 1 \\ 0\nEnd Function", "Error 11 line 2"},
        {"Function F\nF = \"x\" * 2\nEnd Function", "Error 13 line 2"},
        {"Function F\nDim a(2)\nF = a(3)\nEnd Function", "Error 9 line 3"},
        {"Function F\nDim o\nSet o = Nothing\nF = o.Name\nEnd Function", "Error 424 line 4"},
        {"Function F\nF = Err.NoSuchThing\nEnd Function", "Error 438 line 2"},
        {"Function F\nF = CInt(40000)\nEnd Function", "Error 6 line 2"},
        {"Function F\nF = Left(\"a\")\nEnd Function", "Error 450 line 2"},
        {"Sub S(a): End Sub\nFunction F\nS 1, 2\nEnd Function", "Error 450 line 3"},
        {"Function F\nF = Nope(1)\nEnd Function", "Error 13 line 2"},
        {"Option Explicit\nFunction F\nF = undeclared\nEnd Function", "Error 500 line 3"},
        {"Const C = 1\nFunction F\nC = 2\nEnd Function", "Error 501 line 3"},
        {"Function F\nvbRed = 1\nEnd Function", "Error 501 line 2"}, // the language's own constants
        {"vbTab = 1\nFunction F\nEnd Function", "Error 501 line 1"},
        {"Dim vbTab: vbTab = 1\nFunction F\nF = vbTab\nEnd Function", "1"}, // unless declared
        {"Function F\nF = Mid(\"abc\", 0)\nEnd Function", "Error 5 line 2"},
        {"Function F\nF = Null + Len(Null) & Left(Null, 1)\nF = CLng(Null)\nEnd Function", "Error 94 line 3"},
        {"Function F\nErr.Raise 1000 + 5\nEnd Function", "Error 1005 line 2"},
        {"Sub Inner\nDim x: x = 1 / 0\nEnd Sub\nFunction F\nInner\nEnd Function", "Error 11 line 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.code), c.expected) << c.code;
    }
}

TEST(ScriptErrors, SyntaxErrorsAreFoundBeforeAnythingRuns) {
    const Case cases[] = {
        {"Function F\nF = (1 + \nEnd Function", "Error 1002 line 2"},
        {"Function F\nIf 1 Then\nF = 1\nEnd Function", "Error 1012 line 4"},
        {"Function F\nFor i = 1 To 2\nEnd Function", "Error 1020 line 3"},
        {"Function F\nF = \"open\nEnd Function", "Error 1033 line 2"},
        {"Function F\nF = 1 2\nEnd Function", "Error 1025 line 2"},
        {"Function F\nF = 1 # 2\nEnd Function", "Error 1032 line 2"},
        {"Sub F\nExit Function\nEnd Sub", "Error 1039 line 2"},
        {"Function F\nDim F\nEnd Function", "Error 1041 line 2"},
        {"Function F\nDo\nF = 1\nEnd Function", "Error 1019 line 4"},
        {"Function F\nWhile True\nEnd Function", "Error 1018 line 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.code), c.expected) << c.code;
    }
    // Top-level code of a text with a syntax error never runs, and nothing of it is added.
    Interpreter in;
    // Declared by a separate text that succeeds, so the variable exists to show whether the next
    // one ran.
    in.AddCode(u"Dim ran");
    EXPECT_THROW(in.AddCode(u"ran = 1\nSub S: End Sub\nx = ("), ScriptError);
    EXPECT_TRUE(in.FindGlobal(u"ran")->value.IsEmpty());
    EXPECT_TRUE(in.Procedures().empty());
}

TEST(ScriptErrors, OnErrorResumeNextSkipsToTheNextStatementAndFillsErr) {
    const Case cases[] = {
        {"Function F\nOn Error Resume Next\nx = 1 / 0\nF = Err.Number & \" \" & Err.Description\nEnd "
         "Function",
         "11 Division by zero"},
        {"Function F\nOn Error Resume Next\nx = 1 / 0\nErr.Clear\nF = Err.Number & \"|\" & Err.Description\n"
         "End Function",
         "0|"},
        {"Sub Bad: x = 1 / 0: F2 = 1: End Sub\nFunction F\nOn Error Resume Next\nBad\nF = \"after \" & Err\n"
         "End Function",
         "after 11"},
        {"Function F\nOn Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nF = Err.Number\ny = 1 / 0\nEnd "
         "Function",
         "Error 11 line 6"},
        {"Function F\nOn Error Resume Next\nErr.Raise 5, \"src\", \"my text\"\nF = Err.Number & "
         "Err.Description\n"
         "End Function",
         "5my text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.code), c.expected) << c.code;
    }
}

TEST(ScriptErrors, BoundsStopHostilePrograms) {
    ScriptLimits small;
    // Low enough that the endless loops below end quickly.
    small.maxStatements = 100000;
    // Two loops run under On Error Resume Next and still end, so the errors for the statement and
    // string bounds can't be skipped by a script. The doubling string passes a billion characters
    // after 30 rounds, far short of the statement bound. ReDim a(100000, 100000) asks for about
    // ten billion elements and is refused with error 7.
    const Case cases[] = {
        {"Function F\nDo: Loop\nEnd Function", "Error 18 line 2"},
        {"Function F\nOn Error Resume Next\nWhile True: x = 1: Wend\nEnd Function", "Error 18 line 3"},
        {"Function R(n): R = R(n + 1): End Function\nFunction F: F = R(1): End Function", "Error 28 line 1"},
        {"Function F\nOn Error Resume Next\nDim s: s = \"x\"\nDo: s = s & s: Loop\nEnd Function",
         "Error 14 line 4"},
        {"Function F\nReDim a(100000, 100000)\nEnd Function", "Error 7 line 2"},
        {"Function F\nF = Space(1E9)\nEnd Function", "Error 14 line 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.code, small), c.expected) << c.code;
    }
    // Deep nesting is refused by the parser, not by the machine stack.
    std::string deep = "Function F: F = ";
    // The parentheses balance and the program is otherwise valid, so depth is the one thing that
    // can be refused.
    deep += std::string(5000, '(') + "1" + std::string(5000, ')') + ": End Function";
    EXPECT_EQ(Outcome(deep), "Error 28 line 1");
    std::string blocks = "Function F\n";
    for (int i = 0; i < 400; ++i) {
        blocks += "If True Then\n";
    }
    // Only the first eight characters, "Error 28", are compared, because the line depends on the
    // depth at which the parser gives up. The blocks are also left unclosed, so the depth bound
    // has to be met before the parser reaches the end of the text.
    EXPECT_EQ(Outcome(blocks).substr(0, 8), "Error 28");
    // A sum without any brackets meets the same bound when it is long enough: 100000 additions in
    // one expression.
    std::string chain = "Function F: F = 1";
    for (int i = 0; i < 100000; ++i) {
        chain += "+1";
    }
    EXPECT_EQ(Outcome(chain + ": End Function"), "Error 28 line 1");
}

TEST(ScriptErrors, DeeplyNestedValuesAreReleasedWithoutRecursion) {
    // Each round wraps the previous array in a new one, so the value ends up 100000 levels deep.
    // Releasing it with one nested destructor call per level could exhaust the machine stack.
    const char* const nestArrays = "For i = 1 To 100000: a = Array(a): Next\n";
    // The same depth built from objects: each new Node links to the former head, which makes a
    // list of 100000. The text only declares Chain, so whoever uses it must also call it.
    const char* const nestObjects =
        "Class Node\nPublic Link\nEnd Class\n"
        "Sub Chain\nDim n\nSet head = Nothing\nFor i = 1 To 100000: Set n = New Node: Set n.Link = "
        "head: Set head = n: Next\nEnd Sub\n";
    // Time enough for the sanitized build; the release happens after the loops.
    ScriptLimits slow;
    slow.maxMilliseconds = 120000;
    // Here the release happens while the script runs, at a = Empty, and F still has to return
    // normally afterwards. The next check does the same for objects with Set head = Nothing.
    EXPECT_EQ(ControlOutcome("Function F\na = Array(1)\nFor i = 1 To 300000: a = Array(a): Next\na = Empty\n"
                             "F = \"done\"\nEnd Function",
                             slow),
              "done");
    EXPECT_EQ(ControlOutcome(std::string("Dim head\n") + nestObjects +
                                 "Function F\nChain\nSet head = Nothing\nF = \"done\"\nEnd Function",
                             slow),
              "done");
    // A baseline, since the count needn't be zero here. The checks below compare with it and not
    // with 0.
    const std::size_t live = LiveScriptBytes();
    // Alive at a reset and when the control goes, as at a page change.
    for (const char* code : {nestArrays, nestObjects}) {
        auto control = ScriptControl::Create(slow);
        ASSERT_EQ(platform::PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"VBScript"))),
                  S_OK);
        // Declaring head and a at the top makes them globals, so the nested values outlive
        // AddCode. The arrays are built by top-level code, while the objects need the added call
        // to Chain. Comparing the pointers is enough to tell the two apart, as code is a copy of
        // one of them.
        std::vector<Variant> args{
            Variant(FromUtf8(std::string("Dim head, a\n") + code + (code == nestObjects ? "Chain\n" : "")))};
        ASSERT_EQ(control->Invoke(dispid::kAddCode, DISPATCH_METHOD, args, nullptr), S_OK);
        // Shows that the nested value is really held, without which the equal counts below would
        // prove nothing.
        EXPECT_GT(LiveScriptBytes(), live);
        std::vector<Variant> none;
        ASSERT_EQ(control->Invoke(dispid::kReset, DISPATCH_METHOD, none, nullptr), S_OK);
        EXPECT_EQ(LiveScriptBytes(), live);
        // Builds the same value again, so that this time destroying the control, and not a reset,
        // has to release it.
        ASSERT_EQ(control->Invoke(dispid::kAddCode, DISPATCH_METHOD, args, nullptr), S_OK);
        control.reset();
        EXPECT_EQ(LiveScriptBytes(), live);
    }
}

// The two nodes link to each other, so their reference counts can't fall to zero by themselves:
// the program has to break the cycle when it ends.
TEST(ScriptErrors, ObjectsThatReferToEachOtherGoWithTheProgram) {
    const std::size_t live = LiveScriptBytes();
    // Declared outside the loop and released after the control, so that one object outlives its
    // program.
    std::shared_ptr<IDispatch> kept;
    for (bool reset : {true, false}) {
        auto control = ScriptControl::Create();
        ASSERT_EQ(platform::PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"VBScript"))),
                  S_OK);
        std::vector<Variant> code{Variant(std::u16string(
            u"Class Node\nPublic Link, Text\nEnd Class\nFunction F\nDim a, b: Set a = New Node: Set b = New "
            u"Node\n"
            u"Set a.Link = b: Set b.Link = a: a.Text = Space(1000)\nSet F = a\nEnd Function\n"))};
        ASSERT_EQ(control->Invoke(dispid::kAddCode, DISPATCH_METHOD, code, nullptr), S_OK);
        std::vector<Variant> run{Variant(std::u16string(u"F"))};
        Variant result;
        ASSERT_EQ(control->Invoke(dispid::kRun, DISPATCH_METHOD, run, &result), S_OK);
        // Makes a second pair and discards the result, so nothing but their own links holds those
        // two.
        ASSERT_EQ(control->Invoke(dispid::kRun, DISPATCH_METHOD, run, nullptr), S_OK);
        ASSERT_EQ(result.Get(&kept), S_OK); // a host keeps one of them
        // Drops the test's other reference to the object, leaving kept as the only one on the
        // host's side.
        result = Variant();
        EXPECT_GT(LiveScriptBytes(), live);
        if (reset) {
            std::vector<Variant> none;
            ASSERT_EQ(control->Invoke(dispid::kReset, DISPATCH_METHOD, none, nullptr), S_OK);
        }
        // The control goes first on purpose. The kept node must stay valid until the next line,
        // and only after that must the count be back at the baseline, with or without a reset
        // before.
        control.reset();
        kept.reset();
        EXPECT_EQ(LiveScriptBytes(), live);
    }
}

TEST(ScriptErrors, ErrRaiseKeepsItsSource) {
    // Given only a number, Err.Raise fills in the source and the standard description for it.
    // Raise 0 is itself a bad call and leaves error 5 in Err.
    ExpectThroughControl({
        {"Function F\nOn Error Resume Next\nErr.Raise 1000, \"MySource\", \"text\"\n"
         "F = Err.Number & \"|\" & Err.Source & \"|\" & Err.Description\nEnd Function",
         "1000|MySource|text"},
        {"Function F\nOn Error Resume Next\nErr.Raise 9\nF = Err.Source & \"|\" & Err.Description\nEnd "
         "Function",
         "VBScript runtime error|Subscript out of range"},
        {"Function F\nOn Error Resume Next\nErr.Raise 0\nF = Err.Number\nEnd Function", "5"},
        {"Function F\nOn Error Resume Next\nDim n\nFor Each n In Array(10, 91, 424, 450, 451, "
         "506)\nErr.Raise n\n"
         "F = F & n & \"=\" & Err.Description & \"|\"\nNext\nEnd Function",
         "10=This array is fixed or temporarily locked|91=Object variable not set|424=Object required|"
         "450=Wrong number of arguments or invalid property assignment|451=Object not a collection|"
         "506=Class not defined|"},
    });
}

TEST(ScriptErrors, CallsNestUpToTheirBound) {
    const std::string code =
        "Function R(n)\nIf n = 0 Then\nR = 0\nElse\nR = 1 + R(n - 1)\nEnd If\nEnd Function\n"
        "Function F: F = R(250): End Function";
    EXPECT_EQ(Outcome(code), "250");
    // Cuts the program off just before "R(250)" and puts the deeper call in its place, so the two
    // programs differ only in that number.
    EXPECT_EQ(Outcome(code.substr(0, code.find("R(250)")) + "R(300): End Function"), "Error 28 line 5");
}

TEST(ScriptErrors, TheWallClockBudgetStopsAScriptWhoseStatementsAreSlow) {
    ScriptLimits limits;
    limits.maxMilliseconds = 50;
    const auto start = std::chrono::steady_clock::now();
    // Left cuts x back to 1000 characters in each round, so the string never grows past 2000 and
    // the string bound doesn't end the loop.
    EXPECT_EQ(Outcome("Function F\nDo: x = Space(1000) & x: x = Left(x, 1000): Loop\nEnd Function", limits),
              "Error 18 line 2");
    // Far above the 50 ms budget to allow for slow machines, yet tight enough to fail if the clock
    // were looked at too rarely.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
