// builtins_other.cpp: type tests and names, arrays, dates and times from the process clock, MsgBox
// through the prompt hook, and the named constants (vbCrLf, vbOKCancel, ...).
#include "platform/script/script_builtins.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"
#include "platform/text/cp949.h"

#include <QString>

#include <cmath>

namespace platform::script {

namespace {

using Args = std::span<Value>;

Value IsArray(RandomState&, Args a) {
    return Value::Boolean(a[0].IsArray());
}
Value IsEmpty(RandomState&, Args a) {
    return Value::Boolean(a[0].IsEmpty());
}
Value IsNull(RandomState&, Args a) {
    return Value::Boolean(a[0].IsNull());
}
Value IsObject(RandomState&, Args a) {
    return Value::Boolean(a[0].IsObject());
}

Value TypeName(RandomState&, Args a) {
    return Value::String(FromUtf8(TypeNameOf(a[0])));
}

Value VarType(RandomState&, Args a) {
    return Value::Integer(static_cast<int>(a[0].type()));
}

Value Bound(Args a, bool upper) {
    if (!a[0].IsArray()) {
        Raise(err::kTypeMismatch);
    }
    const auto& dims = a[0].Arr().Upper();
    const std::int32_t dim = a.size() > 1 ? ToLong(a[1]) : 1;
    if (dim < 1 || static_cast<std::size_t>(dim) > dims.size()) {
        Raise(err::kSubscript);
    }
    return Value::Long(upper ? dims[static_cast<std::size_t>(dim - 1)] : 0);
}
Value UBound(RandomState&, Args a) {
    return Bound(a, true);
}
Value LBound(RandomState&, Args a) {
    return Bound(a, false);
}

Value Array(RandomState&, Args a) {
    auto array = std::make_shared<ScriptArray>(std::vector<int>{static_cast<int>(a.size()) - 1});
    for (std::size_t i = 0; i < a.size(); ++i) {
        array->At(i) = a[i];
    }
    return Value::Array(std::move(array));
}

double NowDays() {
    const std::tm t = LocalNow();
    return DaysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
           (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) / 86400.0;
}

Value Now(RandomState&, Args) {
    return Value::Date(NowDays());
}
Value Date(RandomState&, Args) {
    return Value::Date(std::floor(NowDays()));
}
Value Time(RandomState&, Args) {
    const double now = NowDays();
    return Value::Date(now - std::floor(now));
}
Value Timer(RandomState&, Args) {
    const std::tm t = LocalNow();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(WallNow().time_since_epoch()).count() % 1000;
    return Value::Double(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + ms / 1000.0);
}

int Part(const Value& v, int which) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const double days = ToDays(v);
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kOverflow);
    }
    CivilFromDays(days, &y, &mo, &d, &h, &mi, &s);
    const int parts[] = {y, mo, d, h, mi, s};
    return parts[which];
}
Value Year(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 0));
}
Value Month(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 1));
}
Value Day(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 2));
}
Value Hour(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 3));
}
Value Minute(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 4));
}
Value Second(RandomState&, Args a) {
    return Value::Integer(Part(a[0], 5));
}

Value Weekday(RandomState&, Args a) {
    const double days = std::floor(ToDays(a[0]));
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kOverflow);
    }
    // Day 0 (1899-12-30) was a Saturday; Sunday is 1.
    const long long w = (static_cast<long long>(days) % 7 + 7 + 6) % 7;
    return Value::Integer(static_cast<int>(w) + 1);
}

Value DateSerial(RandomState&, Args a) {
    const std::int32_t y = ToLong(a[0]);
    const std::int32_t m = ToLong(a[1]);
    const std::int32_t d = ToLong(a[2]);
    if (y < 100 || y > 9999 || std::abs(m) > 10000 || std::abs(d) > 1000000) {
        Raise(err::kInvalidCall);
    }
    const int months = y * 12 + (m - 1);
    return Value::Date(DaysFromCivil(months / 12, months % 12 + 1, 1) + (d - 1));
}

Value TimeSerial(RandomState&, Args a) {
    const double seconds = ToLong(a[0]) * 3600.0 + ToLong(a[1]) * 60.0 + ToLong(a[2]);
    return Value::Date(seconds / 86400.0);
}

// Page content may ask only OK, OK/Cancel or Yes/No, with the information or the question icon,
// so that it cannot pass for a warning of the system.
Value MsgBox(RandomState&, Args a) {
    const std::u16string text = ToStr(a[0]);
    const std::int32_t requested = a.size() > 1 ? ToLong(a[1]) : 0;
    UINT buttons = static_cast<UINT>(requested) & MB_TYPEMASK;
    if (buttons != MB_OKCANCEL && buttons != MB_YESNO) {
        buttons = MB_OK;
    }
    const UINT icon = (static_cast<UINT>(requested) & MB_ICONMASK) == MB_ICONQUESTION ? MB_ICONQUESTION
                                                                                      : MB_ICONINFORMATION;
    const UINT defaultButton =
        buttons != MB_OK && (static_cast<UINT>(requested) & MB_DEFMASK) == MB_DEFBUTTON2 ? MB_DEFBUTTON2 : 0;
    const std::u16string title = a.size() > 2 ? ToStr(a[2]) : u"VBScript";
    const int answer = MessageBox(nullptr, ToCp949(QString::fromStdU16String(text)),
                                  ToCp949(QString::fromStdU16String(title)), buttons | icon | defaultButton);
    return Value::Integer(answer);
}

