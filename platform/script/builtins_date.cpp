// builtins_date.cpp: date arithmetic (DateAdd, DateDiff, DatePart with their intervals, first day of
// the week and first week of the year), DateValue and TimeValue, and the month and weekday names of
// the Korean locale.
#include "platform/script/script_builtins.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"

#include <cmath>

namespace platform::script {

namespace {

using Args = std::span<Value>;

// The interval chosen by the first argument of DateAdd, DateDiff and DatePart. DayOfYear, Day and
// Weekday are the same step to DateAdd but differ in DatePart; DateDiff also tells Weekday (whole
// seven-day spans) from Week (week starts crossed).
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Looks the folded text up in the table by exact comparison, so a new entry must be spelled the
// way NameKey folds names. The callers run it first, so an unknown interval raises an error even
// when the date is Null.
Interval IntervalOf(const Value& v) {
    static const std::pair<const char16_t*, Interval> kNames[] = {
        {u"YYYY", Interval::Year},   {u"Q", Interval::Quarter}, {u"M", Interval::Month},
        {u"Y", Interval::DayOfYear}, {u"D", Interval::Day},     {u"W", Interval::Weekday},
        {u"WW", Interval::Week},     {u"H", Interval::Hour},    {u"N", Interval::Minute},
        {u"S", Interval::Second}};
    const std::u16string key = NameKey(ToStr(v));
    for (const auto& [name, interval] : kNames) {
        if (key == name) {
            return interval;
        }
    }
    Raise(err::kInvalidCall);
}

struct Civil {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// A date argument as a day count, bounded before it is split into calendar fields or cast to an
// integer. The comparison is negated so that NaN, which fails every comparison, is rejected too.
double CheckedDays(const Value& v) {
    const double days = ToDays(v);
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kOverflow);
    }
    return days;
}

Civil CivilOf(double days) {
    Civil c;
    CivilFromDays(days, &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second);
    return c;
}

// Whole seconds since day 0, as the language counts time boundaries.
long long Seconds(double days) {
    // Rounded, not truncated: most times of day have no exact binary fraction, and truncating one
    // that falls just short would lose a second.
    return std::llround(days * 86400.0);
}

// Division rounding toward negative infinity, for a positive divisor as used here. Plain division
// gives -1 / 60 = 0, which would put the second before day 0 in the same minute as the one after
// it; this gives -1.
long long FloorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The day on which the week holding this date begins. WeekdayOf counts from 1 at firstDay, so a
// date on the fourth day of its week goes back three days. The time of day is dropped.
double WeekStart(double days, int firstDay) {
    return std::floor(days) - (WeekdayOf(days, firstDay) - 1);
}

// A null pointer stands for an omitted argument. That, Empty and 0 all mean rule 1, so Week1Start
// receives only 1, 2 or 3.
int FirstWeekOfYear(const Value* v) {
    const std::int32_t rule = v == nullptr || v->IsEmpty() ? 1 : ToLong(*v);
    if (rule < 0 || rule > 3) {
        Raise(err::kInvalidCall);
    }
    return rule == 0 ? 1 : rule;
}

// The first day of week 1 of a year: the week of 1 January, the first with four days of the year, or
// the first whole week.
double Week1Start(int year, int firstDay, int rule) {
    const double jan1 = DaysFromCivil(year, 1, 1);
    double start = WeekStart(jan1, firstDay);
    // jan1 - start is how many days of that week fall in the old year. Under rule 2, 1 January on
    // the fourth weekday leaves 7 - 3 = 4 days and the week counts; on the fifth it leaves 3 and
    // week 1 starts seven days later. Rule 3 moves on unless 1 January itself opens the week.
    if ((rule == 2 && 7 - (jan1 - start) < 4) || (rule == 3 && start != jan1)) {
        start += 7;
    }
    return start;
}

// Guards the results of DateAdd, where CheckedDays guards inputs: the error is an invalid call,
// not an overflow. The size test comes first so that CivilFromDays gets a bounded, non-NaN number,
// then the year must lie in 100 to 9999.
Value CheckedDate(double days) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kInvalidCall);
    }
    CivilFromDays(days, &y, &mo, &d, &h, &mi, &s);
    if (y < 100 || y > 9999) {
        Raise(err::kInvalidCall);
    }
    return Value::Date(days);
}

