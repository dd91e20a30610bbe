// script_test_support.h: running small programs in a fresh interpreter for the tests.
#pragma once

#include "platform/script/script_control.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_host.h"
#include "platform/script/script_interpreter.h"

#include <gtest/gtest.h>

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

// The same through the script control as the engine drives it: Language, AddCode, then Run "F"; an
// error is read from the control's Error object (and cleared). The control stays alive for the run.
inline std::string ControlOutcome(const std::string& code, const ScriptLimits& limits = {}) {
    auto control = ScriptControl::Create(limits);
    const auto errorText = [&] {
        Variant error;
        std::shared_ptr<IDispatch> object;
        platform::GetProperty(*control, dispid::kError, &error);
        error.Get(&object);
        Variant number;
        Variant line;
        platform::GetProperty(*object, dispid::kNumber, &number);
        platform::GetProperty(*object, dispid::kLine, &line);
        int n = 0;
        int l = 0;
        number.Get(&n);
        line.Get(&l);
        std::vector<Variant> none;
        object->Invoke(dispid::kClear, DISPATCH_METHOD, none, nullptr);
        return "Error " + std::to_string(n) + " line " + std::to_string(l);
    };
    EXPECT_EQ(platform::PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"VBScript"))), S_OK);
    std::vector<Variant> args{Variant(FromUtf8(code))};
    if (control->Invoke(dispid::kAddCode, DISPATCH_METHOD, args, nullptr) != S_OK) {
        return errorText();
    }
    std::vector<Variant> run{Variant(std::u16string(u"F"))};
    Variant result;
    if (control->Invoke(dispid::kRun, DISPATCH_METHOD, run, &result) != S_OK) {
        return errorText();
    }
    return ToUtf8(ToStr(FromVariant(result)));
}

struct Case {
    const char* code;
    const char* expected;
};

// Each program's outcome through the control.
inline void ExpectThroughControl(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(ControlOutcome(c.code), c.expected) << c.code;
    }
}

} // namespace platform::script::test