template <int N> Value IntegerConstant(RandomState&, Args) {
    return Value::Integer(N);
}
template <int N> Value LongConstant(RandomState&, Args) {
    return Value::Long(N);
}
Value CrLf(RandomState&, Args) {
    return Value::String(u"\r\n");
}
Value Cr(RandomState&, Args) {
    return Value::String(u"\r");
}
Value Lf(RandomState&, Args) {
    return Value::String(u"\n");
}
Value Tab(RandomState&, Args) {
    return Value::String(u"\t");
}
Value NullChar(RandomState&, Args) {
    return Value::String(std::u16string(1, u'\0'));
}
Value NullString(RandomState&, Args) {
    return Value::String({});
}

} // namespace

void AddOtherBuiltins(BuiltinTable& t) {
    t[u"ISARRAY"] = {1, 1, IsArray};
    t[u"ISEMPTY"] = {1, 1, IsEmpty};
    t[u"ISNULL"] = {1, 1, IsNull};
    t[u"ISOBJECT"] = {1, 1, IsObject};
    t[u"TYPENAME"] = {1, 1, TypeName};
    t[u"VARTYPE"] = {1, 1, VarType};
    t[u"UBOUND"] = {1, 2, UBound};
    t[u"LBOUND"] = {1, 2, LBound};
    t[u"ARRAY"] = {0, 1024, Array};
    t[u"NOW"] = {0, 0, Now};
    t[u"DATE"] = {0, 0, Date};
    t[u"TIME"] = {0, 0, Time};
    t[u"TIMER"] = {0, 0, Timer};
    t[u"YEAR"] = {1, 1, Year};
    t[u"MONTH"] = {1, 1, Month};
    t[u"DAY"] = {1, 1, Day};
    t[u"HOUR"] = {1, 1, Hour};
    t[u"MINUTE"] = {1, 1, Minute};
    t[u"SECOND"] = {1, 1, Second};
    t[u"WEEKDAY"] = {1, 1, Weekday};
    t[u"DATESERIAL"] = {3, 3, DateSerial};
    t[u"TIMESERIAL"] = {3, 3, TimeSerial};
    t[u"MSGBOX"] = {1, 3, MsgBox};
    t[u"VBCRLF"] = {0, 0, CrLf};
    t[u"VBNEWLINE"] = {0, 0, CrLf};
    t[u"VBCR"] = {0, 0, Cr};
    t[u"VBLF"] = {0, 0, Lf};
    t[u"VBTAB"] = {0, 0, Tab};
    t[u"VBNULLCHAR"] = {0, 0, NullChar};
    t[u"VBNULLSTRING"] = {0, 0, NullString};
    t[u"VBOKONLY"] = {0, 0, IntegerConstant<0>};
    t[u"VBOKCANCEL"] = {0, 0, IntegerConstant<1>};
    t[u"VBYESNO"] = {0, 0, IntegerConstant<4>};
    t[u"VBQUESTION"] = {0, 0, IntegerConstant<32>};
    t[u"VBINFORMATION"] = {0, 0, IntegerConstant<64>};
    t[u"VBDEFAULTBUTTON1"] = {0, 0, IntegerConstant<0>};
    t[u"VBDEFAULTBUTTON2"] = {0, 0, IntegerConstant<256>};
    t[u"VBOK"] = {0, 0, IntegerConstant<1>};
    t[u"VBCANCEL"] = {0, 0, IntegerConstant<2>};
    t[u"VBYES"] = {0, 0, IntegerConstant<6>};
    t[u"VBNO"] = {0, 0, IntegerConstant<7>};
    t[u"VBTRUE"] = {0, 0, IntegerConstant<-1>};
    t[u"VBFALSE"] = {0, 0, IntegerConstant<0>};
    t[u"VBBINARYCOMPARE"] = {0, 0, IntegerConstant<0>};
    t[u"VBTEXTCOMPARE"] = {0, 0, IntegerConstant<1>};
    t[u"VBEMPTY"] = {0, 0, IntegerConstant<0>};
    t[u"VBNULL"] = {0, 0, IntegerConstant<1>};
    t[u"VBINTEGER"] = {0, 0, IntegerConstant<2>};
    t[u"VBLONG"] = {0, 0, IntegerConstant<3>};
    t[u"VBDOUBLE"] = {0, 0, IntegerConstant<5>};
    t[u"VBDATE"] = {0, 0, IntegerConstant<7>};
    t[u"VBSTRING"] = {0, 0, IntegerConstant<8>};
    t[u"VBOBJECT"] = {0, 0, IntegerConstant<9>};
    t[u"VBBOOLEAN"] = {0, 0, IntegerConstant<11>};
    t[u"VBARRAY"] = {0, 0, IntegerConstant<8192>};
    t[u"VBSUNDAY"] = {0, 0, IntegerConstant<1>};
    t[u"VBSATURDAY"] = {0, 0, IntegerConstant<7>};
    t[u"VBOBJECTERROR"] = {0, 0, LongConstant<static_cast<int>(0x80040000u)>};
}

} // namespace platform::script
