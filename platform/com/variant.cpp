// variant.cpp: typed reads of an automation value, with the integer conversions a dispatch call
// makes between what the caller passed and what the callee declares.
#include "platform/com/variant.h"

#include "platform/text/cp949.h"

#include <limits>

namespace {

// Texts of scripts and their hosts are mostly ASCII, which needs no code-page conversion.
bool IsAscii(const std::u16string& text) {
    // Units below 0x80 have the same value in UTF-16 and CP949, so the callers may copy such a
    // text unit by unit. An empty text counts as ASCII.
    for (char16_t c : text) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

bool IsAscii(const std::string& text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

// Every integer tag and bool keep their value in int_, so one check serves them all.
template <typename T> HRESULT Variant::GetInteger(T* out) const {
    if (!IsInteger()) {
        return DISP_E_TYPEMISMATCH;
    }
    // A type as wide as long holds any int_ and needs no check. For a short, 32767 passes and
    // 32768 overflows before the output is written.
    if constexpr (sizeof(T) < sizeof(long)) {
        if (int_ < std::numeric_limits<T>::min() || int_ > std::numeric_limits<T>::max()) {
            return DISP_E_OVERFLOW;
        }
    }
    *out = static_cast<T>(int_);
    return S_OK;
}

HRESULT Variant::Get(short* out) const {
    return GetInteger(out);
}

HRESULT Variant::Get(int* out) const {
    return GetInteger(out);
}

HRESULT Variant::Get(long* out) const {
    return GetInteger(out);
}

// Takes the bits as they are, so a negative value becomes a large unsigned one instead of
// DISP_E_OVERFLOW.
HRESULT Variant::Get(unsigned long* out) const {
    if (!IsInteger()) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = static_cast<unsigned long>(int_);
    return S_OK;
}

HRESULT Variant::Get(bool* out) const {
    if (!IsInteger()) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = int_ != 0;
    return S_OK;
}

// Integers beyond 2^53 may lose their low bits here, so an address shouldn't be read as a double.
HRESULT Variant::Get(double* out) const {
    if (vt_ == VT_R8) {
        *out = real_;
    } else if (IsInteger()) {
        *out = static_cast<double>(int_);
    } else {
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

// Only the two string types are accepted; a number is not formatted as text.
HRESULT Variant::Get(std::string* out) const {
    if (vt_ == VT_BSTR) {
        *out = IsAscii(bstr_) ? std::string(bstr_.begin(), bstr_.end())
                              : platform::ToCp949(QString::fromStdU16String(bstr_));
        return S_OK;
    }
    if (vt_ != VT_LPSTR) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = str_;
    return S_OK;
}

HRESULT Variant::Get(std::u16string* out) const {
    if (vt_ == VT_LPSTR) {
        *out = IsAscii(str_) ? std::u16string(str_.begin(), str_.end())
                             : platform::FromCp949(str_).toStdU16String();
        return S_OK;
    }
    if (vt_ != VT_BSTR) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = bstr_;
    return S_OK;
}

// Copying the pointer gives the caller a reference of its own, so the object outlives this value
// if need be. VT_NULL is not Nothing and is refused.
HRESULT Variant::Get(std::shared_ptr<IDispatch>* out) const {
    if (vt_ == VT_EMPTY) {
        out->reset();
        return S_OK;
    }
    if (vt_ != VT_DISPATCH) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = object_;
    return S_OK;
}

// ref_ has no type of its own, so this comparison of the full tag is what makes the casts in the
// GetRef overloads valid.
HRESULT Variant::GetPointer(VARTYPE vt, void** out) const {
    if (vt_ != (VT_BYREF | vt)) {
        return DISP_E_TYPEMISMATCH;
    }
    *out = ref_;
    return S_OK;
}

// The pointer goes through a local first, which leaves the caller's output unchanged on a
// mismatch.
HRESULT Variant::GetRef(int** out) const {
    void* ref = nullptr;
    const HRESULT hr = GetPointer(VT_I4, &ref);
    if (SUCCEEDED(hr)) {
        *out = static_cast<int*>(ref);
    }
    return hr;
}

HRESULT Variant::GetRef(long** out) const {
    void* ref = nullptr;
    const HRESULT hr = GetPointer(VT_INT_PTR, &ref);
    if (SUCCEEDED(hr)) {
        *out = static_cast<long*>(ref);
    }
    return hr;
}

HRESULT Variant::GetRef(std::string** out) const {
    void* ref = nullptr;
    const HRESULT hr = GetPointer(VT_LPSTR, &ref);
    if (SUCCEEDED(hr)) {
        *out = static_cast<std::string*>(ref);
    }
    return hr;
}

HRESULT Variant::GetRef(Variant** out) const {
    void* ref = nullptr;
    const HRESULT hr = GetPointer(VT_VARIANT, &ref);
    if (SUCCEEDED(hr)) {
        *out = static_cast<Variant*>(ref);
    }
    return hr;
}

// Nothing is converted: a short 1, an int 1 and true all differ from each other.
bool operator==(const Variant& a, const Variant& b) {
    if (a.vt_ != b.vt_) {
        return false;
    }
    // References are equal when they point to the same variable, whatever it holds.
    if (a.vt_ & VT_BYREF) {
        return a.ref_ == b.ref_;
    }
    switch (a.vt_) {
    case VT_R8:
        return a.real_ == b.real_;
    case VT_LPSTR:
        return a.str_ == b.str_;
    case VT_BSTR:
        return a.bstr_ == b.bstr_;
    case VT_DISPATCH:
        return a.object_ == b.object_;
    // Besides the integers and bool this takes Empty and Null, whose int_ stays 0, so two Empty
    // values are equal.
    default:
        return a.int_ == b.int_;
    }
}
