// script_fuzz.cpp: libFuzzer target for the page-script engine (platform/script), which runs programs
// that come with host pages. The input is a program in CP949; it is added, then every procedure it
// declares runs (with Empty arguments) under a small budget. Any outcome but a script error is a
// fault: a crash, a hang past the budget, or memory past the bounds.
#include "platform/prompt/prompt.h"
#include "platform/script/script_interpreter.h"
#include "platform/text/cp949.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::script;
    static const bool hooked = [] {
        platform::SetPromptHook([](const platform::PromptRequest&) { return platform::IDOK; });
        return true;
    }();
    (void)hooked;
    ScriptLimits limits;
    limits.maxStatements = 20000;
    limits.maxMilliseconds = 500;
    Interpreter interpreter(limits);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        interpreter.AddCode(platform::FromCp949(text).toStdU16String());
    } catch (const ScriptError&) {
    }
    std::vector<std::pair<std::u16string, std::size_t>> procedures;
    for (const ProcDef* proc : interpreter.Procedures()) {
        procedures.emplace_back(proc->name, proc->params.size());
    }
    for (const auto& [name, count] : procedures) {
        const std::vector<Value> args(count);
        try {
            interpreter.Run(name, args);
        } catch (const ScriptError&) {
        }
    }
    return 0;
}
