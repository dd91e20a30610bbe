// script_convert.cpp: conversions between value types.
#include "platform/script/script_convert.h"

#include "platform/com/dispatch.h"
#include "platform/script/script_error.h"
#include "platform/script/script_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform::script {

Value Dereference(const Value& value) {
    if (!value.IsObject()) {
        return value;
    }
    IDispatch* object = value.Obj();
    if (object == nullptr) {
        Raise(err::kObjectNotSet);
    }
    return InvokeMember(*object, DISPID_VALUE, DISPATCH_PROPERTYGET, {});
}

std::optional<double> ParseNumber(const std::u16string& text) {
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c));
    }
    const auto first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = ascii.find_last_not_of(" \t");
    ascii = ascii.substr(first, last - first + 1);
    // A bare "&H" is too short for this branch and is refused below, because '&' is not allowed in
    // a decimal number.
    if (ascii.size() > 2 && ascii[0] == '&' && (ascii[1] == 'H' || ascii[1] == 'h')) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(ascii.c_str() + 2, &end, 16);
        // Ten characters are the prefix and eight digits, the most that fit in 32 bits.
        if (*end != '\0' || ascii.size() > 10) {
            return std::nullopt;
        }
        // Up to four digits are read as a signed 16-bit value and longer forms as signed 32-bit:
        // "&HFFFF" is -1, "&H0FFFF" is 65535 and "&HFFFFFFFF" is -1.
        return static_cast<double>(v <= 0xFFFF && ascii.size() <= 6 ? static_cast<std::int16_t>(v)
                                                                    : static_cast<std::int32_t>(v));
    }
    // Only decimal forms: strtod would also take hex floats, "inf" and "nan". Thousands separators may
    // group the whole part ("1,234.5").
    std::string plain;
    bool digitSeen = false;
    bool wholePart = true;
    for (char c : ascii) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // Commas are dropped once a digit has been seen and until a point or exponent; elsewhere
        // they fall through to the refusal below. Group sizes are not checked, so "1,2" reads as
        // 12.
        if (c == ',' && digitSeen && wholePart) {
            continue;
        }
        if (!(digit || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) {
            return std::nullopt;
        }
        digitSeen = digitSeen || digit;
        wholePart = wholePart && (digit || c == '+' || c == '-');
        plain.push_back(c);
    }
    ascii = std::move(plain);
    char* end = nullptr;
    const double v = std::strtod(ascii.c_str(), &end);
    // The character filter still lets through text such as "1-2"; strtod stops at the minus sign,
    // and the leftover makes the text no number.
    if (*end != '\0' || end == ascii.c_str()) {
        return std::nullopt;
    }
    return v;
}

// Null and arrays raise, Empty counts as 0, and text is tried as a number before the words True
// (-1) and False (0). An empty string is neither, so it raises a type mismatch.
double ToDouble(const Value& value) {
    switch (value.type()) {
    case VType::Empty:
        return 0;
    case VType::Null:
        Raise(err::kInvalidNull);
    case VType::Byte:
    case VType::Integer:
    case VType::Long:
    case VType::Boolean:
        return value.Int();
    case VType::Single:
    case VType::Double:
    case VType::Currency:
    case VType::Date:
        return value.Real();
    case VType::String: {
        if (auto v = ParseNumber(value.Str())) {
            return *v;
        }
        const std::u16string key = NameKey(value.Str());
        if (key == u"TRUE") {
            return -1;
        }
        if (key == u"FALSE") {
            return 0;
        }
        Raise(err::kTypeMismatch);
    }
    case VType::Object:
        return ToDouble(Dereference(value));
    default:
        Raise(err::kTypeMismatch);
    }
}

std::int32_t RoundToLong(double value) {
    // In the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails every comparison, raises too
    // instead of reaching the cast.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        Raise(err::kOverflow);
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t ToLong(const Value& value) {
    return value.IsWholeNumber() ? value.Int() : RoundToLong(ToDouble(value));
}

std::int16_t ToInteger(const Value& value) {
    const std::int32_t v = ToLong(value);
    // The range is tested after rounding, so 32767.4 is accepted as 32767 while 32767.5 rounds to
    // 32768 and overflows.
    if (v < -32768 || v > 32767) {
        Raise(err::kOverflow);
    }
    return static_cast<std::int16_t>(v);
}

bool ToBool(const Value& value) {
    if (value.IsEmpty()) {
        return false;
    }
    return value.IsWholeNumber() ? value.Int() != 0 : ToDouble(value) != 0;
}

// Picks the smallest type that holds the result: 32767 stays an Integer, 32768 becomes a Long and
// 2147483648 a Double.
Value NarrowInteger(long long v) {
    if (v >= -32768 && v <= 32767) {
        return Value::Integer(static_cast<int>(v));
    }
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        return Value::Long(static_cast<std::int32_t>(v));
    }
    return Value::Double(static_cast<double>(v));
}

