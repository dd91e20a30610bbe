// script_control.h: ScriptControl, the script engine as the system drives it: a dispatch interface
// with Language (only "VBScript"), AddCode, AddObject, Reset, Run, Error (Number, Description, Line,
// Clear), Procedures (Count, Item(i).Name in declaration order) and CodeObject (the program's
// procedures and globals as an object, so another script can call them). A run-time error makes the
// call answer DISP_E_EXCEPTION and leaves its details in Error. One cheap instance per scripted object.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/script/script_limits.h"

#include <memory>
#include <string>

namespace platform::script {

class Interpreter;

namespace dispid {
constexpr DISPID kCodeObject = 1000;
constexpr DISPID kProcedures = 1001;
constexpr DISPID kLanguage = 1500;
constexpr DISPID kError = 1507;
constexpr DISPID kAddCode = 2000;
constexpr DISPID kRun = 2003;
constexpr DISPID kAddObject = 2500;
constexpr DISPID kReset = 2501;
// The procedure collection, a procedure, the error object.
constexpr DISPID kItem = 0;
constexpr DISPID kCount = 1;
constexpr DISPID kName = 0;
constexpr DISPID kNumber = 201;
constexpr DISPID kDescription = 203;
constexpr DISPID kLine = 206;
constexpr DISPID kClear = 208;
} // namespace dispid

struct ScriptErrorInfo {
    int number = 0;
    std::u16string description;
    int line = 0;
};

class ScriptControl : public IDispatch, public std::enable_shared_from_this<ScriptControl> {
public:
    static std::shared_ptr<ScriptControl> Create(const ScriptLimits& limits = {});
    ~ScriptControl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override;

    void SetLimits(const ScriptLimits& limits);
    const ScriptErrorInfo& LastError() const { return *error_; }

private:
    explicit ScriptControl(const ScriptLimits& limits);
    HRESULT Run(std::span<Variant> args, Variant* result);

    std::shared_ptr<Interpreter> interpreter_;
    std::shared_ptr<ScriptErrorInfo> error_;
    bool languageSet_ = false;
};

} // namespace platform::script
