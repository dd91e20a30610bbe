// script_inf.h: CInfTarget, the base of the script classes: an automation object that stands for one
// engine object (its owner, held through a link that expires with it) and exposes the members of its
// class and of every class above it. A class's members are numbered from 1 in table order; seen k
// classes below the declaring class a member's dispatch id is k * 65536 + n, and names are looked up
// from the object's own class upwards without regard to case. Also the pieces the classes share:
// binding members, properties over an owner's getter and setter with the repaint that follows a write,
// the object a VARIANT names, and new script objects for object results.
#pragma once

#include "zvscore/zvml_obj.h"

#include "platform/com/dispatch_map.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CContainerObj;
class CInfTarget;

using InfCaller = HRESULT (*)(CInfTarget& self, std::span<Variant> args, Variant* result);

struct InfMember {
    const char* name;
    InfCaller method = nullptr;
    InfCaller get = nullptr;
    InfCaller put = nullptr;
};

struct InfClass {
    const char* name;
    const InfClass* base;
    std::vector<InfMember> members;
};

// What follows a write, as the member tables say.
enum class InfPaint {
    None,
    Area,       // the owner's area
    Both,       // the union of the owner's area before and after
    Frame,      // the whole frame
    RecalcArea, // recompute the owner's area, then repaint it
    RecalcBoth, // recompute, then repaint the union
};

class CInfTarget : public IDispatch {
public:
    CInfTarget(const InfClass& cls, CZVMLObj* owner);
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override;

    const InfClass& GetClass() const { return *m_pClass; }
    // The engine object, or null once it has gone.
    CZVMLObj* GetOwner() const;
    template <typename O> O* Owner() const { return dynamic_cast<O*>(GetOwner()); }

    // Runs a change of the owner and the repaint that follows it.
    static void Change(CZVMLObj* owner, InfPaint paint, const std::function<void()>& change);

private:
    const InfClass* m_pClass;
    std::weak_ptr<CZVMLObj*> m_Owner;
};

// A new script object for the engine object, by its type code; null for none or a code without a class.
std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj* obj);

// The object or frame a VARIANT names: a 16-bit integer is an id, a string a name (CP949, cut to 30
// bytes at a character boundary); a by-reference VARIANT is followed once. False for anything else.
struct InfName {
    bool byId = false;
    WORD id = 0;
    std::string name;
};
bool ReadInfName(const Variant& value, InfName* out);
// The child of a container named by the VARIANT.
CZVMLObj* SearchChild(const CContainerObj* container, const Variant& value);

namespace inf {

// A method or property part bound to a member function of a script class.
template <auto Fn> HRESULT Bound(CInfTarget& self, std::span<Variant> args, Variant* result) {
    return platform::detail::Call<Fn>(static_cast<platform::detail::ClassOf<Fn>&>(self), args, result);
}
template <auto Fn> InfMember Method(const char* name) {
    return {name, &Bound<Fn>, nullptr, nullptr};
}
template <auto Get, auto Put> InfMember Property(const char* name) {
    return {name, nullptr, &Bound<Get>, &Bound<Put>};
}

// What a reader gives with no owner: -1, 0 (BOOL), an empty text.
template <typename V> V NoOwner() {
    if constexpr (std::is_same_v<V, bool>) {
        return false;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return {};
    } else {
        return static_cast<V>(-1);
    }
}

// Script types: short, bool (BOOL), int (long), std::string; Get and Set are the owner's (member
// functions or functions of O&); Guard, when given, must hold for a read or write to reach the owner.
template <typename O, typename V, auto Get> V Read(O& owner) {
    if constexpr (std::is_same_v<V, std::string> &&
                  std::is_same_v<decltype(std::invoke(Get, owner)), const char*>) {
        const char* text = std::invoke(Get, owner);
        return text != nullptr ? std::string(text) : std::string();
    } else if constexpr (std::is_same_v<V, std::string>) {
        return std::string(std::invoke(Get, owner));
    } else {
        return static_cast<V>(std::invoke(Get, owner));
    }
}

template <typename O, typename V, auto Set> void Write(O& owner, const V& value) {
    if constexpr (std::is_same_v<V, std::string> && std::is_invocable_v<decltype(Set), O&, const char*>) {
        std::invoke(Set, owner, value.c_str());
    } else if constexpr (std::is_same_v<V, bool>) {
        std::invoke(Set, owner, value ? 1 : 0);
    } else {
        std::invoke(Set, owner, value);
    }
}

template <typename O, typename V, auto Get, auto Guard>
HRESULT GetProp(CInfTarget& self, std::span<Variant> args, Variant* result) {
    if (!args.empty()) {
        return DISP_E_BADPARAMCOUNT;
    }
    O* owner = self.Owner<O>();
    bool open = owner != nullptr;
    if constexpr (Guard != nullptr) {
        open = open && Guard(*owner);
    }
    V value = open ? Read<O, V, Get>(*owner) : NoOwner<V>();
    if (result != nullptr) {
        *result = Variant(std::move(value));
    }
    return S_OK;
}

template <typename O, typename V, auto Set, InfPaint Paint, auto Guard>
HRESULT PutProp(CInfTarget& self, std::span<Variant> args, Variant*) {
    if (args.size() != 1) {
        return DISP_E_BADPARAMCOUNT;
    }
    V value{};
    if (const HRESULT hr = platform::detail::ReadArg(args[0], &value); FAILED(hr)) {
        return hr;
    }
    O* owner = self.Owner<O>();
    if (owner == nullptr) {
        return S_OK;
    }
    if constexpr (Guard != nullptr) {
        if (!Guard(*owner)) {
            return S_OK;
        }
    }
    CInfTarget::Change(owner, Paint, [&] { Write<O, V, Set>(*owner, value); });
    return S_OK;
}

// A property read through Get and written through Set, with the repaint after a write.
template <typename O, typename V, auto Get, auto Set, InfPaint Paint = InfPaint::None, auto Guard = nullptr>
InfMember Prop(const char* name) {
    return {name, nullptr, &GetProp<O, V, Get, Guard>, &PutProp<O, V, Set, Paint, Guard>};
}
// A method without arguments that reads Get.
template <typename O, typename V, auto Get> InfMember Reader(const char* name) {
    return {name, &GetProp<O, V, Get, nullptr>, nullptr, nullptr};
}

} // namespace inf