std::u16string NumberText(double value, int digits) {
    // Handled apart so that negative zero does not print as "-0".
    if (value == 0) {
        return u"0";
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    std::u16string out;
    for (const char* p = buffer; *p != '\0'; ++p) {
        out.push_back(static_cast<char16_t>(*p));
    }
    return out;
}

double DaysFromCivil(int y, int m, int d) {
    // Days from 1970-01-01 (a proleptic Gregorian calendar), then moved to the language's day 0.
    y -= m <= 2;
    // Years are counted from March, which puts the leap day last, in eras of 400 years or 146097
    // days. For 1970-01-01 the year becomes 1969, era 4, year of era 369, day of year 306 and day
    // of era 135080; 4 * 146097 + 135080 - 719468 is 0, so the result is 25569.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<double>(era * 146097 + doe - 719468) + 25569.0;
}

// The month must be 1 to 12, since it indexes the table; callers check it first. 2000 is a leap
// year and 1900 is not.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int WeekdayOf(double days, int firstDay) {
    const double whole = std::floor(days);
    // Refuses NaN and huge values before the cast to an integer, which would be undefined for
    // them.
    if (!(std::fabs(whole) < 3e6)) {
        Raise(err::kOverflow);
    }
    // Day 0 (1899-12-30) was a Saturday (7).
    const auto sundayBased = static_cast<int>((static_cast<long long>(whole) % 7 + 7 + 6) % 7) + 1;
    // Renumbers the day so that firstDay counts as 1: Saturday is 7 in a week starting on Sunday
    // (1) and 6 in one starting on Monday (2).
    return (sundayBased - firstDay + 7) % 7 + 1;
}

int FirstDayOfWeek(const Value& value) {
    const std::int32_t day = value.IsEmpty() ? 1 : ToLong(value);
    if (day < 0 || day > 7) {
        Raise(err::kInvalidCall);
    }
    // 0 is accepted and means the same as Empty: the week starts on Sunday.
    return day == 0 ? 1 : day;
}

void CivilFromDays(double days, int* year, int* month, int* day, int* hour, int* minute, int* second) {
    double whole = std::floor(days);
    long long secs = std::llround((days - whole) * 86400.0);
    // Rounding to whole seconds can reach a full day: 0.999999 gives 86400, which must carry into
    // the next date or the hour would be 24.
    if (secs >= 86400) {
        secs -= 86400;
        whole += 1;
    }
    // Runs DaysFromCivil backwards: 25569 gives z 719468, era 4, day of era 135080, year of era
    // 369 and March-based month 10, which is January. January and February then add the year back,
    // giving 1970-01-01.
    long long z = static_cast<long long>(whole) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
    *hour = static_cast<int>(secs / 3600);
    *minute = static_cast<int>(secs / 60 % 60);
    *second = static_cast<int>(secs % 60);
}

std::u16string LongTimeText(int hour, int minute, int second) {
    char buffer[16];
    // Hours 0 and 12 both show as 12; the word in front tells them apart.
    std::snprintf(buffer, sizeof buffer, " %d:%02d:%02d", hour % 12 == 0 ? 12 : hour % 12, minute, second);
    std::u16string out = hour < 12 ? u"\uC624\uC804" : u"\uC624\uD6C4"; // "오전", "오후"
    for (const char* p = buffer; *p != '\0'; ++p) {
        out.push_back(static_cast<char16_t>(*p));
    }
    return out;
}

