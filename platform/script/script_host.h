// script_host.h: how a script reaches host objects: members found by name (without regard to case)
// and called by dispatch id, values carried across as automation values (strings CP949 <-> UTF-16
// through the automation string, BOOL as True/False = -1/0, Integer and Long as 16- and 32-bit
// integers), and the host's failures turned into the language's errors (438 for a missing member,
// 450 for a wrong argument count, 13 and 6 for values that do not fit).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/script/script_error.h"
#include "platform/script/script_value.h"

#include <functional>
#include <span>
#include <string>

namespace platform::script {

Variant ToVariant(const Value& value);
Value FromVariant(const Variant& value);

// The member's dispatch id; "Object doesn't support this property or method" when it has none.
DISPID MemberId(IDispatch& object, const std::u16string& name);
// Calls a member; raises the language's error for a failure.
Value InvokeMember(IDispatch& object, DISPID id, WORD flags, std::span<const Value> args);

// A callee that is itself a script reports its error here before it answers DISP_E_EXCEPTION, so the
// calling script raises the same error.
void SetDispatchException(const ScriptError& error);

// A host's call into a script (an object of a program's class, a procedure reference): call gets the
// arguments as values and its value goes back as the result; a script error, or running out of
// memory, is reported through SetDispatchException and answered DISP_E_EXCEPTION.
HRESULT AnswerHostCall(std::span<Variant> args, Variant* result,
                       const std::function<Value(std::span<const Value>)>& call);

} // namespace platform::script
