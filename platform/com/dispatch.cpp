// dispatch.cpp: the out-of-line parts of the dispatch interface and of the module object base.
#include "platform/com/dispatch.h"

IDispatch::~IDispatch() = default;

HRESULT IDispatch::GetIDOfName(std::string_view, DISPID*) {
    return DISP_E_UNKNOWNNAME;
}

namespace platform {

ComObject::~ComObject() {
    if (moduleObjects_ != nullptr) {
        moduleObjects_->fetch_sub(1);
    }
}

HRESULT ComObject::FireEvent(DISPID id, std::span<Variant> args) {
    return sink_ != nullptr ? sink_->Invoke(id, DISPATCH_METHOD, args, nullptr) : S_FALSE;
}

HRESULT GetProperty(IDispatch& target, DISPID id, Variant* value) {
    return target.Invoke(id, DISPATCH_PROPERTYGET, {}, value);
}

HRESULT PutProperty(IDispatch& target, DISPID id, Variant value) {
    return target.Invoke(id, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1), nullptr);
}

} // namespace platform
