// stock_format_test.cpp: the number and date formatting of the screens' parsers.
#include "controls/stock/stock_util.h"
#include "controls/stock/tests/stock_test_support.h"

#include <gtest/gtest.h>

namespace {

// Runs the static helpers of CStockUtil on fixed inputs and compares the returned text or number
// exactly. The first test is one table of got and want strings; the second covers ParseNumber,
// which returns a number and so stands apart. Malformed input has its place beside normal input: a
// date of the wrong length, such as "1998082818" or "9810", comes back unchanged.
TEST(StockFormat, TextsAsTheScreensShowThem) {
    using U = CStockUtil;
    // The helpers run while the array is being built, so a call that throws ends the test before
    // the first comparison.
    struct Case {
        std::string got, want;
    } cases[] = {
        {U::FormatLength(42), "0000000042"},
        {U::FormatDateTime("19980828182356"), "1998/08/28  18:23:56"},
        {U::FormatDateTime("1998082818"), "1998082818"},
        {U::FormatThousands(1234567), "1,234,567"},
        {U::FormatThousands(999), "999"},
        {U::FormatThousands(0), "0"},
        {U::FormatThousands(-1234), "-1,234"},
        {U::FormatThousands(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808"},
        {U::FormatFixed2(3.14159), "3.14"},
        {U::FormatFixed2(1e300).substr(0, 3), "100"},
        {U::FormatInt(-7), "-7"},
        {U::StripNewlines("a\r\nb\nc"), "abc"},
        {U::ZeroIfEmpty(""), "0"},
        {U::ZeroIfEmpty("5"), "5"},
        {U::FormatShortDate("981021"), "98/10/21"},
        {U::FormatShortDate("9810"), "9810"},
        {U::StripDatePrefix("98/0021"), "21"},
        {U::StripDatePrefix(" 12 34 "), "1234"},
        {U::TrimLeadingZeros("000"), ""},
        {U::TrimLeadingZeros("0120"), "120"},
        {U::TrimZeros(""), "0"},
        {U::TrimZeros("000"), ""},
        {U::TrimZeros("0120"), "120"},
        {U::FormatMonthDay("3/7"), "03/07"},
        {U::FormatMonthDay("37"), "37"},
        {U::FormatMonthDay("99999999999999999999/1"), "999/01"},
        {U::PadField("abc"), "abc     "},
        {U::PadField("abcdefgh"), "abcdefgh"},
        {U::FormatAutoInterval(60, 59), stocktest::Cp("    (자동갱신 간격 : 60분 59초)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(StockFormat, NumbersSaturateInSixtyFourBits) {
    EXPECT_EQ(CStockUtil::ParseNumber("1,234,567"), 1234567);
    EXPECT_EQ(CStockUtil::ParseNumber("-12,000"), -12000);
    // These 23 digits exceed the 19 of the largest 64-bit value, so the result stops at the limit
    // instead of wrapping round.
    EXPECT_EQ(CStockUtil::ParseNumber("99,999,999,999,999,999,999,999"),
              std::numeric_limits<long long>::max());
    EXPECT_EQ(CStockUtil::ParseNumber("-99999999999999999999999"), std::numeric_limits<long long>::min());
    // Text without digits and empty text both give 0, so a caller cannot tell them from a typed 0.
    EXPECT_EQ(CStockUtil::ParseNumber("abc"), 0);
    EXPECT_EQ(CStockUtil::ParseNumber(""), 0);
}

} // namespace
