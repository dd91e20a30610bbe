// script_err_object.cpp: the Err object.
#include "platform/script/script_err_object.h"

#include "platform/com/dispatch_map.h"
#include "platform/script/script_host.h"
#include "platform/script/script_value.h"

namespace platform::script {

namespace {

enum : DISPID {
    kNumber = DISPID_VALUE,
    kDescription = 1,
    kSource = 2,
    kClear = 3,
    kRaise = 4,
    kHelpFile = 5,
    kHelpContext = 6
};

} // namespace

void ErrObject::Set(const ScriptError& error) {
    number_ = error.number;
    description_ = FromUtf8(error.description);
    source_ = error.source.empty() ? u"VBScript runtime error" : FromUtf8(error.source);
}

void ErrObject::Clear() {
    number_ = 0;
    description_.clear();
    source_.clear();
}

HRESULT ErrObject::GetIDOfName(std::string_view name, DISPID* id) {
    static const std::pair<const char*, DISPID> kNames[] = {
        {"Number", kNumber}, {"Description", kDescription}, {"Source", kSource},          {"Clear", kClear},
        {"Raise", kRaise},   {"HelpFile", kHelpFile},       {"HelpContext", kHelpContext}};
    for (const auto& [n, i] : kNames) {
        if (detail::SameName(n, name)) {
            *id = i;
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT ErrObject::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    Variant dummy;
    Variant& out = result != nullptr ? *result : dummy;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    switch (id) {
    case kNumber:
        if (put) {
            return args.size() == 1 ? args[0].Coerce(&number_) : DISP_E_BADPARAMCOUNT;
        }
        out = Variant(number_);
        return args.empty() ? S_OK : DISP_E_BADPARAMCOUNT;
    case kDescription:
    case kSource: {
        std::u16string& field = id == kDescription ? description_ : source_;
        if (put) {
            return args.size() == 1 ? args[0].Get(&field) : DISP_E_BADPARAMCOUNT;
        }
        out = Variant(field);
        return args.empty() ? S_OK : DISP_E_BADPARAMCOUNT;
    }
    case kHelpFile:
    case kHelpContext:
        // No help exists; reads give nothing and writes are kept nowhere.
        if (!put) {
            out = id == kHelpFile ? Variant(std::u16string()) : Variant(0);
        }
        return put ? (args.size() == 1 ? S_OK : DISP_E_BADPARAMCOUNT)
                   : (args.empty() ? S_OK : DISP_E_BADPARAMCOUNT);
    case kClear:
        Clear();
        return args.empty() ? S_OK : DISP_E_BADPARAMCOUNT;
    case kRaise: {
        int number = 0;
        if (args.empty() || args.size() > 5) {
            return DISP_E_BADPARAMCOUNT;
        }
        if (const HRESULT hr = args[0].Coerce(&number); FAILED(hr)) {
            return hr;
        }
        // Raising "no error" is itself an invalid call.
        ScriptError error = ScriptError::Of(number != 0 ? number : err::kInvalidCall);
        std::u16string text;
        if (args.size() >= 2 && args[1].vt() != VT_EMPTY && SUCCEEDED(args[1].Get(&text))) {
            error.source = ToUtf8(text);
        }
        if (args.size() >= 3 && args[2].vt() != VT_EMPTY && SUCCEEDED(args[2].Get(&text))) {
            error.description = ToUtf8(text);
        }
        SetDispatchException(error);
        return DISP_E_EXCEPTION;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

} // namespace platform::script
