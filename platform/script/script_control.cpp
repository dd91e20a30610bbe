// script_control.cpp: the control's dispatch interface, its error object, its procedure collection
// and its code object.
#include "platform/script/script_control.h"

#include "platform/com/dispatch_map.h"
#include "platform/script/script_host.h"
#include "platform/script/script_interpreter.h"

#include <new>
#include <vector>

namespace platform::script {

namespace {

// The details go to two places: the shared record, which the control's error objects read, and
// SetDispatchException. All three fields are overwritten, so nothing of an earlier error is left
// behind. A later call that succeeds does not clear the record; Clear, Reset or the next failure
// replaces it.
HRESULT Fail(ScriptErrorInfo& info, const ScriptError& error) {
    info.number = error.number;
    info.description = FromUtf8(error.description);
    info.line = error.line;
    SetDispatchException(error);
    return DISP_E_EXCEPTION;
}

// Runs body; a script error (or running out of memory) is recorded and answered DISP_E_EXCEPTION.
template <typename F> HRESULT Guarded(ScriptErrorInfo& info, F body) {
    // ScriptError and bad_alloc end here as an HRESULT; an exception of another type passes
    // through to the caller.
    try {
        body();
        return S_OK;
    } catch (const ScriptError& error) {
        return Fail(info, error);
    } catch (const std::bad_alloc&) {
        // Memory exhaustion is turned into a ScriptError first, so it gets a number and
        // description in the record like a script's own errors.
        return Fail(info, ScriptError::Of(err::kOutOfMemory, true));
    }
}

Variant Result(std::u16string text) {
    return Variant(std::move(text));
}

// Shares the record with the control instead of copying it, so an object fetched earlier shows
// errors that happen later, and it stays readable after the control is destroyed.
class ErrorObject : public IDispatch {
public:
    explicit ErrorObject(std::shared_ptr<ScriptErrorInfo> info) : info_(std::move(info)) {}

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        // Checked before the id, so any argument is refused, even for an unknown member.
        if (!args.empty()) {
            return DISP_E_BADPARAMCOUNT;
        }
        Variant value;
        switch (id) {
        case dispid::kNumber:
            value = Variant(info_->number);
            break;
        case dispid::kDescription:
            value = Result(info_->description);
            break;
        case dispid::kLine:
            value = Variant(info_->line);
            break;
        case dispid::kClear:
            // Clear has a side effect, so a plain property read of it is refused; a call whose
            // flags include DISPATCH_METHOD is enough.
            if ((flags & DISPATCH_METHOD) == 0) {
                return DISP_E_MEMBERNOTFOUND;
            }
            *info_ = {};
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
        if (result != nullptr) {
            *result = std::move(value);
        }
        return S_OK;
    }

    HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
        static const std::pair<const char*, DISPID> kNames[] = {{"Number", dispid::kNumber},
                                                                {"Description", dispid::kDescription},
                                                                {"Line", dispid::kLine},
                                                                {"Clear", dispid::kClear}};
        for (const auto& [n, i] : kNames) {
            if (detail::SameName(n, name)) {
                *id = i;
                return S_OK;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }

private:
    std::shared_ptr<ScriptErrorInfo> info_;
};

// Holds a copy of the name and no link to the interpreter, so it keeps answering after a Reset but
// does not follow changes to the program.
class ProcedureObject : public IDispatch {
public:
    explicit ProcedureObject(std::u16string name) : name_(std::move(name)) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant* result) override {
        // kName is 0, the value of DISPID_VALUE, so the name is also what the object yields when
        // its default member is read.
        if (id != dispid::kName) {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (!args.empty()) {
            return DISP_E_BADPARAMCOUNT;
        }
        if (result != nullptr) {
            *result = Result(name_);
        }
        return S_OK;
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
        if (!detail::SameName("Name", name)) {
            return DISP_E_UNKNOWNNAME;
        }
        *id = dispid::kName;
        return S_OK;
    }

private:
    std::u16string name_;
};

// A live view: each call asks the interpreter again, so the count and the items follow AddCode and
// Reset. The weak pointer lets the interpreter go while a script still holds the collection.
class ProcedureCollection : public IDispatch {
public:
    explicit ProcedureCollection(std::weak_ptr<Interpreter> interpreter)
        : interpreter_(std::move(interpreter)) {}
    HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant* result) override {
        auto interpreter = interpreter_.lock();
        // With the interpreter gone the count is 0, so Count answers 0 and every index given to
        // Item fails the range check below, before the null pointer could be used.
        const std::size_t count = interpreter ? interpreter->Procedures().size() : 0;
        Variant value;
        if (id == dispid::kCount) {
            if (!args.empty()) {
                return DISP_E_BADPARAMCOUNT;
            }
            value = Variant(static_cast<int>(count));
        } else if (id == dispid::kItem) {
            if (args.size() != 1) {
                return DISP_E_BADPARAMCOUNT;
            }
            int index = 0;
            if (const HRESULT hr = args[0].Coerce(&index); FAILED(hr)) {
                return hr;
            }
            // Indexes start at 1: with three procedures, 3 reads element 2, while 0 and 4 are
            // refused. Testing for less than 1 first keeps a negative index from reaching the
            // unsigned cast.
            if (index < 1 || static_cast<std::size_t>(index) > count) {
                return E_INVALIDARG;
            }
            value = Variant(std::shared_ptr<IDispatch>(std::make_shared<ProcedureObject>(
                interpreter->Procedures()[static_cast<std::size_t>(index - 1)]->name)));
        } else {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (result != nullptr) {
            *result = std::move(value);
        }
        return S_OK;
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
        if (detail::SameName("Count", name)) {
            *id = dispid::kCount;
            return S_OK;
        }
        if (detail::SameName("Item", name)) {
            *id = dispid::kItem;
            return S_OK;
        }
        return DISP_E_UNKNOWNNAME;
    }

private:
    std::weak_ptr<Interpreter> interpreter_;
};

// The program as an object: its procedures are methods, its globals properties. Names are looked up
// again at every call, so the object stays valid across Reset (and answers "no such member" for what
// is gone, or once the control itself is gone).
class CodeObject : public IDispatch {
public:
    CodeObject(std::weak_ptr<Interpreter> interpreter, std::shared_ptr<ScriptErrorInfo> error)
        : interpreter_(std::move(interpreter)), error_(std::move(error)) {}

