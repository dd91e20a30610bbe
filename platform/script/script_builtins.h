// script_builtins.h: the language's built-in functions and constants, found by name without regard
// to case. Strings (Len, Mid, InStr, Asc, Chr, ... with CP949 character codes for Asc and Chr),
// conversions, arithmetic, Rnd and Randomize, the Is... tests, UBound and LBound, TypeName and
// VarType, Hex and Oct, dates and times from the process clock (and their arithmetic and names, in
// the Korean user's locale the pages were written for), the Format functions, MsgBox and InputBox through the
// prompt hook, and the named constants.
// There is nothing that creates objects, evaluates text as code, or reaches files, programs or the
// network.
#pragma once

#include "platform/script/script_value.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace platform::script {

// The generator behind Rnd, one per program.
struct RandomState {
    std::uint32_t seed = 0x50000;
    double last = 0;
};

struct Builtin {
    int minArgs = 0;
    int maxArgs = 0;
    Value (*fn)(RandomState& random, std::span<Value> args) = nullptr;
    bool constant = false; // a named constant, which takes no assignment
};

using BuiltinTable = std::unordered_map<std::u16string, Builtin>;

// Null for a name that is no built-in.
const Builtin* FindBuiltin(const std::u16string& key);

// Each part of the library adds its entries.
void AddStringBuiltins(BuiltinTable& table);
void AddNumberBuiltins(BuiltinTable& table);
void AddOtherBuiltins(BuiltinTable& table);
void AddDateBuiltins(BuiltinTable& table);
void AddFormatBuiltins(BuiltinTable& table);
void AddConstantBuiltins(BuiltinTable& table);

} // namespace platform::script
