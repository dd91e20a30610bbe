// script_host.cpp: calls from scripts into host objects.
#include "platform/script/script_host.h"

#include "platform/script/script_convert.h"

#include <new>
#include <optional>
#include <vector>

namespace platform::script {

namespace {

thread_local std::optional<ScriptError> t_dispatchException;

int ErrorOfResult(HRESULT hr) {
    switch (hr) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return err::kNoSuchMember;
    case DISP_E_BADPARAMCOUNT:
        return err::kWrongArgCount;
    case DISP_E_TYPEMISMATCH:
        return err::kTypeMismatch;
    case DISP_E_OVERFLOW:
        return err::kOverflow;
    default:
        return err::kInvalidCall;
    }
}

} // namespace

void SetDispatchException(const ScriptError& error) {
    t_dispatchException = error;
}

Variant ToVariant(const Value& value) {
    switch (value.type()) {
    case VType::Empty:
        return Variant();
    case VType::Null:
        return Variant::Null();
    case VType::Boolean:
        return Variant(value.Int() != 0);
    case VType::Byte:
    case VType::Integer:
        return Variant(static_cast<short>(value.Int()));
    case VType::Long:
        return Variant(static_cast<int>(value.Int()));
    case VType::Single:
    case VType::Double:
    case VType::Currency:
    case VType::Date:
        return Variant(value.Real());
    case VType::String:
        return Variant(value.Str());
    case VType::Object:
        return Variant(value.ObjRef());
    case VType::Array:
        break;
    }
    Raise(err::kTypeMismatch);
}

Value FromVariant(const Variant& value) {
    switch (value.vt()) {
    case VT_EMPTY:
        return Value();
    case VT_NULL:
        return Value::Null();
    case VT_BOOL: {
        bool b = false;
        value.Get(&b);
        return Value::Boolean(b);
    }
    case VT_I2: {
        short s = 0;
        value.Get(&s);
        return Value::Integer(s);
    }
    case VT_I4: {
        int i = 0;
        value.Get(&i);
        return Value::Long(i);
    }
    case VT_INT_PTR: {
        long l = 0;
        value.Get(&l);
        return NarrowInteger(l);
    }
    case VT_R8: {
        double d = 0;
        value.Get(&d);
        return Value::Double(d);
    }
    case VT_BSTR:
    case VT_LPSTR: {
        std::u16string text;
        value.Get(&text);
        return Value::String(std::move(text));
    }
    case VT_DISPATCH: {
        std::shared_ptr<IDispatch> object;
        value.Get(&object);
        return Value::Object(std::move(object));
    }
    default:
        Raise(err::kTypeMismatch);
    }
}

DISPID MemberId(IDispatch& object, const std::u16string& name) {
    std::string ascii;
    for (char16_t c : name) {
        ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    DISPID id = 0;
    if (FAILED(object.GetIDOfName(ascii, &id))) {
        Raise(err::kNoSuchMember);
    }
    return id;
}

Value InvokeMember(IDispatch& object, DISPID id, WORD flags, std::span<const Value> args) {
    std::vector<Variant> variants;
    variants.reserve(args.size());
    for (const Value& arg : args) {
        variants.push_back(ToVariant(arg));
    }
    Variant result;
    t_dispatchException.reset();
    const HRESULT hr = object.Invoke(id, flags, variants, &result);
    if (hr == DISP_E_EXCEPTION && t_dispatchException) {
        ScriptError error = *t_dispatchException;
        t_dispatchException.reset();
        error.line = 0;
        throw error;
    }
    if (FAILED(hr)) {
        Raise(ErrorOfResult(hr));
    }
    return FromVariant(result);
}

HRESULT AnswerHostCall(std::span<Variant> args, Variant* result,
                       const std::function<Value(std::span<const Value>)>& call) {
    try {
        std::vector<Value> values;
        for (const Variant& arg : args) {
            values.push_back(FromVariant(arg));
        }
        const Value value = call(values);
        if (result != nullptr) {
            *result = ToVariant(value);
        }
        return S_OK;
    } catch (const ScriptError& error) {
        SetDispatchException(error);
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        SetDispatchException(ScriptError::Of(err::kOutOfMemory, true));
        return DISP_E_EXCEPTION;
    }
}

} // namespace platform::script
