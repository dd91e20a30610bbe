// builtins_format.cpp: FormatNumber, FormatPercent, FormatCurrency and FormatDateTime, with the
// Korean locale's defaults: two decimals, a leading zero, digits grouped by three with ",", the won
// sign before whole amounts, and dates as "yyyy-mm-dd" (long: "2001년 2월 3일 토요일").
#include "platform/script/script_builtins.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"

#include <cmath>
#include <cstdio>

namespace platform::script {

namespace {

using Args = std::span<Value>;

constexpr char16_t kWonSign = u'\uFFE6'; // the full-width form, which CP949 can carry

// A tristate argument (-1 true, 0 false, -2 the locale's default) at index, or the default.
bool Tristate(Args a, std::size_t index, bool byDefault) {
    if (a.size() <= index || a[index].IsEmpty()) {
        return byDefault;
    }
    const std::int32_t v = ToLong(a[index]);
    return v == -2 ? byDefault : v != 0;
}

int Digits(Args a, std::size_t index, int byDefault) {
    if (a.size() <= index || a[index].IsEmpty()) {
        return byDefault;
    }
    const std::int32_t digits = ToLong(a[index]);
    if (digits < -1 || digits > 99) {
        Raise(err::kInvalidCall);
    }
    return digits == -1 ? byDefault : digits;
}

// |value| with `digits` decimals, rounded half away from zero, grouped when asked; the sign apart.
std::u16string Magnitude(double value, int digits, bool leadingZero, bool group) {
    char buffer[512]; // the widest double with 99 decimals fits
    const double scaled = std::fabs(value) * std::pow(10.0, digits);
    if (scaled < 1e18) {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(scaled));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, std::fabs(value));
        std::string text = buffer;
        text.erase(text.find('.') == std::string::npos ? text.size() : text.find('.'), 1);
        std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    }
    std::string all = buffer;
    if (all.size() <= static_cast<std::size_t>(digits)) {
        all.insert(0, static_cast<std::size_t>(digits) + 1 - all.size(), '0');
    }
    std::string whole = all.substr(0, all.size() - static_cast<std::size_t>(digits));
    const std::string fraction = all.substr(whole.size());
    if (whole == "0" && !leadingZero && digits > 0) {
        whole.clear();
    }
    std::u16string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (group && i > 0 && (whole.size() - i) % 3 == 0) {
            out.push_back(u',');
        }
        out.push_back(static_cast<char16_t>(whole[i]));
    }
    if (digits > 0) {
        out.push_back(u'.');
        for (char c : fraction) {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

bool IsZeroText(const std::u16string& text) {
    for (char16_t c : text) {
        if (c >= u'1' && c <= u'9') {
            return false;
        }
    }
    return true;
}

// Number (index 0) formatted with the arguments at 1 (digits), 2 (leading zero), 3 (parentheses for
// negatives) and 4 (grouping), between prefix and suffix.
Value Formatted(Args a, double scale, int defaultDigits, const std::u16string& prefix,
                const std::u16string& suffix) {
    const double value = ToDouble(a[0]) * scale;
    if (!std::isfinite(value)) {
        Raise(err::kOverflow);
    }
    const int digits = Digits(a, 1, defaultDigits);
    const std::u16string magnitude = Magnitude(value, digits, Tristate(a, 2, true), Tristate(a, 4, true));
    const std::u16string body = prefix + magnitude + suffix;
    if (value >= 0 || IsZeroText(magnitude)) {
        return Value::String(body);
    }
    return Value::String(Tristate(a, 3, false) ? u"(" + body + u")" : u"-" + body);
}

Value FormatNumber(RandomState&, Args a) {
    return Formatted(a, 1, 2, {}, {});
}

Value FormatPercent(RandomState&, Args a) {
    return Formatted(a, 100, 2, {}, u"%");
}

Value FormatCurrency(RandomState&, Args a) {
    return Formatted(a, 1, 0, std::u16string(1, kWonSign), {});
}

std::u16string TwoDigits(int n) {
    return std::u16string{static_cast<char16_t>(u'0' + n / 10), static_cast<char16_t>(u'0' + n % 10)};
}

Value FormatDateTime(RandomState&, Args a) {
    const double days = ToDays(a[0]);
    const std::int32_t format = a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 0;
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kOverflow);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    CivilFromDays(days, &y, &mo, &d, &h, &mi, &s);
    switch (format) {
    case 0:
        return Value::String(FormatDate(days));
    case 1: {
        static const char16_t kDays[] = u"\uC77C\uC6D4\uD654\uC218\uBAA9\uAE08\uD1A0";
        std::u16string text =
            NumberText(y) + u"\uB144 " + NumberText(mo) + u"\uC6D4 " + NumberText(d) + u"\uC77C ";
        text.push_back(kDays[WeekdayOf(days, 1) - 1]);
        return Value::String(text + u"\uC694\uC77C");
    }
    case 2:
        return Value::String(FormatDate(std::floor(days)).substr(0, 10));
    case 3:
        return Value::String(LongTimeText(h, mi, s));
    case 4:
        return Value::String(TwoDigits(h) + u":" + TwoDigits(mi));
    default:
        Raise(err::kInvalidCall);
    }
}

} // namespace

void AddFormatBuiltins(BuiltinTable& t) {
    t[u"FORMATNUMBER"] = {1, 5, FormatNumber};
    t[u"FORMATPERCENT"] = {1, 5, FormatPercent};
    t[u"FORMATCURRENCY"] = {1, 5, FormatCurrency};
    t[u"FORMATDATETIME"] = {1, 2, FormatDateTime};
}

} // namespace platform::script
