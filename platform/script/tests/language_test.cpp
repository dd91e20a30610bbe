// language_test.cpp: every statement form and operator on small programs, each checked by what its
// function F returns.
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace platform::script;
using platform::script::test::ExpectThroughControl;
using platform::script::test::Outcome;

namespace {

// In the unnamed namespace, so it is separate from the struct of the same name in errors_test.cpp.
struct Case {
    const char* code;
    const char* expected;
};

// Goes through all the cases even when one fails, since EXPECT doesn't stop the test, and prints
// the program of each failure.
void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Outcome(c.code), c.expected) << c.code;
    }
}

TEST(ScriptLanguage, Operators) {
    // On numbers the logical operators work bit by bit: 3 Eqv 5 is Not (3 Xor 5), or Not 6 = -7,
    // and 1 Imp 0 is (Not 1) Or 0 = -2. Two Booleans give a Boolean. &HFFFF is -1 because four hex
    // digits are read as a signed 16-bit value, and &H10000 no longer fits there and is 65536.
    // Strings compare by character code, so "B" comes before "a". Null spreads through + and =,
    // but & treats it as empty text.
    ExpectAll({
        {"Function F: F = 1 + 2 * 3 - 4 / 2: End Function", "5"},
        {"Function F: F = 7 \\ 2 & \"|\" & 7 Mod 3 & \"|\" & -7 \\ 2 & \"|\" & 2 ^ 10: End Function",
         "3|1|-3|1024"},
        {"Function F: F = -2 ^ 2: End Function", "-4"},
        {"Function F: F = 2 ^ 3 ^ 2: End Function", "64"},
        {"Function F: F = 7.5 \\ 2: End Function", "4"}, // 7.5 rounds to 8 (half to even)
        {"Function F: F = \"1\" + \"2\" & \"|\" & \"1\" + 2: End Function", "12|3"},
        {"Function F: F = TypeName(32767 + 1) & TypeName(2147483647 + 1) & TypeName(1 / 1): End Function",
         "LongDoubleDouble"},
        {"Function F: F = (1 < 2) & (\"a\" < \"b\") & (\"B\" < \"a\") & (3 = 3.0) & (Empty = 0): End "
         "Function",
         "TrueTrueTrueTrueTrue"},
        {"Function F: F = (True And False) & (5 And 3) & (5 Or 3) & (5 Xor 3) & (Not 0) & (Not True): End "
         "Function",
         "False176-1False"},
        {"Function F: F = (True Eqv False) & (False Imp True) & (3 Eqv 5) & (1 Imp 0): End Function",
         "FalseTrue-7-2"},
        {"Function F: F = IsNull(Null + 1) & IsNull(Null = 1) & (Null & \"x\") & (False And Null): End "
         "Function",
         "TrueTruexFalse"},
        {"Function F: F = &HFF & \"|\" & &HFFFF & \"|\" & &H10000 & \"|\" & &O17: End Function",
         "255|-1|65536|15"},
        {"Function F: F = \"say \"\"hi\"\"\": End Function", "say \"hi\""},
        // Date + Date is a date, their difference a number; added to Empty a value comes back unchanged.
        {"Function F: F = TypeName(Date + Time) & TypeName(#2001-01-01# - #2000-01-01#) & (#2001-01-01# + "
         "#12:00#): End Function",
         "DateDouble2001-01-01 \xEC\x98\xA4\xED\x9B\x84 12:00:00"},
        {"Function F: F = (\"a\" + Empty) & TypeName(Empty + Empty) & TypeName(True + Empty) & "
         "TypeName(CByte(1) "
         "+ Empty) & (Empty - 1) & IsNull(Empty + Null): End Function",
         "aIntegerBooleanByte-1True"},
        {"Function F: Dim a, b: Set a = Nothing: b = a Is Nothing: F = b: End Function", "True"},
        {"Function F: F = 1 + _\n  2 ' comment\nEnd Function", "3"},
        {"function f: F = 1: REM comment\nEND FUNCTION", "1"},
    });
}

