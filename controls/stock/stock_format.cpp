// stock_format.cpp: CStockUtil's number and date formatting for the screens' parsers. A text too
// short for its format is returned unchanged; numbers are read into 64 bits and saturate.
#include "controls/stock/stock_util.h"

#include "controls/stock/stock_texts.h"

#include <cstdio>
#include <limits>

namespace {

// Leading sign and digits, as atoll reads them, saturating instead of overflowing.
long long ReadNumber(std::string_view text) {
    // Reading stops at the first character that is not a digit, so "12/30" gives 12, and a text
    // without leading digits gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, as signed overflow is undefined. With value
        // 922337203685477580 a digit 7 still fits and gives the maximum exactly; a digit 8
        // saturates.
        if (value > (kMax - digit) / 10) {
            return negative ? std::numeric_limits<long long>::min() : kMax;
        }
        value = value * 10 + digit;
    }
    // value is at most the maximum here, so the negation cannot overflow.
    return negative ? -value : value;
}

// Results over 63 characters are cut. The values reach snprintf as they are, so their types must
// match the format exactly.
std::string Printf(const char* format, auto... values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

} // namespace

// The precision sets a minimum of ten digits, not counting a sign: 123 gives "0000000123" and -123
// gives "-0000000123".
std::string CStockUtil::FormatLength(long length) {
    return Printf("%.10ld", length);
}

// Cuts by position without checking for digits: "12345678901234" gives "1234/56/78  90:12:34",
// with two spaces in the middle. Anything after 14 bytes is dropped.
std::string CStockUtil::FormatDateTime(std::string_view stamp) {
    if (stamp.size() < 14) {
        return std::string(stamp);
    }
    std::string out;
    out.append(stamp.substr(0, 4))
        .append("/")
        .append(stamp.substr(4, 2))
        .append("/")
        .append(stamp.substr(6, 2));
    out.append("  ").append(stamp.substr(8, 2)).append(":").append(stamp.substr(10, 2)).append(":");
    out.append(stamp.substr(12, 2));
    return out;
}

// Commas are dropped wherever they stand: "1,234,567" gives 1234567. A decimal point ends the
// number, so "1,234.5" gives 1234.
long long CStockUtil::ParseNumber(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != ',') {
            digits += c;
        }
    }
    return ReadNumber(digits);
}

std::string CStockUtil::FormatThousands(long long value) {
    const bool negative = value < 0;
    // The magnitude as unsigned, which also holds the smallest value's.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5. The test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string CStockUtil::FormatFixed2(double value) {
    // The largest double takes 309 digits before the point, far more than the 64 bytes of Printf.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string CStockUtil::FormatInt(long long value) {
    return std::to_string(value);
}

std::string CStockUtil::StripNewlines(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r' && c != '\n') {
            out += c;
        }
    }
    return out;
}

std::string CStockUtil::ZeroIfEmpty(std::string_view text) {
    return text.empty() ? std::string("0") : std::string(text);
}

// "123456" gives "12/34/56"; bytes after the sixth are dropped.
std::string CStockUtil::FormatShortDate(std::string_view text) {
    if (text.size() < 6) {
        return std::string(text);
    }
    return std::string(text.substr(0, 2)) + "/" + std::string(text.substr(2, 2)) + "/" +
           std::string(text.substr(4, 2));
}

// Cuts through the first slash only, then trims zeros: "12/05" gives "5" and "01/02/03" gives
// "2/03". Without a slash just the spaces go, so " 05" keeps its zero.
std::string CStockUtil::StripDatePrefix(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        return TrimLeadingZeros(text.substr(slash + 1));
    }
    std::string out;
    for (const char c : text) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

// "007" gives "7"; a text of nothing but zeros gives an empty text.
std::string CStockUtil::TrimLeadingZeros(std::string_view text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string CStockUtil::TrimZeros(std::string_view text) {
    return text.empty() ? std::string("0") : TrimLeadingZeros(text);
}

std::string CStockUtil::FormatMonthDay(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::string(text);
    }
    // Clamped before the cast, so a saturated 64-bit number cannot wrap in int, and each part
    // takes at most three characters.
    const auto part = [](long long value) {
        return static_cast<int>(value < -99 ? -99 : value > 999 ? 999 : value);
    };
    // "3/7" gives "03/07". A second slash ends the second number, so "5/12/9" gives "05/12".
    return Printf("%02d/%02d", part(ReadNumber(text.substr(0, slash))),
                  part(ReadNumber(text.substr(slash + 1))));
}

// Shorter texts are filled with spaces to 8 bytes; those of 8 or more stay whole, so the field is
// a minimum width.
std::string CStockUtil::PadField(std::string_view text) {
    std::string out(text);
    if (out.size() <= 7) {
        out.resize(8, ' ');
    }
    return out;
}

std::string CStockUtil::FormatAutoInterval(int minutes, int seconds) {
    char buffer[128];
    // The format must take two ints, minutes first.
    std::snprintf(buffer, sizeof buffer, stock_text::kAutoIntervalFormat, minutes, seconds);
    return buffer;
}
