// script_proc_ref.cpp: procedure references: a host's call through one, and GetRef and calls through
// a reference on the interpreter's side.
#include "platform/script/script_proc_ref.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_host.h"
#include "platform/script/script_interpreter.h"

namespace platform::script {

// Lets a host or the program call a script procedure through an object. GetRef pairs the named
// procedure with the interpreter's weak self pointer; a later Invoke locks that pointer and goes
// through AnswerHostCall into CallFromHost. The procedure is held by a raw pointer, so Owner() has
// to be checked before it is used.
Interpreter* ProcRef::Owner() const {
    const auto owner = owner_.lock();
    return owner ? *owner : nullptr;
}

HRESULT ProcRef::GetIDOfName(std::string_view, DISPID*) {
    return DISP_E_UNKNOWNNAME;
}

HRESULT ProcRef::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    Interpreter* owner = Owner();
    // The flags are tested for the put bit alone, so a property get on the default member runs the
    // procedure just as a method call does.
    if (owner == nullptr || id != DISPID_VALUE || (flags & DISPATCH_PROPERTYPUT) != 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const auto keep = owner->weak_from_this().lock(); // the handler may release its own control
    return AnswerHostCall(args, result,
                          [&](std::span<const Value> values) { return owner->CallFromHost(*proc_, values); });
}

// The interpreter's side.

Value Interpreter::GetRef(const std::vector<ExprPtr>& args) {
    if (args.size() != 1) {
        Raise(err::kWrongArgCount);
    }
    const std::u16string name = ToStr(Eval(*args[0]));
    auto it = globals_.find(NameKey(name));
    if (it == globals_.end() || it->second.kind != Symbol::Kind::Proc) {
        Raise(err::kInvalidCall);
    }
    return Value::Object(std::make_shared<ProcRef>(self_, *it->second.proc));
}

Value Interpreter::CallFromHost(ProcDef& proc, std::span<const Value> args) {
    Entry entry(*this);
    return CallProcValues(proc, args);
}

// A reference that belongs to another program, or whose program is gone, gives null like any other
// value.
ProcDef* Interpreter::OwnProc(const Value& value) const {
    const auto* ref = value.IsObject() ? dynamic_cast<const ProcRef*>(value.Obj()) : nullptr;
    return ref != nullptr && ref->Owner() == this ? &ref->Proc() : nullptr;
}

} // namespace platform::script