// A For variable ends one step past the limit, so 1 To 10 Step 3 visits 1, 4, 7 and 10 and leaves
// 13, while Exit For leaves it where it was. A loop tested at the bottom runs once even if its
// condition is false: 10 becomes 11. Exit Do inside a For leaves both loops, which is why n stops
// at 2.
TEST(ScriptLanguage, Statements) {
    // Dim a(2) gives the bounds 0 to 2, hence three elements. Assigning an array copies it: b(0) =
    // 9 leaves a(0) at 1. Erase on a fixed array empties its elements but keeps the array, so a(0)
    // can still be read.
    ExpectAll({
        {"Function F\nDim i, s\nFor i = 1 To 10 Step 3: s = s & i: Next\nF = s & \"/\" & i\nEnd Function",
         "14710/13"},
        {"Function F\nDim i, s\nFor i = 3 To 1 Step -1\ns = s & i\nNext i\nF = s\nEnd Function", "321"},
        {"Function F\nDim i\nFor i = 1 To 5\nIf i = 3 Then Exit For\nNext\nF = i\nEnd Function", "3"},
        {"Function F\nDim x, s\nFor Each x In Array(1, \"b\", 3)\ns = s & x\nNext\nF = s\nEnd Function",
         "1b3"},
        {"Function F\nDim n: n = 0\nDo While n < 5: n = n + 1: Loop\nF = n\nEnd Function", "5"},
        {"Function F\nDim n: n = 10\nDo Until n < 5: n = n - 2: Loop\nF = n\nEnd Function", "4"},
        {"Function F\nDim n: n = 10\nDo: n = n + 1: Loop While n < 5\nF = n\nEnd Function", "11"},
        {"Function F\nDim n: n = 0\nDo: n = n + 1: Loop Until n >= 3\nF = n\nEnd Function", "3"},
        {"Function F\nDim n: n = 0\nDo\nn = n + 1\nIf n = 7 Then Exit Do\nLoop\nF = n\nEnd Function", "7"},
        {"Function F\nDim n: n = 0\nWhile n < 4\nn = n + 2\nWend\nF = n\nEnd Function", "4"},
        {"Function F\nIf 1 > 2 Then\nF = \"a\"\nElseIf 2 > 1 Then\nF = \"b\"\nElse\nF = \"c\"\nEnd If\nEnd "
         "Function",
         "b"},
        {"Function F\nIf False Then F = 1 Else F = 2: F = F * 10\nEnd Function", "20"},
        {"Function F\nIf True Then F = 1: F = F + 1\nEnd Function", "2"},
        {"Function F\nSelect Case 7\nCase 1, 2: F = \"low\"\nCase 3 To 6: F = \"mid\"\nCase Is >= 7: F = "
         "\"high\"\n"
         "Case Else: F = \"none\"\nEnd Select\nEnd Function",
         "high"},
        {"Function F\nSelect Case \"x\"\nCase \"a\"\nF = 1\nCase Else\nF = 2\nEnd Select\nEnd Function", "2"},
        {"Const A = 5, B = \"x\"\nFunction F: F = A & B: End Function", "5x"},
        {"Function F\nDim a(2), b()\na(0) = 1: a(2) = 3\nReDim b(1)\nb(1) = \"q\"\nReDim Preserve b(3)\n"
         "F = a(0) & a(2) & UBound(a) & b(1) & UBound(b)\nEnd Function",
         "132q3"},
        {"Function F\nDim m(2, 3)\nm(1, 2) = 7\nF = m(1, 2) & UBound(m, 2) & LBound(m, 1)\nEnd Function",
         "730"},
        {"Function F\nDim a, b\na = Array(1, 2)\nb = a\nb(0) = 9\nF = a(0) & b(0)\nEnd Function", "19"},
        {"Function F\nDim a(1)\na(0) = 5\nErase a\nF = IsEmpty(a(0))\nEnd Function", "True"},
        // Preserve may change only the last bound.
        {"Function F\nDim a(): ReDim a(1, 2): a(1, 2) = 7\nReDim Preserve a(1, 4)\nF = a(1, 2) & UBound(a, "
         "2)\n"
         "ReDim Preserve a(2, 4)\nEnd Function",
         "Error 9 line 5"},
        {"Function F\nDim i, n\nDo\nFor i = 1 To 5\nIf i = 3 Then Exit Do\nn = n + 1\nNext\nLoop\nF = n\nEnd "
         "Function",
         "2"},
    });
}

