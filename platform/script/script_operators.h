// script_operators.h: the language's operators on values: arithmetic with its type rules (Integer
// widens to Long and to Double rather than overflow), "\" and Mod on rounded whole numbers, "^",
// "&", the comparisons (numbers with numbers, texts by their characters), the logical operators as
// bitwise ones on whole numbers (True is -1), Eqv, Imp and Is. Null in, Null out.
#pragma once

#include "platform/script/script_ast.h"
#include "platform/script/script_value.h"

namespace platform::script {

Value BinaryOp(Op op, const Value& left, const Value& right);
Value UnaryOp(Op op, const Value& operand);
// The comparison of Select Case and of "=": true, false, or Null (as an empty optional).
int Compare(const Value& left, const Value& right, bool* isNull);

} // namespace platform::script