Value DateAdd(RandomState&, Args a) {
    const Interval interval = IntervalOf(a[0]);
    // Fractions are cut toward zero: 1.9 adds one interval and -1.9 takes one away.
    const double n = std::trunc(ToDouble(a[1]));
    if (a[2].IsNull()) {
        return Value::Null();
    }
    const double base = CheckedDays(a[2]);
    // Keeps the casts and the month arithmetic below well inside their integer types. It follows
    // the Null test, so a Null date answers Null whatever the size of n.
    if (!(std::fabs(n) < 1e7)) {
        Raise(err::kInvalidCall);
    }
    switch (interval) {
    case Interval::Year:
    case Interval::Quarter:
    case Interval::Month: {
        const Civil c = CivilOf(base);
        const long long step = interval == Interval::Year ? 12 : interval == Interval::Quarter ? 3 : 1;
        // Months counted from year 0 with January as 0, so that carrying over years is one
        // division. January 2001 plus one month is 2001 * 12 + 0 + 1 = 24013, which splits into
        // year 2001 and month 2.
        const long long months = c.year * 12LL + (c.month - 1) + static_cast<long long>(n) * step;
        const auto year = static_cast<int>(FloorDiv(months, 12));
        const auto month = static_cast<int>(months - year * 12LL) + 1;
        if (year < 100 || year > 9999) {
            Raise(err::kInvalidCall);
        }
        // The day is cut to the length of the target month: 31 January 2001 plus one month is 28
        // February. The time of day is then added back in whole seconds.
        const double date = DaysFromCivil(year, month, std::min(c.day, DaysInMonth(year, month)));
        return CheckedDate(date + (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0);
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        return CheckedDate(base + n);
    case Interval::Week:
        return CheckedDate(base + 7 * n);
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
        const double unit = interval == Interval::Hour ? 3600 : interval == Interval::Minute ? 60 : 1;
        // Adding in whole seconds avoids piling up the error of fractions such as 1/86400. The
        // base is rounded to its nearest second on the way.
        const double seconds = static_cast<double>(Seconds(base)) + n * unit;
        return CheckedDate(seconds / 86400.0);
    }
    }
    return Value();
}

// Mostly counts the boundaries crossed between the dates, not the time elapsed: 31 December to 1
// January is one year, one quarter and one month. The result is negative when the second date is
// the earlier one.
Value DateDiff(RandomState&, Args a) {
    const Interval interval = IntervalOf(a[0]);
    if (a[1].IsNull() || a[2].IsNull()) {
        return Value::Null();
    }
    const double from = CheckedDays(a[1]);
    const double to = CheckedDays(a[2]);
    const int firstDay = a.size() > 3 ? FirstDayOfWeek(a[3]) : 1;
    const Civil x = CivilOf(from);
    const Civil y = CivilOf(to);
    long long r = 0;
    switch (interval) {
    case Interval::Year:
        r = y.year - x.year;
        break;
    case Interval::Quarter:
        r = (y.year * 4LL + (y.month - 1) / 3) - (x.year * 4LL + (x.month - 1) / 3);
        break;
    case Interval::Month:
        r = (y.year * 12LL + y.month) - (x.year * 12LL + x.month);
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        r = static_cast<long long>(std::floor(to) - std::floor(from));
        break;
    case Interval::Weekday:
        // Whole spans of seven days, cut toward zero: 13 days give 1 and -13 give -1, whatever
        // weekdays they fall on.
        r = static_cast<long long>(std::floor(to) - std::floor(from)) / 7;
        break;
    case Interval::Week:
        // Both week starts fall on the same weekday, so their difference is a multiple of 7 and
        // the division is exact.
        r = static_cast<long long>(WeekStart(to, firstDay) - WeekStart(from, firstDay)) / 7;
        break;
    case Interval::Hour:
        // Each side is reduced to its hour before subtracting, so 10:59 to 11:01 is 11 - 10 = 1
        // although only two minutes pass.
        r = FloorDiv(Seconds(to), 3600) - FloorDiv(Seconds(from), 3600);
        break;
    case Interval::Minute:
        r = FloorDiv(Seconds(to), 60) - FloorDiv(Seconds(from), 60);
        break;
    case Interval::Second:
        r = Seconds(to) - Seconds(from);
        break;
    }
    // A Long holds about 24,855 days of seconds, so far-apart dates can overflow it.
    if (r < -2147483648LL || r > 2147483647LL) {
        Raise(err::kOverflow);
    }
    return Value::Long(static_cast<std::int32_t>(r));
}

Value DatePart(RandomState&, Args a) {
    const Interval interval = IntervalOf(a[0]);
    if (a[1].IsNull()) {
        return Value::Null();
    }
    const double days = CheckedDays(a[1]);
    const int firstDay = a.size() > 2 ? FirstDayOfWeek(a[2]) : 1;
    const int rule = FirstWeekOfYear(a.size() > 3 ? &a[3] : nullptr);
    const Civil c = CivilOf(days);
    switch (interval) {
    case Interval::Year:
        return Value::Integer(c.year);
    case Interval::Quarter:
        return Value::Integer((c.month - 1) / 3 + 1);
    case Interval::Month:
        return Value::Integer(c.month);
    case Interval::DayOfYear:
        // 1 January gives 0 + 1 = 1 and 1 February 31 + 1 = 32.
        return Value::Integer(static_cast<int>(std::floor(days) - DaysFromCivil(c.year, 1, 1)) + 1);
    case Interval::Day:
        return Value::Integer(c.day);
    case Interval::Weekday:
        return Value::Integer(WeekdayOf(days, firstDay));
    case Interval::Week: {
        double start = Week1Start(c.year, firstDay, rule);
        // A date ahead of its own year's week 1 belongs to the last week of the year before, so
        // the count restarts from that year's week 1. Days at the end of December keep counting in
        // their own year.
        if (std::floor(days) < start) {
            start = Week1Start(c.year - 1, firstDay, rule);
        }
        return Value::Integer(static_cast<int>(WeekStart(days, firstDay) - start) / 7 + 1);
    }
    case Interval::Hour:
        return Value::Integer(c.hour);
    case Interval::Minute:
        return Value::Integer(c.minute);
    case Interval::Second:
        return Value::Integer(c.second);
    }
    return Value();
}

// Tries the argument as a date first. A string that does not parse is a type mismatch, while other
// values are taken as day counts; floor then drops the time of day.
Value DateValue(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const auto days = ParseDate(a[0]);
    if (!days && a[0].IsString()) {
        Raise(err::kTypeMismatch);
    }
    return Value::Date(std::floor(days ? *days : CheckedDays(a[0])));
}

Value TimeValue(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const auto days = ParseDate(a[0]);
    if (!days && a[0].IsString()) {
        Raise(err::kTypeMismatch);
    }
    const double d = days ? *days : CheckedDays(a[0]);
    // Subtracting the floor leaves a fraction from 0 up, also for days before day 0: 1.75 and
    // -0.25 both give 0.75, that is 64800 seconds.
    return Value::Date(static_cast<double>(Seconds(d - std::floor(d))) / 86400.0);
}

bool Abbreviated(Args a, std::size_t index) {
    return a.size() > index && !a[index].IsEmpty() && ToBool(a[index]);
}

// Korean month names are the number and "월"; the abbreviated ones are the same.
Value MonthName(RandomState&, Args a) {
    const std::int32_t month = ToLong(a[0]);
    if (month < 1 || month > 12) {
        Raise(err::kInvalidCall);
    }
    return Value::String(NumberText(month) + u"\uC6D4");
}

// "일요일" ... "토요일", abbreviated to the first syllable.
Value WeekdayName(RandomState&, Args a) {
    static const char16_t kDays[] = u"\uC77C\uC6D4\uD654\uC218\uBAA9\uAE08\uD1A0";
    const std::int32_t weekday = ToLong(a[0]);
    const int firstDay = a.size() > 2 ? FirstDayOfWeek(a[2]) : 1;
    if (weekday < 1 || weekday > 7) {
        Raise(err::kInvalidCall);
    }
    // Turns a weekday counted from firstDay into an index into kDays, which starts at Sunday. With
    // firstDay 2 (Monday), weekday 7 gives (6 + 1) % 7 = 0, Sunday.
    const int sunday = (weekday - 1 + firstDay - 1) % 7;
    std::u16string name(1, kDays[sunday]);
    if (!Abbreviated(a, 1)) {
        name += u"\uC694\uC77C";
    }
    return Value::String(std::move(name));
}

} // namespace

// Each entry holds the least and the most arguments, then the handler. The handlers index their
// required arguments without looking at the size, so the least count here must cover them;
// optional ones are tested against a.size().
void AddDateBuiltins(BuiltinTable& t) {
    t[u"DATEADD"] = {3, 3, DateAdd};
    t[u"DATEDIFF"] = {3, 5, DateDiff};
    t[u"DATEPART"] = {2, 4, DatePart};
    t[u"DATEVALUE"] = {1, 1, DateValue};
    t[u"TIMEVALUE"] = {1, 1, TimeValue};
    t[u"MONTHNAME"] = {1, 2, MonthName};
    t[u"WEEKDAYNAME"] = {1, 3, WeekdayName};
}

} // namespace platform::script