// Arguments go by reference unless declared ByVal, so two calls of Inc turn 1 into 3. Writing (v)
// or v + 0 passes an expression, and Inc then changes a temporary while v stays 1.
TEST(ScriptLanguage, ProceduresAndArguments) {
    // Inside a function its bare name is the return value, while the name with arguments is a
    // call, as in Fact = n * Fact(n - 1). Top-level code runs before F is called, so x = 9 at the
    // end of the text is overwritten by F's 4. A changes v(0) to 9 through the reference, B
    // changes only its copy, and v(1) and Arr()(1) are both 2: "922".
    ExpectAll({
        {"Sub Inc(x): x = x + 1: End Sub\nFunction F\nDim v: v = 1\nInc v\nCall Inc(v)\nF = v\nEnd Function",
         "3"},
        {"Sub Inc(ByVal x): x = x + 1: End Sub\nFunction F\nDim v: v = 1\nInc v\nF = v\nEnd Function", "1"},
        {"Sub Inc(x): x = x + 1: End Sub\nFunction F\nDim v: v = 1\nInc (v)\nInc v + 0\nF = v\nEnd Function",
         "1"},
        {"Function Fact(n)\nIf n <= 1 Then Fact = 1: Exit Function\nFact = n * Fact(n - 1)\nEnd Function\n"
         "Function F: F = Fact(10): End Function",
         "3628800"},
        {"Function Add(a, b): Add = a + b: End Function\nFunction F: F = Add(2, 3): End Function", "5"},
        {"Dim g\nSub S(a, b): g = a & b: End Sub\nFunction F\nS 1, 2\nF = g\nEnd Function", "12"},
        {"Dim g\nSub S: g = 1: Exit Sub: g = 2: End Sub\nFunction F: S: F = g: End Function", "1"},
        {"Sub S: g = 1: End Sub\nFunction F: S: F = IsEmpty(g): End Function", "True"}, // g is S's own,
        {"Dim g: g = 5\nSub S: Dim g: g = 1: End Sub\nFunction F: S: F = g: End Function", "5"},
        {"Function F\nx = 4\nF = x\nEnd Function\nx = 9", "4"}, // a global assigned in F
        {"Function F\ny = 4\nF = y\nEnd Function", "4"},        // an implicit local
        {"Option Explicit\nFunction F\nDim z: z = 2\nF = z\nEnd Function", "2"},
        // Arrays go ByRef as a whole unless ByVal; a function may return one.
        {"Sub A(x): x(0) = 9: End Sub\nSub B(ByVal x): x(1) = 9: End Sub\nFunction Arr: Arr = Array(1, 2): "
         "End "
         "Function\nFunction F\nDim v: v = Arr()\nA v: B v\nF = v(0) & v(1) & Arr()(1)\nEnd Function",
         "922"},
    });
}

