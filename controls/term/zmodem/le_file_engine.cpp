// le_file_engine.cpp: dates and times of the file engine through the Julian day (le_file_engine.h).
// The Gregorian conversions are those of Fliegel and Van Flandern; day 2440588 is 1 January 1970.
#include "controls/term/zmodem/le_file_engine.h"

namespace term {
namespace {

constexpr std::int64_t kUnixEpochDay = 2440588;

// Floor division, so that times before 1970 break down into a day and a non-negative second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

void LEFileEngine::SetJulianDay(std::int64_t day) {
    std::int64_t l = day + 68569;
    const std::int64_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const std::int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const std::int64_t j = 80 * l / 2447;
    day_ = static_cast<int>(l - 2447 * j / 80);
    l = j / 11;
    month_ = static_cast<int>(j + 2 - 12 * l);
    year_ = static_cast<int>(100 * (n - 49) + i + l);
}

std::int64_t LEFileEngine::GetJulianDay() const {
    const std::int64_t y = year_;
    const std::int64_t m = month_;
    const std::int64_t d = day_;
    return d - 32075 + 1461 * (y + 4800 + (m - 14) / 12) / 4 + 367 * (m - 2 - (m - 14) / 12 * 12) / 12 -
           3 * ((y + 4900 + (m - 14) / 12) / 100) / 4;
}

void LEFileEngine::SetUnixTime(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t inDay = seconds - days * 86400;
    SetJulianDay(days + kUnixEpochDay);
    hour_ = static_cast<int>(inDay / 3600);
    minute_ = static_cast<int>(inDay % 3600 / 60);
    second_ = static_cast<int>(inDay % 60);
}

std::int64_t LEFileEngine::GetUnixTime() const {
    const std::int64_t day = GetJulianDay();
    if (day < kUnixEpochDay) {
        return 0;
    }
    return (day - kUnixEpochDay) * 86400 + hour_ * 3600 + minute_ * 60 + second_;
}

void LEFileEngine::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    year_ = year;
    month_ = month;
    day_ = day;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
}

void LEFileEngine::GetDateTime(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    year = year_;
    month = month_;
    day = day_;
    hour = hour_;
    minute = minute_;
    second = second_;
}

} // namespace term
