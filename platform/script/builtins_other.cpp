// builtins_other.cpp: type tests and names, arrays, dates and times from the process clock, MsgBox
// and InputBox through the prompt hook, RGB, the engine's name and version, and the locale.
#include "platform/script/script_builtins.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt.h"
#include "platform/script/script_class.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"
#include "platform/text/cp949.h"

#include <QString>

#include <cmath>
#include <optional>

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
    // The cast gives null for a null pointer and for objects that are not instances of script
    // classes; both fall through to the general type name.
    if (const auto* object = dynamic_cast<const ClassInstance*>(a[0].Obj())) {
        return Value::String(object->ClassName());
    }
    return Value::String(FromUtf8(TypeNameOf(a[0])));
}

// The numeric values of VType reach scripts through this function, so renumbering the enumeration
// would change what pages see.
Value VarType(RandomState&, Args a) {
    return Value::Integer(static_cast<int>(a[0].type()));
}

// Serves UBound and LBound. Dimensions count from 1, so with upper bounds {3, 5} dimension 2
// answers 5. The lower bound is 0 throughout, but LBound still raises the errors for a non-array
// or a dimension out of range.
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
    // The array is built from its upper bound, one less than its length: three arguments give 2,
    // and none give -1, in which case the loop stores nothing.
    auto array = std::make_shared<ScriptArray>(std::vector<int>{static_cast<int>(a.size()) - 1});
    for (std::size_t i = 0; i < a.size(); ++i) {
        array->At(i) = a[i];
    }
    return Value::Array(std::move(array));
}

// Local time as days plus a fraction, in whole seconds: noon adds 0.5. Date and time come from a
// single reading of the clock, so midnight cannot fall between them. std::tm counts years from
// 1900 and months from 0, hence the corrections.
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
// Only the fraction of the day, from 0 up to 1; Date keeps the whole part instead.
Value Time(RandomState&, Args) {
    const double now = NowDays();
    return Value::Date(now - std::floor(now));
}
// Seconds since local midnight with milliseconds: 01:00:00.250 gives 3600.25. Late in the day a
// Single can only tell apart steps of about 8 ms.
Value Timer(RandomState&, Args) {
    const std::tm t = LocalNow();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(WallNow().time_since_epoch()).count() % 1000;
    return Value::Single(static_cast<float>(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + ms / 1000.0));
}

// The field numbered which, in the order of the parts array: 0 is the year and 5 the second. The
// six functions below pass these indexes as literals, so the order must not change. The range
// test, which also stops NaN, comes before the split.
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

// The answer counts from 1 at the chosen first day, which is Sunday when the argument is omitted.
Value Weekday(RandomState&, Args a) {
    return Value::Integer(WeekdayOf(ToDays(a[0]), a.size() > 1 ? FirstDayOfWeek(a[1]) : 1));
}

Value DateSerial(RandomState&, Args a) {
    const std::int32_t y = ToLong(a[0]);
    const std::int32_t m = ToLong(a[1]);
    const std::int32_t d = ToLong(a[2]);
    // The limits keep the month arithmetic below well within an int.
    if (y < 100 || y > 9999 || std::abs(m) > 10000 || std::abs(d) > 1000000) {
        Raise(err::kInvalidCall);
    }
    // Months out of range carry into the year: 2000 with month 14 is 24013, so February 2001, and
    // 2001 with month 0 is 24011, so December 2000. Days are counted on from the first of that
    // month, so day 0 is the last day of the month before.
    const int months = y * 12 + (m - 1);
    return Value::Date(DaysFromCivil(months / 12, months % 12 + 1, 1) + (d - 1));
}

Value TimeSerial(RandomState&, Args a) {
    // Computed in double, so large parts cannot overflow an int. Parts may exceed their usual
    // range: 1 hour and 90 minutes make 9000 seconds, 02:30.
    const double seconds = ToLong(a[0]) * 3600.0 + ToLong(a[1]) * 60.0 + ToLong(a[2]);
    return Value::Date(seconds / 86400.0);
}