// A result keeps the narrow type while it fits: 1 + 2 stays a Byte, but 200 + 100 = 300 exceeds
// 255 and becomes an Integer. Negating a Byte gives an Integer, as a Byte has no sign, and Not
// works on its eight bits: Not 1 is 254.
TEST(ScriptLanguage, ByteSingleAndCurrencyKeepTheirTypes) {
    // Currency holds four decimals and rounds halves to even, so 1.23456 becomes 1.2346 and
    // 2.00005 becomes 2. The last three cases each lie just beyond a type's range: 256 for Byte,
    // 1E15 for Currency and 1E39 for Single.
    ExpectThroughControl({
        {"Function F: F = TypeName(CByte(200)) & VarType(CByte(200)) & TypeName(CSng(1.5)) & "
         "VarType(CSng(1)) & "
         "TypeName(CCur(1)) & VarType(CCur(1)): End Function",
         "Byte17Single4Currency6"},
        {"Function F: F = CCur(1.23456) & \"|\" & CCur(2.00005) & \"|\" & CSng(1.1) & \"|\" & CSng(1) / "
         "CSng(3): "
         "End Function",
         "1.2346|2|1.1|0.3333333"},
        // Byte widens to Integer, Single to Double with a Long, and Currency wins over every number.
        {"Function F: F = TypeName(CByte(1) + CByte(2)) & TypeName(CByte(200) + CByte(100)) & "
         "TypeName(CSng(1) + 1) & TypeName(CSng(1) + 100000) & TypeName(CCur(1) * 3) & TypeName(CCur(1) + "
         "0.5) & "
         "(CByte(200) + CByte(100)): End Function",
         "ByteIntegerSingleDoubleCurrencyCurrency300"},
        {"Function F: F = TypeName(-CByte(1)) & TypeName(Int(CSng(1.5))) & TypeName(Abs(CCur(-1))) & "
         "TypeName(Not CByte(1)) & (Not CByte(1)): End Function",
         "IntegerSingleCurrencyByte254"},
        {"Function F: F = CByte(256): End Function", "Error 6 line 1"},
        {"Function F: F = CCur(1E15): End Function", "Error 6 line 1"},
        {"Function F: F = CSng(1E39): End Function", "Error 6 line 1"},
    });
}

// The first index varies fastest, hence 00, 10, 01 and so on. With that layout a change of the
// last bound leaves the remaining elements where they are, which is why ReDim Preserve can grow m
// to (1, 3) and shrink it to (1, 0) with m(1, 0) still "a". A string or a number isn't a
// collection and gives error 451.
TEST(ScriptLanguage, ForEachVisitsArraysInStorageOrder) {
    ExpectThroughControl({
        {"Function F\nDim m(1, 2), x, i, j\nFor i = 0 To 1: For j = 0 To 2: m(i, j) = i & j: Next: Next\n"
         "For Each x In m: F = F & x & \" \": Next\nEnd Function",
         "00 10 01 11 02 12 "},
        {"Function F\nReDim m(1, 1)\nm(1, 0) = \"a\": m(1, 1) = \"b\"\nReDim Preserve m(1, 3)\nm(0, 3) = "
         "\"c\"\n"
         "F = m(1, 0) & m(1, 1) & m(0, 3) & UBound(m, 2)\nReDim Preserve m(1, 0)\nF = F & m(1, 0) & "
         "UBound(m, 2)\n"
         "End Function",
         "abc3a0"},
        {"Function F\nFor Each c In \"abc\": Next\nEnd Function", "Error 451 line 2"},
        {"Function F\nFor Each c In 5: Next\nEnd Function", "Error 451 line 2"},
    });
}

// Resume Next goes on at the statement after the one that failed, and after a condition that is
// the first statement of its Then part, not the Else. The same holds for ElseIf, where the
// undefined Nope(1) fails and F is 2, and for the one-line form. Without a handler the condition's
// error ends the function as usual.
TEST(ScriptLanguage, AnErrorInAnIfConditionUnderResumeNextEntersTheThenPart) {
    ExpectThroughControl({
        {"Function F\nOn Error Resume Next\nIf 1 / 0 = 1 Then\nF = \"then \" & Err.Number\nElse\nF = "
         "\"else\"\n"
         "End If\nEnd Function",
         "then 11"},
        {"Function F\nOn Error Resume Next\nIf False Then\nF = 1\nElseIf Nope(1) Then\nF = 2\nElse\nF = 3\n"
         "End If\nEnd Function",
         "2"},
        {"Function F\nOn Error Resume Next\nIf CInt(\"x\") Then F = \"one-line \" & Err.Number Else F = 0\n"
         "End Function",
         "one-line 13"},
        {"Function F\nIf 1 / 0 Then F = 1\nEnd Function", "Error 11 line 2"},
    });
}

