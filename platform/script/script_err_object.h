// script_err_object.h: the Err object every script sees: Number (its default), Description, Source
// (the runtime's, or the one Raise gave), HelpFile and HelpContext (always empty), Clear and Raise. A
// run-time error caught by On Error Resume Next lands here.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/script/script_error.h"

#include <string>

namespace platform::script {

class ErrObject : public IDispatch {
public:
    void Set(const ScriptError& error);
    void Clear();
    int Number() const { return number_; }

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override;

private:
    int number_ = 0;
    std::u16string description_;
    std::u16string source_;
};

} // namespace platform::script
