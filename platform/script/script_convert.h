// script_convert.h: the language's conversions between value types: numbers from text, text from
// numbers and dates, truth values, and whole numbers rounded half to even with overflow errors. An
// object converts through its default member; Null where a value is needed is "Invalid use of Null".
#pragma once

#include "platform/script/script_value.h"

#include <optional>
#include <string>

namespace platform::script {

// The value an object stands for (its default property); other values unchanged.
Value Dereference(const Value& value);

double ToDouble(const Value& value);
std::int32_t ToLong(const Value& value);
std::int16_t ToInteger(const Value& value);
bool ToBool(const Value& value);
std::u16string ToStr(const Value& value);
// The text of a value without copying a string's characters; other values are converted into scratch.
const std::u16string& StrOf(const Value& value, std::u16string& scratch);
// A number read from text the way the language reads it ("  12.5 ", "&HFF", "1E3"); none otherwise.
std::optional<double> ParseNumber(const std::u16string& text);
// A whole number rounded half to even; "Overflow" outside the 32-bit range.
std::int32_t RoundToLong(double value);
// The narrowest of Integer, Long and Double that holds a whole number.
Value NarrowInteger(long long value);

// The shortest text of a number with up to `digits` significant digits (7 for a Single).
std::u16string NumberText(double value, int digits = 15);
// Days since 1899-12-30 in the Korean user's format, "yyyy-mm-dd" and the long time (the date alone
// at midnight, the time alone on day 0).
std::u16string FormatDate(double days);
// The Korean long time: "오전" or "오후" and h:nn:ss on the twelve-hour clock.
std::u16string LongTimeText(int hour, int minute, int second);
double DaysFromCivil(int year, int month, int day);
int DaysInMonth(int year, int month);
// The weekday of a date counted from firstDay (1 = Sunday ... 7 = Saturday): 1 for that day.
int WeekdayOf(double days, int firstDay);
// A first-day-of-week argument: 1 to 7, and 0 for the system's (Sunday); "Invalid procedure call"
// otherwise.
int FirstDayOfWeek(const Value& value);
void CivilFromDays(double days, int* year, int* month, int* day, int* hour, int* minute, int* second);

// A date from a Date, or from the text "yyyy-mm-dd[ hh:mm[:ss]]" (also with "/") or "hh:mm[:ss]".
std::optional<double> ParseDate(const Value& value);
// Days of a date, a date text or a number.
double ToDays(const Value& value);

const char* TypeNameOf(const Value& value);

} // namespace platform::script