    // An id is the position in names_ plus 1. Names are added but not removed, so a name keeps its
    // id across Reset; the ids belong to this object and mean nothing to another CodeObject.
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
        auto interpreter = interpreter_.lock();
        std::u16string key;
        for (char c : name) {
            // The cast through unsigned char stops bytes above 0x7F from being sign-extended into
            // other UTF-16 units.
            key.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        }
        key = NameKey(key);
        // ERR is withheld even when the interpreter knows a global of that name.
        if (!interpreter || interpreter->FindGlobal(key) == nullptr || key == u"ERR") {
            return DISP_E_UNKNOWNNAME;
        }
        // A name asked for before gets its old id back, so repeated lookups do not make the list
        // grow.
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == key) {
                *id = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        }
        names_.push_back(key);
        *id = static_cast<DISPID>(names_.size());
        return S_OK;
    }

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        auto interpreter = interpreter_.lock();
        if (!interpreter || id < 1 || static_cast<std::size_t>(id) > names_.size()) {
            return DISP_E_MEMBERNOTFOUND;
        }
        const std::u16string& name = names_[static_cast<std::size_t>(id - 1)];
        // The id stands for a name, not a symbol: after a Reset the name may be gone, or may now
        // belong to a different kind of symbol.
        Symbol* symbol = interpreter->FindGlobal(name);
        if (symbol == nullptr) {
            return DISP_E_MEMBERNOTFOUND;
        }
        Value value;
        // Argument conversion runs inside the guard too, so a ScriptError it raises is recorded
        // like one from the program.
        const HRESULT hr = Guarded(*error_, [&] {
            std::vector<Value> values;
            for (const Variant& arg : args) {
                values.push_back(FromVariant(arg));
            }
            // A procedure runs whatever the flags say, so reading it like a property calls it
            // without arguments.
            if (symbol->kind == Symbol::Kind::Proc) {
                value = interpreter->Run(name, values);
            } else if (flags & DISPATCH_PROPERTYPUT) {
                if (values.size() != 1) {
                    Raise(err::kWrongArgCount);
                }
                interpreter->SetGlobal(name, values[0]);
            } else if (values.empty()) {
                value = symbol->value;
            } else {
                // A global takes no arguments. This raises a script error, so the caller sees
                // DISP_E_EXCEPTION and the record is filled, rather than DISP_E_BADPARAMCOUNT.
                Raise(err::kWrongArgCount);
            }
        });
        if (SUCCEEDED(hr) && result != nullptr) {
            // Arrays are not handed out through this interface. The check comes after the call, so
            // a procedure that returns one has already had its effects.
            if (value.IsArray()) {
                return DISP_E_TYPEMISMATCH;
            }
            *result = ToVariant(value);
        }
        return hr;
    }

private:
    std::weak_ptr<Interpreter> interpreter_;
    std::shared_ptr<ScriptErrorInfo> error_;
    std::vector<std::u16string> names_;
};

} // namespace

// The constructor is private, which rules out make_shared. The object must be owned by a
// shared_ptr, because Invoke calls shared_from_this.
std::shared_ptr<ScriptControl> ScriptControl::Create(const ScriptLimits& limits) {
    return std::shared_ptr<ScriptControl>(new ScriptControl(limits));
}

// Both parts are shared so that helper objects can outlive the control: they hold the interpreter
// weakly and the error record strongly.
ScriptControl::ScriptControl(const ScriptLimits& limits)
    : interpreter_(std::make_shared<Interpreter>(limits)), error_(std::make_shared<ScriptErrorInfo>()) {}

ScriptControl::~ScriptControl() = default;

