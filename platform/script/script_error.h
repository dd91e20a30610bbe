// script_error.h: the errors a script raises, with the numbers and English texts page authors know
// from the language: run-time errors (11 "Division by zero", 13 "Type mismatch", ...) and syntax
// errors from 1002. A budget error ends the whole call: no On Error Resume Next catches it.
#pragma once

#include <string>

namespace platform::script {

namespace err {
constexpr int kInvalidCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscript = 9;
constexpr int kFixedArray = 10;
constexpr int kDivisionByZero = 11;
constexpr int kTypeMismatch = 13;
constexpr int kOutOfStringSpace = 14;
constexpr int kBudget = 18;
constexpr int kOutOfStack = 28;
constexpr int kSubNotDefined = 35;
constexpr int kObjectNotSet = 91;
constexpr int kInvalidNull = 94;
constexpr int kObjectRequired = 424;
constexpr int kCannotCreate = 429;
constexpr int kNoSuchMember = 438;
constexpr int kNotCollection = 451;
constexpr int kWrongArgCount = 450;
constexpr int kUndefinedVariable = 500;
constexpr int kIllegalAssignment = 501;
constexpr int kClassNotDefined = 506;
constexpr int kSyntax = 1002;
constexpr int kExpectedLParen = 1005;
constexpr int kExpectedRParen = 1006;
constexpr int kExpectedIdentifier = 1010;
constexpr int kExpectedEquals = 1011;
constexpr int kExpectedIf = 1012;
constexpr int kExpectedTo = 1013;
constexpr int kExpectedEnd = 1014;
constexpr int kExpectedFunction = 1015;
constexpr int kExpectedSub = 1016;
constexpr int kExpectedThen = 1017;
constexpr int kExpectedWend = 1018;
constexpr int kExpectedLoop = 1019;
constexpr int kExpectedNext = 1020;
constexpr int kExpectedCase = 1022;
constexpr int kExpectedSelect = 1023;
constexpr int kExpectedStatement = 1024;
constexpr int kExpectedEndOfStatement = 1025;
constexpr int kInvalidCharacter = 1032;
constexpr int kUnterminatedString = 1033;
constexpr int kInvalidNumber = 1035;
constexpr int kNameRedefined = 1041;
constexpr int kInvalidExit = 1039;
constexpr int kExpectedWith = 1029;
constexpr int kExpectedClass = 1047;
constexpr int kExpectedProperty = 1050;
} // namespace err

// The language's text for an error number ("Unknown runtime error" for one it does not know).
std::string ErrorText(int number);

struct ScriptError {
    int number = 0;
    std::string description; // UTF-8 (ASCII for the language's own texts)
    int line = 0;            // 1-based line of the code block; 0 until a statement claims it
    bool fatal = false;      // a budget or limit: not caught by On Error Resume Next
    std::string source;      // UTF-8; empty for the runtime's own errors

    static ScriptError Of(int number, bool fatal = false) {
        return {number, ErrorText(number), 0, fatal, {}};
    }
};

[[noreturn]] inline void Raise(int number) {
    throw ScriptError::Of(number);
}

} // namespace platform::script
