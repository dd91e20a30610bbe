// script_proc_ref.h: what GetRef gives: one of the program's procedures as an object whose default
// member calls it, so that a host can take it as an event handler and the program can call it
// through the reference. It knows its program only weakly: once the program is reset or gone, the
// reference answers no calls.
#pragma once

#include "platform/com/dispatch.h"

#include <memory>

namespace platform::script {

class Interpreter;
struct ProcDef;

class ProcRef : public IDispatch {
public:
    ProcRef(std::weak_ptr<Interpreter*> owner, ProcDef& proc) : owner_(std::move(owner)), proc_(&proc) {}

    // The interpreter of the program the procedure belongs to; null once that program is gone.
    Interpreter* Owner() const;
    // The procedure; to be used only while Owner() is not null.
    ProcDef& Proc() const { return *proc_; }

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override;

private:
    std::weak_ptr<Interpreter*> owner_;
    ProcDef* proc_;
};

} // namespace platform::script
