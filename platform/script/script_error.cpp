// script_error.cpp: the texts of the error numbers.
#include "platform/script/script_error.h"

#include <utility>

namespace platform::script {

std::string ErrorText(int number) {
    static const std::pair<int, const char*> kTexts[] = {
        {err::kInvalidCall, "Invalid procedure call or argument"},
        {err::kOverflow, "Overflow"},
        {err::kOutOfMemory, "Out of memory"},
        {err::kSubscript, "Subscript out of range"},
        {err::kFixedArray, "This array is fixed or temporarily locked"},
        {err::kDivisionByZero, "Division by zero"},
        {err::kTypeMismatch, "Type mismatch"},
        {err::kOutOfStringSpace, "Out of string space"},
        {err::kBudget, "Script stopped: it ran past its time or statement budget"},
        {err::kOutOfStack, "Out of stack space"},
        {err::kSubNotDefined, "Sub or Function not defined"},
        {err::kObjectNotSet, "Object variable not set"},
        {err::kInvalidNull, "Invalid use of Null"},
        {err::kObjectRequired, "Object required"},
        {err::kCannotCreate, "ActiveX component can't create object"},
        {err::kNoSuchMember, "Object doesn't support this property or method"},
        {err::kNotCollection, "Object not a collection"},
        {err::kWrongArgCount, "Wrong number of arguments or invalid property assignment"},
        {err::kUndefinedVariable, "Variable is undefined"},
        {err::kIllegalAssignment, "Illegal assignment"},
        {err::kClassNotDefined, "Class not defined"},
        {err::kSyntax, "Syntax error"},
        {err::kExpectedLParen, "Expected '('"},
        {err::kExpectedRParen, "Expected ')'"},
        {err::kExpectedIdentifier, "Expected identifier"},
        {err::kExpectedEquals, "Expected '='"},
        {err::kExpectedIf, "Expected 'If'"},
        {err::kExpectedTo, "Expected 'To'"},
        {err::kExpectedEnd, "Expected 'End'"},
        {err::kExpectedFunction, "Expected 'Function'"},
        {err::kExpectedSub, "Expected 'Sub'"},
        {err::kExpectedThen, "Expected 'Then'"},
        {err::kExpectedWend, "Expected 'Wend'"},
        {err::kExpectedLoop, "Expected 'Loop'"},
        {err::kExpectedNext, "Expected 'Next'"},
        {err::kExpectedCase, "Expected 'Case'"},
        {err::kExpectedSelect, "Expected 'Select'"},
        {err::kExpectedStatement, "Expected statement"},
        {err::kExpectedEndOfStatement, "Expected end of statement"},
        {err::kInvalidCharacter, "Invalid character"},
        {err::kUnterminatedString, "Unterminated string constant"},
        {err::kInvalidNumber, "Invalid number"},
        {err::kInvalidExit, "Invalid 'exit' statement"},
        {err::kNameRedefined, "Name redefined"},
        {err::kExpectedWith, "Expected 'With'"},
        {err::kExpectedClass, "Expected 'Class'"},
        {err::kExpectedProperty, "Expected 'Property'"},
    };
    for (const auto& [n, text] : kTexts) {
        if (n == number) {
            return text;
        }
    }
    return "Unknown runtime error";
}

} // namespace platform::script
