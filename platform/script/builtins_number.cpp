// builtins_number.cpp: conversions, arithmetic functions, Hex and Oct, and Rnd with Randomize.
#include "platform/script/script_builtins.h"

#include "platform/core/clock.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"

#include <cmath>
#include <cstdio>

namespace platform::script {

namespace {

using Args = std::span<Value>;

// Turns an infinite or NaN result into the script's overflow error, so that the functions below
// need no check of their own.
Value Real(double r) {
    if (!std::isfinite(r)) {
        Raise(err::kOverflow);
    }
    return Value::Double(r);
}

Value CBool(RandomState&, Args a) {
    return Value::Boolean(ToBool(a[0]));
}

Value CByte(RandomState&, Args a) {
    const std::int32_t v = ToLong(a[0]);
    if (v < 0 || v > 255) {
        Raise(err::kOverflow);
    }
    return Value::Byte(v);
}

Value CSng(RandomState&, Args a) {
    const double v = ToDouble(a[0]);
    // Tested before the cast, since converting a double beyond the range of float is undefined.
    // The negated form also rejects NaN.
    if (!(std::fabs(v) <= 3.402823466e38)) {
        Raise(err::kOverflow);
    }
    return Value::Single(static_cast<float>(v));
}

Value CCur(RandomState&, Args a) {
    return Value::Currency(ToDouble(a[0]));
}

Value CDbl(RandomState&, Args a) {
    return Value::Double(ToDouble(a[0]));
}

Value CInt(RandomState&, Args a) {
    return Value::Integer(ToInteger(a[0]));
}

Value CLng(RandomState&, Args a) {
    return Value::Long(ToLong(a[0]));
}

Value CStr(RandomState&, Args a) {
    return Value::String(ToStr(a[0]));
}

// Follows the same order as DateValue (parse, refuse unparsed strings, else take the number as
// days) but keeps the time of day.
Value CDate(RandomState&, Args a) {
    if (auto d = ParseDate(a[0])) {
        return Value::Date(*d);
    }
    if (a[0].IsString()) {
        Raise(err::kTypeMismatch);
    }
    return Value::Date(ToDouble(a[0]));
}

Value IsDate(RandomState&, Args a) {
    return Value::Boolean(ParseDate(a[0]).has_value());
}

// Formats the 32-bit two's complement pattern, so negative numbers come out without a sign. The
// buffer is ample: 32 bits need at most 11 octal digits.
Value Radix(const Value& v, bool hex) {
    if (v.IsNull()) {
        return Value::Null();
    }
    const std::int32_t n = ToLong(v);
    std::uint32_t bits = static_cast<std::uint32_t>(n);
    // A negative Integer shows only its own 16 bits: Hex of -1 is FFFF as an Integer but FFFFFFFF
    // as a Long.
    if (n < 0 && n >= -32768 && v.type() == VType::Integer) {
        bits &= 0xFFFF;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, hex ? "%X" : "%o", bits);
    std::u16string out;
    for (const char* p = buffer; *p != '\0'; ++p) {
        out.push_back(static_cast<char16_t>(*p));
    }
    return Value::String(std::move(out));
}
Value Hex(RandomState&, Args a) {
    return Radix(a[0], true);
}
Value Oct(RandomState&, Args a) {
    return Radix(a[0], false);
}

// A whole value stays as it is (a Boolean or Empty becomes an Integer); a Single or Currency keeps its
// type.
Value KeepWhole(const Value& v, double r) {
    switch (v.type()) {
    case VType::Empty:
        return Value::Integer(0);
    case VType::Boolean:
        return Value::Integer(v.Int());
    case VType::Byte:
    case VType::Integer:
    case VType::Long:
        return v;
    case VType::Single:
        return Value::Single(static_cast<float>(r));
    case VType::Currency:
        return Value::Currency(r);
    default:
        return Value::Double(r);
    }
}

// Cuts toward zero where Int goes down: -2.5 gives -2 here and -3 there.
Value Fix(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    return KeepWhole(a[0], std::trunc(ToDouble(a[0])));
}

Value Int(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    return KeepWhole(a[0], std::floor(ToDouble(a[0])));
}

Value Round(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::int32_t digits = a.size() > 1 ? ToLong(a[1]) : 0;
    if (digits < 0 || digits > 15) {
        Raise(err::kInvalidCall);
    }
    const double scale = std::pow(10.0, digits);
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double r = std::nearbyint(ToDouble(a[0]) * scale) / scale;
    return digits == 0 || a[0].type() == VType::Single || a[0].type() == VType::Currency ? KeepWhole(a[0], r)
                                                                                         : Real(r);
}

Value Abs(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    if (a[0].type() == VType::Byte) {
        return a[0];
    }
    if (a[0].IsWholeNumber()) {
        // Widened to 64 bits first, because the absolute value of -2147483648 does not fit in 32.
        return NarrowInteger(std::llabs(static_cast<long long>(a[0].Int())));
    }
    return KeepWhole(a[0], std::fabs(ToDouble(a[0])));
}

Value Sgn(RandomState&, Args a) {
    const double v = ToDouble(a[0]);
    return Value::Integer(v > 0 ? 1 : v < 0 ? -1 : 0);
}

// Negative input is refused up front, so the root is never NaN from a negative number and needs no
// pass through Real. Log does the same but also refuses 0, whose logarithm is infinite.
Value Sqr(RandomState&, Args a) {
    const double v = ToDouble(a[0]);
    if (v < 0) {
        Raise(err::kInvalidCall);
    }
    return Value::Double(std::sqrt(v));
}

Value Exp(RandomState&, Args a) {
    return Real(std::exp(ToDouble(a[0])));
}

Value Log(RandomState&, Args a) {
    const double v = ToDouble(a[0]);
    if (v <= 0) {
        Raise(err::kInvalidCall);
    }
    return Value::Double(std::log(v));
}

Value Sin(RandomState&, Args a) {
    return Real(std::sin(ToDouble(a[0])));
}
Value Cos(RandomState&, Args a) {
    return Real(std::cos(ToDouble(a[0])));
}
Value Tan(RandomState&, Args a) {
    return Real(std::tan(ToDouble(a[0])));
}
Value Atn(RandomState&, Args a) {
    return Real(std::atan(ToDouble(a[0])));
}

// The language's generator: a 24-bit linear congruence.
Value Rnd(RandomState& r, Args a) {
    if (!a.empty()) {
        const double n = ToDouble(a[0]);
        if (n == 0) {
            return Value::Single(static_cast<float>(r.last));
        }
        if (n < 0) {
            const float f = static_cast<float>(n);
            std::uint32_t bits = 0;
            static_assert(sizeof f == sizeof bits);
            __builtin_memcpy(&bits, &f, sizeof bits);
            // Folds the top byte of the float, its sign and most of its exponent, into the 24 bits
            // kept. For -1 the bits are BF800000, and adding BF and masking gives 8000BF.
            r.seed = (bits + (bits >> 24)) & 0xFFFFFF;
        }
    }
    // The unsigned product may wrap at 32 bits without harm, as only the low 24 are kept. From
    // seed 0 the next seed is C39EC3, which yields about 0.764.
    r.seed = (r.seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // Dividing by 2^24 gives a number from 0 up to but not including 1. A float holds 24
    // significant bits, so the cast to Single is exact and cannot round up to 1.
    r.last = r.seed / 16777216.0;
    return Value::Single(static_cast<float>(r.last));
}

// Mixes both halves of the double's bits into the upper 16 bits of the seed and keeps its low
// byte. The same argument therefore gives the same sequence only if that byte is the same, for
// instance after Rnd with a fixed negative argument.
Value Randomize(RandomState& r, Args a) {
    const double n = a.empty() ? static_cast<double>(GetTickCount()) : ToDouble(a[0]);
    std::uint64_t bits = 0;
    __builtin_memcpy(&bits, &n, sizeof bits);
    r.seed = (r.seed & 0xFF) | (static_cast<std::uint32_t>((bits >> 32) ^ bits) & 0xFFFF00u);
    return Value();
}

// Strings count if they parse as a number; other values are judged by type alone, with Empty
// accepted.
Value IsNumeric(RandomState&, Args a) {
    const Value& v = a[0];
    if (v.IsString()) {
        return Value::Boolean(ParseNumber(v.Str()).has_value());
    }
    return Value::Boolean(v.IsNumber() || v.IsEmpty());
}

} // namespace

// Least and most argument counts, then the handler. Only Rnd and Randomize may be called with
// none, and they test for it; the others read a[0] relying on the least count of 1.
void AddNumberBuiltins(BuiltinTable& t) {
    t[u"CBOOL"] = {1, 1, CBool};
    t[u"CBYTE"] = {1, 1, CByte};
    t[u"CCUR"] = {1, 1, CCur};
    t[u"CDBL"] = {1, 1, CDbl};
    t[u"CSNG"] = {1, 1, CSng};
    t[u"CINT"] = {1, 1, CInt};
    t[u"CLNG"] = {1, 1, CLng};
    t[u"CSTR"] = {1, 1, CStr};
    t[u"CDATE"] = {1, 1, CDate};
    t[u"ISDATE"] = {1, 1, IsDate};
    t[u"HEX"] = {1, 1, Hex};
    t[u"OCT"] = {1, 1, Oct};
    t[u"FIX"] = {1, 1, Fix};
    t[u"INT"] = {1, 1, Int};
    t[u"ROUND"] = {1, 2, Round};
    t[u"ABS"] = {1, 1, Abs};
    t[u"SGN"] = {1, 1, Sgn};
    t[u"SQR"] = {1, 1, Sqr};
    t[u"EXP"] = {1, 1, Exp};
    t[u"LOG"] = {1, 1, Log};
    t[u"SIN"] = {1, 1, Sin};
    t[u"COS"] = {1, 1, Cos};
    t[u"TAN"] = {1, 1, Tan};
    t[u"ATN"] = {1, 1, Atn};
    t[u"RND"] = {0, 1, Rnd};
    t[u"RANDOMIZE"] = {0, 1, Randomize};
    t[u"ISNUMERIC"] = {1, 1, IsNumeric};
}

} // namespace platform::script