std::u16string FormatDate(double days) {
    // Keeps NaN and huge values out of the integer conversions, and the year short enough for the
    // date buffer below.
    if (!(std::fabs(days) < 3e6)) {
        Raise(err::kOverflow);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    CivilFromDays(days, &y, &mo, &d, &h, &mi, &s);
    // The zero date stands for "no date": only the time shows.
    if (std::floor(days) == 0) {
        return LongTimeText(h, mi, s);
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, mo, d);
    std::u16string out;
    for (const char* p = buffer; *p != '\0'; ++p) {
        out.push_back(static_cast<char16_t>(*p));
    }
    // The time is added when the day has a fraction, so a date at exact midnight shows no time.
    return days != std::floor(days) ? out + u" " + LongTimeText(h, mi, s) : out;
}

std::u16string ToStr(const Value& value) {
    switch (value.type()) {
    case VType::Empty:
        return {};
    case VType::Null:
        Raise(err::kInvalidNull);
    case VType::Boolean:
        return value.Int() != 0 ? u"True" : u"False";
    case VType::Byte:
    case VType::Integer:
    case VType::Long:
        return NumberText(value.Int());
    case VType::Single:
        return NumberText(value.Real(), 7);
    case VType::Double:
    case VType::Currency:
        return NumberText(value.Real());
    case VType::Date:
        return FormatDate(value.Real());
    case VType::String:
        return value.Str();
    case VType::Object:
        return ToStr(Dereference(value));
    default:
        Raise(err::kTypeMismatch);
    }
}

// Avoids copying text that is already a string. The reference points into value or into scratch,
// so both must outlive it and stay unchanged while it is used.
const std::u16string& StrOf(const Value& value, std::u16string& scratch) {
    if (value.IsString()) {
        return value.Str();
    }
    scratch = ToStr(value);
    return scratch;
}

const char* TypeNameOf(const Value& value) {
    switch (value.type()) {
    case VType::Empty:
        return "Empty";
    case VType::Null:
        return "Null";
    case VType::Byte:
        return "Byte";
    case VType::Integer:
        return "Integer";
    case VType::Long:
        return "Long";
    case VType::Single:
        return "Single";
    case VType::Double:
        return "Double";
    case VType::Currency:
        return "Currency";
    case VType::Date:
        return "Date";
    case VType::String:
        return "String";
    case VType::Boolean:
        return "Boolean";
    case VType::Array:
        return "Variant()";
    case VType::Object:
        return value.Obj() == nullptr ? "Nothing" : "Object";
    }
    return "Unknown";
}

namespace {

// Removes an AM or PM word (either case) standing alone before or after the time: 0 none, 1 AM, 2 PM;
// -1 for more than one.
int TakeMeridiem(std::string& text) {
    int found = 0;
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last word has no space after it; min turns npos into the end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        for (char& c : word) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (word == "AM" || word == "PM") {
            // A second AM or PM gives -1, and further ones keep it there.
            found = found != 0 ? -1 : (word == "AM" ? 1 : 2);
        } else if (!word.empty()) {
            // The other words are rejoined with single spaces, which also drops blanks at both
            // ends: "PM  3:00" leaves "3:00" and answers 2.
            kept += (kept.empty() ? "" : " ") + text.substr(at, end - at);
        }
        at = end + 1;
    }
    text = kept;
    return found;
}

} // namespace

// A date from a number of days, or from "yyyy-mm-dd[ hh:mm[:ss]]" (or m/d/yyyy) or "hh:mm[:ss]".
std::optional<double> ParseDate(const Value& v) {
    if (v.type() == VType::Date) {
        return v.Real();
    }
    if (!v.IsString()) {
        return std::nullopt;
    }
    // The Korean "오전" and "오후" stand for AM and PM.
    std::string ascii;
    const std::u16string& text = v.Str();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\uC624' && i + 1 < text.size() && (text[i + 1] == u'\uC804' || text[i + 1] == u'\uD6C4')) {
            // Spaces around the word make it stand alone even when the time follows directly, and
            // the increment skips its second syllable.
            ascii += text[++i] == u'\uC804' ? " AM " : " PM ";
        } else {
            // Other non-ASCII characters become '?', which none of the patterns below accept.
            ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
    }
    const int meridiem = TakeMeridiem(ascii);
    if (meridiem < 0) {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    double days = 0;
    const char* rest = ascii.c_str();
    if (ascii.find_first_not_of(' ') == std::string::npos) {
        return std::nullopt;
    }
    // %n stores how many characters were read and does not count towards the 3; the time scan
    // continues from there.
    if (std::sscanf(rest, "%d-%d-%d%n", &y, &mo, &d, &n) == 3 ||
        std::sscanf(rest, "%d/%d/%d%n", &y, &mo, &d, &n) == 3) {
        // "12/31/1999" arrives as y 12, mo 31, d 1999 and is turned round to 1999-12-31.
        // "2024-01-15" is left alone because its first number is above 12.
        if (y >= 1 && y <= 12 && d >= 100) {
            // m/d/yyyy, the order of the language's date literals
            const int month = y;
            y = d;
            d = mo;
            mo = month;
        }
        // Years below 100 are refused rather than given a century. The month is tested before
        // DaysInMonth uses it as an index.
        if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) {
            return std::nullopt;
        }
        days = DaysFromCivil(y, mo, d);
        rest += n;
        while (*rest == ' ') {
            ++rest;
        }
    }
    // AM or PM without a time is not a date.
    if (*rest == '\0' && meridiem != 0) {
        return std::nullopt;
    }
    if (*rest != '\0') {
        n = 0;
        // Seconds are optional. The first %n marks the end of the minutes and the second replaces
        // it if seconds follow, so "10:30:" stops at the last colon and is refused.
        const int read = std::sscanf(rest, "%d:%d%n:%d%n", &h, &mi, &n, &s, &n);
        if (read < 2 || rest[n] != '\0' || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
            return std::nullopt;
        }
        if (meridiem != 0) {
            if (h < 1 || h > 12) {
                return std::nullopt;
            }
            // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
            h = h % 12 + (meridiem == 2 ? 12 : 0);
        }
        days += (h * 3600 + mi * 60 + s) / 86400.0;
    }
    return days;
}

double ToDays(const Value& value) {
    if (value.IsString()) {
        // Dates are tried first, but text such as "36526" matches no date or time pattern and
        // falls through to be read as a number of days.
        if (auto days = ParseDate(value)) {
            return *days;
        }
    }
    return ToDouble(value);
}

} // namespace platform::script