// A date that doesn't exist, such as 30 February, is a syntax error found while parsing. Omitted
// arguments keep their place: the 0 in FormatNumber lands in the fifth position and turns off
// digit grouping, giving 1234.50, and the gap in Array(1, , 3) joins as empty text.
TEST(ScriptLanguage, DateLiteralsOmittedArgumentsAndSmallerForms) {
    // CreateObject fails with 429, so a script can't make outside objects this way.
    // SetLocale(1033) returns the earlier locale, 1042, and GetLocale after it still gives 1042,
    // so the request changes nothing.
    ExpectThroughControl({
        {"Function F: F = Year(#12/31/1999#) & Month(#2001-02-03 10:00#) & Hour(#2001-02-03 10:00#) & "
         "TypeName(#1/2/2003#): End Function",
         "1999210Date"},
        {"Function F: F = #2/30/2001#: End Function", "Error 1002 line 1"},
        {"Public Const K = 3\nFunction F\nStop\nF = K & ScriptEngine & TypeName(ScriptEngineMajorVersion)\n"
         "On Error Resume Next\nSet o = CreateObject(\"Scripting.FileSystemObject\")\n"
         "F = F & Err.Number & \"[\" & Err.HelpFile & \"]\" & Err.HelpContext & SetLocale(1033) & GetLocale\n"
         "End Function",
         "3VBScriptLong429[]010421042"},
        {"Function F: F = FormatNumber(1234.5, , , , 0) & \"|\" & Join(Array(1, , 3), \"-\"): End Function",
         "1234.50|1--3"},
    });
}

// Covers variables, keywords and built-in functions together: Total holds 3, LEN("ab") is 2, and
// the sum is 5.
TEST(ScriptLanguage, NamesIgnoreCase) {
    EXPECT_EQ(Outcome("DIM Total: total = 3\nfunction f: F = TOTAL + LEN(\"ab\"): end function"), "5");
}

TEST(ScriptLanguage, GlobalsPersistBetweenRunsAndResetDropsThem) {
    // Uses the interpreter directly, since the test needs several runs against one set of globals.
    Interpreter in;
    in.AddCode(u"Dim count\nSub Bump: count = count + 1: End Sub\nFunction Get: Get = count: End Function");
    // The first run takes count from Empty to 1 and the second to 2, so the value must survive
    // between calls of Run.
    in.Run(u"Bump", {});
    in.Run(u"Bump", {});
    EXPECT_EQ(ToStr(in.Run(u"Get", {})), u"2");
    in.Reset();
    EXPECT_TRUE(in.Procedures().empty());
    // After the reset the procedure is unknown, which Run reports by throwing and not by returning
    // an empty value.
    EXPECT_THROW(in.Run(u"Get", {}), ScriptError);
    // The name count is no longer declared in this text. Had the reset kept the old global, Get
    // would return the type name of the number 2 and not "Empty".
    in.AddCode(u"Function Get: Get = TypeName(count): End Function");
    EXPECT_EQ(ToStr(in.Run(u"Get", {})), u"Empty");
}

TEST(ScriptLanguage, ProceduresAreListedInDeclarationOrder) {
    Interpreter in;
    in.AddCode(u"Sub Zeta: End Sub\nFunction alpha(a): End Function\nSub Mid_1: End Sub");
    in.AddCode(u"Sub Later: End Sub\nSub zeta: End Sub"); // a redefinition keeps its place
    std::vector<std::u16string> names;
    // The list holds pointers to the interpreter's own definitions, so the names are copied out
    // for the comparison.
    for (const ProcDef* p : in.Procedures()) {
        names.push_back(p->name);
    }
    // The second zeta replaces Zeta, spelling included, in first place, although Later comes
    // before it in the second text.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"zeta", u"alpha", u"Mid_1", u"Later"}));
}

} // namespace