// Argument i as CP949 text for a prompt; fallback where it is omitted.
std::string PromptText(Args a, std::size_t i, std::u16string fallback) {
    // An Empty argument counts as omitted, so it too takes the fallback.
    return ToCp949(QString::fromStdU16String(i < a.size() && !a[i].IsEmpty() ? ToStr(a[i]) : fallback));
}

// The box the script asks for: its buttons, icon and default button (the modality and help bits have
// no meaning here); the answer is the button pressed.
Value MsgBox(RandomState&, Args a) {
    const std::string text = PromptText(a, 0, {});
    const auto requested = static_cast<UINT>(a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 0);
    // Drops the other bits a script may set: 4100 (system modal, Yes and No) becomes 4, plain Yes
    // and No.
    const UINT type = requested & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK);
    return Value::Integer(MessageBox(nullptr, text, PromptText(a, 2, u"VBScript"), type));
}

// The member's line, or an empty text when the box is cancelled. The position and help arguments
// have no meaning here.
Value InputBox(RandomState&, Args a) {
    const std::string prompt = PromptText(a, 0, {});
    const std::string title = PromptText(a, 1, u"VBScript");
    const std::optional<std::string> answer = AskForText(nullptr, prompt, title, PromptText(a, 2, {}));
    // A cancelled box and an accepted empty line both answer an empty text, so the script cannot
    // tell them apart.
    return Value::String(answer ? FromCp949(*answer).toStdU16String() : std::u16string());
}

// Pages get no objects by name: the answer of a component that cannot be made.
Value NoObjects(RandomState&, Args) {
    Raise(err::kCannotCreate);
}

Value ScriptEngine(RandomState&, Args) {
    return Value::String(u"VBScript");
}

// The number is a template parameter so that each version function in the table gets a plain
// handler of its own from this one body.
template <int N> Value EngineVersion(RandomState&, Args) {
    return Value::Long(N);
}

// The pages' locale is Korean (1042); SetLocale answers it and changes nothing.
Value Locale(RandomState&, Args a) {
    if (!a.empty()) {
        // The converted text is dropped; the call matters only for an error the conversion may
        // raise.
        ToStr(a[0]);
    }
    return Value::Long(1042);
}

// Packs red into the low byte, green above it and blue on top. Parts over 255 are cut to 255 and
// negative ones are an error, so no part spills into the next: (255, 128, 300) gives 255 + 32768 +
// 16711680 = 16744703.
Value Rgb(RandomState&, Args a) {
    std::int32_t parts[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        parts[i] = ToLong(a[i]);
        if (parts[i] < 0) {
            Raise(err::kInvalidCall);
        }
        parts[i] = std::min(parts[i], 255);
    }
    return Value::Long(parts[0] | parts[1] << 8 | parts[2] << 16);
}

} // namespace

// The counts bound what the handlers may index, as Rgb and DateSerial read three arguments
// untested. GetLocale and SetLocale share one handler, which looks at whether an argument came.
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
    t[u"WEEKDAY"] = {1, 2, Weekday};
    t[u"DATESERIAL"] = {3, 3, DateSerial};
    t[u"TIMESERIAL"] = {3, 3, TimeSerial};
    t[u"MSGBOX"] = {1, 5, MsgBox};
    t[u"INPUTBOX"] = {1, 7, InputBox};
    t[u"RGB"] = {3, 3, Rgb};
    t[u"CREATEOBJECT"] = {1, 2, NoObjects};
    t[u"GETOBJECT"] = {0, 2, NoObjects};
    t[u"SCRIPTENGINE"] = {0, 0, ScriptEngine};
    t[u"SCRIPTENGINEMAJORVERSION"] = {0, 0, EngineVersion<5>};
    t[u"SCRIPTENGINEMINORVERSION"] = {0, 0, EngineVersion<8>};
    t[u"SCRIPTENGINEBUILDVERSION"] = {0, 0, EngineVersion<16384>};
    t[u"GETLOCALE"] = {0, 0, Locale};
    t[u"SETLOCALE"] = {0, 1, Locale};
}

} // namespace platform::script
