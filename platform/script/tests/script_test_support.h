// script_test_support.h: running small programs in a fresh interpreter for the tests.
#pragma once

#include "platform/script/script_control.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_interpreter.h"

#include <string>

namespace platform::script::test {

inline std::u16string U(const char* utf8) {
    return FromUtf8(utf8);
}

// The text of F()'s result after the code ran; "Error <n> line <l>" when it raised one.
inline std::string Outcome(const std::string& code, const ScriptLimits& limits = {}) {
    Interpreter interpreter(limits);
    try {
        interpreter.AddCode(FromUtf8(code));
        const Value v = interpreter.Run(u"F", {});
        return ToUtf8(ToStr(v));
    } catch (const ScriptError& error) {
        return "Error " + std::to_string(error.number) + " line " + std::to_string(error.line);
    }
}

} // namespace platform::script::test
