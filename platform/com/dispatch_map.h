// dispatch_map.h: tables that bind dispatch ids to member functions, so that a control declares its
// dispatch interface, its events and a container its event sink in a few lines each:
//
//   const DispatchMap<CMyCtrl> kDispatch{DispMethod<&CMyCtrl::RecvMsg>(1),
//                                        DispProperty<&CMyCtrl::GetItem, &CMyCtrl::SetItem>(2)};
//   using EventSendMsg = Event<1, short, LONG, WPARAM, LPARAM, short>;   EventSendMsg::Fire(*this, ...);
//   const EventSinkMap<CMyView> kSinks{OnEvent<&CMyView::OnSendMsg>(32930, 1)};
//
// Arguments are read from the Variants by the member's declared parameter types (short, int, long,
// unsigned long, bool, double, std::string, std::u16string, and int*, long*, std::string* for
// by-reference out-parameters, std::shared_ptr<IDispatch> for objects, Variant for a value taken as
// it comes); a result is handed back as the Variant of the member's return type. An entry given a
// name can also be found by it (GetIDOfName), so that scripts reach it.
#pragma once

#include "platform/com/dispatch.h"

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {
namespace detail {

template <typename F> struct MemberTraits;
template <typename C, typename R, typename... A> struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};
template <typename C, typename R, typename... A>
struct MemberTraits<R (C::*)(A...) const> : MemberTraits<R (C::*)(A...)> {};

template <auto Fn> using ClassOf = typename MemberTraits<decltype(Fn)>::Class;

template <typename T> HRESULT ReadArg(const Variant& value, T* out) {
    if constexpr (std::is_same_v<T, Variant>) {
        *out = value;
        return S_OK;
    } else if constexpr (std::is_pointer_v<T>) {
        return value.GetRef(out);
    } else {
        return value.Coerce(out);
    }
}

template <auto Fn, std::size_t... I>
HRESULT CallMember(ClassOf<Fn>& object, std::span<Variant> args, [[maybe_unused]] Variant* result,
                   std::index_sequence<I...>) {
    using Traits = MemberTraits<decltype(Fn)>;
    if (args.size() != sizeof...(I)) {
        return DISP_E_BADPARAMCOUNT;
    }
    typename Traits::Args values;
    HRESULT hr = S_OK;
    if (!(true && ... && SUCCEEDED(hr = ReadArg(args[I], &std::get<I>(values))))) {
        return hr;
    }
    if constexpr (std::is_void_v<typename Traits::Result>) {
        (object.*Fn)(std::get<I>(values)...);
    } else {
        Variant value((object.*Fn)(std::get<I>(values)...));
        if (result != nullptr) {
            *result = std::move(value);
        }
    }
    return S_OK;
}

template <auto Fn> HRESULT Call(ClassOf<Fn>& object, std::span<Variant> args, Variant* result) {
    using Args = typename MemberTraits<decltype(Fn)>::Args;
    return CallMember<Fn>(object, args, result, std::make_index_sequence<std::tuple_size_v<Args>>{});
}

template <typename T> using Caller = HRESULT (*)(T&, std::span<Variant>, Variant*);

inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace detail

// The dispatch interface of a class T: its Invoke forwards to Invoke(*this, ...).
template <typename T> class DispatchMap {
public:
    struct Entry {
        DISPID id;
        detail::Caller<T> method;
        detail::Caller<T> get;
        detail::Caller<T> put;
        const char* name = nullptr;
    };

    DispatchMap(std::initializer_list<Entry> entries) : entries_(entries) {}

    // The id of the named entry, without regard to ASCII case.
    HRESULT GetIDOfName(std::string_view name, DISPID* id) const {
        for (const Entry& entry : entries_) {
            if (entry.name != nullptr && detail::SameName(entry.name, name)) {
                *id = entry.id;
                return S_OK;
            }
        }
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT Invoke(T& object, DISPID id, WORD flags, std::span<Variant> args, Variant* result) const {
        for (const Entry& entry : entries_) {
            if (entry.id != id) {
                continue;
            }
            if ((flags & DISPATCH_METHOD) && entry.method) {
                return entry.method(object, args, result);
            }
            if ((flags & DISPATCH_PROPERTYGET) && entry.get) {
                return entry.get(object, args, result);
            }
            if ((flags & DISPATCH_PROPERTYPUT) && entry.put) {
                return entry.put(object, args, nullptr);
            }
            break;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    std::vector<Entry> entries_;
};

template <auto Fn>
typename DispatchMap<detail::ClassOf<Fn>>::Entry DispMethod(DISPID id, const char* name = nullptr) {
    return {id, &detail::Call<Fn>, nullptr, nullptr, name};
}

// A property that can only be read.
template <auto Get>
typename DispatchMap<detail::ClassOf<Get>>::Entry DispGetter(DISPID id, const char* name = nullptr) {
    return {id, nullptr, &detail::Call<Get>, nullptr, name};
}

// A property read by Get() and written by Set(value).
template <auto Get, auto Set>
typename DispatchMap<detail::ClassOf<Get>>::Entry DispProperty(DISPID id, const char* name = nullptr) {
    static_assert(std::is_same_v<detail::ClassOf<Get>, detail::ClassOf<Set>>);
    return {id, nullptr, &detail::Call<Get>, &detail::Call<Set>, name};
}

// One event of an object's event interface: its dispatch id and argument types.
template <DISPID Id, typename... Args> struct Event {
    static constexpr DISPID kId = Id;
    static HRESULT Fire(ComObject& source, Args... args) {
        std::array<Variant, sizeof...(Args)> variants{Variant(args)...};
        return source.FireEvent(Id, variants);
    }
};

// A container's handlers of its controls' events, by (control id, dispatch id).
template <typename T> class EventSinkMap {
public:
    struct Entry {
        UINT controlId;
        DISPID id;
        detail::Caller<T> handler;
    };

    EventSinkMap(std::initializer_list<Entry> entries) : entries_(entries) {}

    // An event the map does not hold has no effect: DISP_E_MEMBERNOTFOUND.
    HRESULT Dispatch(T& owner, UINT controlId, DISPID id, std::span<Variant> args) const {
        for (const Entry& entry : entries_) {
            if (entry.controlId == controlId && entry.id == id) {
                return entry.handler(owner, args, nullptr);
            }
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    std::vector<Entry> entries_;
};

template <auto Fn> typename EventSinkMap<detail::ClassOf<Fn>>::Entry OnEvent(UINT controlId, DISPID id) {
    return {controlId, id, &detail::Call<Fn>};
}

} // namespace platform
