#include "platform/text/cp949.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// "한글" in CP949 and UTF-8.
const std::string kHangulCp949 = "\xC7\xD1\xB1\xDB";
const std::string kHangulUtf8 = "\xED\x95\x9C\xEA\xB8\x80";
} // namespace

TEST(Cp949, RoundTripsKoreanAndAscii) {
    EXPECT_EQ(Utf8ToCp949(kHangulUtf8 + " abc"), kHangulCp949 + " abc");
    EXPECT_EQ(Cp949ToUtf8(kHangulCp949 + " abc"), kHangulUtf8 + " abc");
    EXPECT_EQ(ToCp949(FromCp949(kHangulCp949)), kHangulCp949);
    // A zero byte inside the text is carried, not a terminator.
    EXPECT_EQ(Cp949ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp949, UnmappableAndInvalidBytesAreReplacedNotDropped) {
    EXPECT_EQ(Utf8ToCp949("a\xF0\x9F\x98\x80z"), "a?z"); // an emoji has no CP949 form
    EXPECT_EQ(Cp949ToUtf8("a\xFFz"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(Cp949ToUtf8("a\xC7"), "a\xEF\xBF\xBD"); // lead byte cut off at the end
}

TEST(Cp949, TruncationNeverSplitsAPair) {
    const std::string text = "a" + kHangulCp949; // a, pair, pair
    struct Case {
        std::size_t max;
        std::size_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {99, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(DbcsSafeLength(text, c.max), c.expected) << "max " << c.max;
    }
    EXPECT_EQ(TruncateDbcs(text, 4), "a\xC7\xD1");
}

TEST(Cp949, UpperCasingSkipsTrailBytes) {
    // 0xB0 0x61 is a pair whose trail byte is 'a': it must stay as it is.
    std::string s = "ab\xB0\x61z";
    AsciiUpperInPlace(s);
    EXPECT_EQ(s, "AB\xB0\x61Z");
}

TEST(Cp949, CaseInsensitiveCompareIsPairAware) {
    EXPECT_TRUE(EqualsNoCase("Services", "SERVICES"));
    EXPECT_TRUE(EqualsNoCase("x\xB0\x61", "X\xB0\x61"));
    EXPECT_FALSE(EqualsNoCase("\xB0\x61", "\xB0\x41")); // trail bytes differ: different characters
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(CompareNoCase("abcd", "ABC"), 0);
}
