// variant.h: one automation value, as it crosses a dispatch call or an event. The types are the ones
// the service-control contract uses: 16- and 32-bit integers, bool, double, a CP949 string, the
// automation string of the few events that take one, a pointer-sized integer for every value that
// carries an address, and by-reference values through which a callee writes an out-parameter. Script
// hosts add Null and a counted reference to an object (an object reference that is null is Nothing).
#pragma once

#include "platform/com/hresult.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

class IDispatch;

using VARTYPE = WORD;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8; // UTF-16 automation string
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12; // only with VT_BYREF: a reference to another value
constexpr VARTYPE VT_LPSTR = 30;   // CP949 bytes
constexpr VARTYPE VT_INT_PTR = 37;
constexpr VARTYPE VT_BYREF = 0x4000;

static_assert(sizeof(short) == 2 && sizeof(int) == 4 && sizeof(long) == sizeof(void*),
              "Variant maps short, int and long to VT_I2, VT_I4 and VT_INT_PTR");

class Variant {
public:
    Variant() = default;
    Variant(short value) : vt_(VT_I2), int_(value) {}
    Variant(int value) : vt_(VT_I4), int_(value) {}
    Variant(long value) : vt_(VT_INT_PTR), int_(value) {}
    // WPARAM: the same bits as a pointer-sized integer.
    Variant(unsigned long value) : vt_(VT_INT_PTR), int_(static_cast<long>(value)) {}
    Variant(bool value) : vt_(VT_BOOL), int_(value ? 1 : 0) {}
    Variant(double value) : vt_(VT_R8), real_(value) {}
    Variant(std::string value) : vt_(VT_LPSTR), str_(std::move(value)) {}
    Variant(std::u16string value) : vt_(VT_BSTR), bstr_(std::move(value)) {}
    // Holds one reference to the object while the value lives; a null pointer is Nothing.
    Variant(std::shared_ptr<IDispatch> object) : vt_(VT_DISPATCH), object_(std::move(object)) {}
    static Variant Null() {
        Variant value;
        value.vt_ = VT_NULL;
        return value;
    }
    // Out-parameters: the callee writes through the pointer before the call returns.
    Variant(int* ref) : vt_(VT_BYREF | VT_I4), ref_(ref) {}
    Variant(long* ref) : vt_(VT_BYREF | VT_INT_PTR), ref_(ref) {}
    Variant(std::string* ref) : vt_(VT_BYREF | VT_LPSTR), ref_(ref) {}
    // A value passed by reference as a whole (a script variable handed to a host object).
    Variant(Variant* ref) : vt_(VT_BYREF | VT_VARIANT), ref_(ref) {}
    // Any other pointer, a text literal included, is refused: an address crosses as a `long`, a text
    // as a std::string.
    template <typename T> Variant(T*) = delete;

    VARTYPE vt() const { return vt_; }

    // The value in the asked type. Integers (and bool) convert among each other when the value fits
    // (DISP_E_OVERFLOW otherwise; an unsigned long takes any pointer-sized bits), and to double;
    // anything else is DISP_E_TYPEMISMATCH. The output is untouched on failure.
    HRESULT Get(short* out) const;
    HRESULT Get(int* out) const;
    HRESULT Get(long* out) const;
    HRESULT Get(unsigned long* out) const;
    HRESULT Get(bool* out) const;
    HRESULT Get(double* out) const;
    // Texts convert between the two string types (CP949 <-> UTF-16).
    HRESULT Get(std::string* out) const;
    HRESULT Get(std::u16string* out) const;
    // An object reference (null for Nothing); Empty reads as Nothing.
    HRESULT Get(std::shared_ptr<IDispatch>* out) const;
    // Get, and also a real number for an integer or bool (rounded half to even; DISP_E_OVERFLOW when
    // it does not fit): the coercion a dispatch call makes for a script, whose numbers may be reals.
    template <typename T> HRESULT Coerce(T* out) const {
        if constexpr (std::is_integral_v<T>) {
            if (vt_ == VT_R8) {
                return CoerceReal(out);
            }
        }
        return Get(out);
    }
    // The pointer of a by-reference value of exactly that type.
    HRESULT GetRef(int** out) const;
    HRESULT GetRef(long** out) const;
    HRESULT GetRef(std::string** out) const;
    HRESULT GetRef(Variant** out) const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    bool IsInteger() const { return vt_ == VT_I2 || vt_ == VT_I4 || vt_ == VT_INT_PTR || vt_ == VT_BOOL; }
    template <typename T> HRESULT GetInteger(T* out) const;
    template <typename T> HRESULT CoerceReal(T* out) const {
        if constexpr (std::is_same_v<T, bool>) {
            *out = real_ != 0;
        } else {
            using Limits = std::numeric_limits<std::conditional_t<std::is_signed_v<T>, T, long>>;
            const double rounded = std::nearbyint(real_);
            if (!(rounded >= static_cast<double>(Limits::min()) &&
                  rounded <= static_cast<double>(Limits::max()))) {
                return DISP_E_OVERFLOW;
            }
            *out = static_cast<T>(static_cast<long>(rounded));
        }
        return S_OK;
    }
    HRESULT GetPointer(VARTYPE vt, void** out) const;

    VARTYPE vt_ = VT_EMPTY;
    long int_ = 0;
    double real_ = 0;
    std::string str_;
    std::u16string bstr_;
    void* ref_ = nullptr;
    std::shared_ptr<IDispatch> object_;
};