void ScriptControl::SetLimits(const ScriptLimits& limits) {
    interpreter_->SetLimits(limits);
}

HRESULT ScriptControl::GetIDOfName(std::string_view name, DISPID* id) {
    static const std::pair<const char*, DISPID> kNames[] = {
        {"CodeObject", dispid::kCodeObject}, {"Procedures", dispid::kProcedures},
        {"Language", dispid::kLanguage},     {"Error", dispid::kError},
        {"AddCode", dispid::kAddCode},       {"Run", dispid::kRun},
        {"AddObject", dispid::kAddObject},   {"Reset", dispid::kReset}};
    for (const auto& [n, i] : kNames) {
        if (detail::SameName(n, name)) {
            *id = i;
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

// Members that act return from inside their case. Those that merely hand out a value break out of
// the switch and share the checks and the assignment at the end.
HRESULT ScriptControl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    // A script may cause its own control to be released (its object destroyed) while it runs.
    const auto self = shared_from_this();
    // A local owner keeps the interpreter alive until the call has unwound, and the guarded
    // lambdas below use it.
    const auto interpreter = interpreter_;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    Variant value;
    switch (id) {
    case dispid::kLanguage: {
        if (!put) {
            // Reads as an empty string until a language has been set.
            value = Variant(std::u16string(languageSet_ ? u"VBScript" : u""));
            break;
        }
        std::u16string language;
        if (args.size() != 1 || FAILED(args[0].Get(&language))) {
            return DISP_E_TYPEMISMATCH;
        }
        if (NameKey(language) != u"VBSCRIPT") {
            return E_INVALIDARG;
        }
        languageSet_ = true;
        return S_OK;
    }
    case dispid::kAddCode: {
        std::u16string code;
        if (args.size() != 1) {
            return DISP_E_BADPARAMCOUNT;
        }
        if (FAILED(args[0].Get(&code))) {
            return DISP_E_TYPEMISMATCH;
        }
        // Language must be set before code is added. This refusal is a bare E_FAIL and leaves the
        // error record as it was.
        if (!languageSet_) {
            return E_FAIL;
        }
        return Guarded(*error_, [&] { interpreter->AddCode(code); });
    }
    case dispid::kAddObject: {
        std::u16string name;
        std::shared_ptr<IDispatch> object;
        bool globalMembers = false;
        if (args.size() < 2 || args.size() > 3) {
            return DISP_E_BADPARAMCOUNT;
        }
        // The third argument is optional and is read when present; without it globalMembers stays
        // false.
        if (FAILED(args[0].Get(&name)) || FAILED(args[1].Get(&object)) ||
            (args.size() == 3 && FAILED(args[2].Coerce(&globalMembers)))) {
            return DISP_E_TYPEMISMATCH;
        }
        if (object == nullptr) {
            return E_INVALIDARG;
        }
        return Guarded(*error_, [&] { interpreter->AddObject(name, std::move(object), globalMembers); });
    }
    case dispid::kReset:
        // Reset drops the program but leaves languageSet_ alone, so AddCode works again at once.
        // The record is emptied in place, so error objects already handed out see it cleared.
        interpreter->Reset();
        *error_ = {};
        return S_OK;
    case dispid::kRun:
        return Run(args, result);
    case dispid::kError:
        value = Variant(std::shared_ptr<IDispatch>(std::make_shared<ErrorObject>(error_)));
        break;
    case dispid::kProcedures:
        value = Variant(std::shared_ptr<IDispatch>(std::make_shared<ProcedureCollection>(interpreter_)));
        break;
    case dispid::kCodeObject:
        value = Variant(std::shared_ptr<IDispatch>(std::make_shared<CodeObject>(interpreter_, error_)));
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    // The members that reach this point are read-only and take no arguments; an attempt to assign
    // is reported ahead of a wrong argument count.
    if (put || !args.empty()) {
        return put ? DISP_E_MEMBERNOTFOUND : DISP_E_BADPARAMCOUNT;
    }
    if (result != nullptr) {
        *result = std::move(value);
    }
    return S_OK;
}

// The first argument names the procedure and the rest are its parameters: ("Add", 2, 3) runs Add
// with 2 and 3.
HRESULT ScriptControl::Run(std::span<Variant> args, Variant* result) {
    if (args.empty()) {
        return DISP_E_BADPARAMCOUNT;
    }
    std::u16string name;
    if (FAILED(args[0].Get(&name))) {
        return DISP_E_TYPEMISMATCH;
    }
    const auto interpreter = interpreter_;
    Value value;
    const HRESULT hr = Guarded(*error_, [&] {
        std::vector<Value> values;
        for (std::size_t i = 1; i < args.size(); ++i) {
            values.push_back(FromVariant(args[i]));
        }
        value = interpreter->Run(name, values);
    });
    // An array result leaves *result untouched while the call still answers S_OK.
    if (SUCCEEDED(hr) && result != nullptr && !value.IsArray()) {
        *result = ToVariant(value);
    }
    return hr;
}

} // namespace platform::script
