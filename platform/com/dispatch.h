// dispatch.h: calling an object by dispatch id, and the base of every object a module creates.
// A caller passes the arguments in declaration order; a by-reference argument is written by the
// callee before Invoke returns. Events go the other way through the same interface: the object
// fires them by dispatch id into the sink its site gave it, synchronously.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/variant.h"

#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

using DISPID = LONG;

// The member a call without a name reaches (an object used as a value, or called with arguments alone).
constexpr DISPID DISPID_VALUE = 0;

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

class IDispatch {
public:
    virtual ~IDispatch();
    // DISP_E_MEMBERNOTFOUND for an id (or kind of call) the object lacks, DISP_E_BADPARAMCOUNT,
    // DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW for arguments that do not fit its declaration.
    // result may be null when the caller wants none.
    virtual HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) = 0;
    // The dispatch id of a member named without regard to ASCII case, for callers that know members by
    // name (scripts); DISP_E_UNKNOWNNAME when the object has no such member (the default: an object
    // that is called only by id).
    virtual HRESULT GetIDOfName(std::string_view name, DISPID* id);
};

namespace platform {

// Calls a method with arguments made Variants by their C++ types.
template <typename... Args>
HRESULT InvokeMethod(IDispatch& target, DISPID id, Variant* result, Args&&... args) {
    std::array<Variant, sizeof...(Args)> variants{Variant(std::forward<Args>(args))...};
    return target.Invoke(id, DISPATCH_METHOD, variants, result);
}

HRESULT GetProperty(IDispatch& target, DISPID id, Variant* value);
HRESULT PutProperty(IDispatch& target, DISPID id, Variant value);

class ComModule;

// The base of every object a module creates. While one lives its module stays loaded; the module
// count drops when this base is destroyed, so unloading (on the user-interface thread) must not
// race with the destruction of the module's objects.
class ComObject : public IDispatch {
public:
    ComObject() = default;
    ~ComObject() override;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    // Where events go; null drops them. Set before the object starts any thread that fires.
    void SetEventSink(IDispatch* sink) { sink_ = sink; }
    // Returns once the sink's handler has, with by-reference arguments holding its answers; S_FALSE
    // when there is no sink.
    HRESULT FireEvent(DISPID id, std::span<Variant> args);

private:
    friend class ComModule;
    std::atomic<int>* moduleObjects_ = nullptr;
    IDispatch* sink_ = nullptr;
};

} // namespace platform

// Hands out new objects of one class; owned by its module, valid while the module is loaded.
class IClassFactory {
public:
    virtual HRESULT CreateInstance(std::unique_ptr<platform::ComObject>* object) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr IID IID_IClassFactory = platform::GuidLiteral("{00000001-0000-0000-C000-000000000046}");
