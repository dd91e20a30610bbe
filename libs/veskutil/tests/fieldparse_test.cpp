// fieldparse_test.cpp: the plain field pickers, counters and the run splitter, with the caller's
// buffer too small as well as large enough.
#include "veskutil/fieldparse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char kHan[] = "\xC7\xD1"; // "한"
const char kGul[] = "\xB1\xDB"; // "글"
const char kGa[] = "\xB0\xA1";  // "가"

} // namespace

TEST(FieldParse, PickedFieldVersusToken) {
    struct Case {
        const char* text;
        int index;
        BOOL field;
        const char* fieldText;
        BOOL token;
        const char* tokenText;
    } cases[] = {
        {"A||C|", 0, TRUE, "A", TRUE, "A"},
        {"A||C|", 1, FALSE, "", TRUE, "C"}, // an empty field fails; tokens skip it
        {"A||C|", 2, TRUE, "C", FALSE, ""},
        {"A||C|", 3, FALSE, "", FALSE, ""}, // nothing after the last separator
        {"||A", 0, FALSE, "", TRUE, "A"},
        {"A|B", 1, TRUE, "B", TRUE, "B"},
        {"A|B", -1, FALSE, "", FALSE, ""},
        {"", 0, FALSE, "", FALSE, ""},
        {nullptr, 0, FALSE, "", FALSE, ""},
    };
    for (const auto& c : cases) {
        char dst[16] = "junk";
        EXPECT_EQ(GetStringParser(c.text, dst, c.index, '|'), c.field) << &c - cases;
        EXPECT_STREQ(dst, c.fieldText) << &c - cases;
        std::strcpy(dst, "junk");
        EXPECT_EQ(GetStringNormalParser(c.text, dst, c.index, '|'), c.token) << &c - cases;
        EXPECT_STREQ(dst, c.tokenText) << &c - cases;
    }
}

TEST(FieldParse, LengthBoundedPickTreatsZeroAsAnOrdinaryByte) {
    const char data[] = "A|B\0C|D"; // 7 bytes before the array's own zero
    char dst[16];
    EXPECT_TRUE(GetStringParserLen(data, dst, 7, 1, '|'));
    EXPECT_STREQ(dst, "B"); // the copy stops at the zero
    EXPECT_TRUE(GetStringParserLen(data, dst, 7, 2, '|'));
    EXPECT_STREQ(dst, "D"); // the search went past it
    EXPECT_FALSE(GetStringParser(data, dst, 2, '|'));
    EXPECT_TRUE(GetStringParserLen("A|BC", dst, 3, 1, '|'));
    EXPECT_STREQ(dst, "B"); // cut at byte len
    EXPECT_FALSE(GetStringParserLen("A|", dst, 2, 1, '|'));
    EXPECT_FALSE(GetStringParserLen("A|", dst, 3, 1, '|')); // only the terminating zero
    EXPECT_FALSE(GetStringParserLen(nullptr, dst, 3, 0, '|'));
}

TEST(FieldParse, CountsSeparators) {
    EXPECT_EQ(GetCountParser("A|B||", '|'), 3);
    EXPECT_EQ(GetCountParser(nullptr, '|'), 0);
    EXPECT_EQ(GetCountParserLen("A|\0|B|", 4, '|'), 2);
    EXPECT_EQ(GetCountParserLen(nullptr, 4, '|'), 0);
    EXPECT_EQ(GetCountParserLen("A|", -1, '|'), 0);
}

TEST(FieldParse, TokenBetweenDelimiters) {
    struct Case {
        const char* text;
        char start, end;
        BOOL result;
        const char* token;
    } cases[] = {
        {"x[abc]y", '[', ']', TRUE, "abc"},
        {"x]a[b]", '[', ']', FALSE, ""}, // an end byte before any start byte
        {"[a[b]", '[', ']', TRUE, "a[b"},
        {"[abc", '[', ']', TRUE, "abc"}, // to the end of the text
        {"abc[", '[', ']', FALSE, ""},
        {"[]", '[', ']', FALSE, ""},
        {"no delimiters", '[', ']', FALSE, ""},
        {"say 'hi' 'you'", '\'', '\'', TRUE, "hi"},
        {nullptr, '[', ']', FALSE, ""},
    };
    for (const auto& c : cases) {
        char dst[16] = "junk";
        EXPECT_EQ(GetTokenStartEnd(c.text, dst, c.start, c.end), c.result) << &c - cases;
        EXPECT_STREQ(dst, c.token) << &c - cases;
    }
}

TEST(FieldParse, SmallBufferCutsWithoutSplittingACharacter) {
    const std::string korean = std::string(kHan) + kGul + "|";
    char four[4];
    EXPECT_FALSE(GetStringParser(korean.c_str(), four, 0, '|'));
    EXPECT_STREQ(four, kHan);
    EXPECT_FALSE(GetStringNormalParser("ABCDE", four, 0, '|'));
    EXPECT_STREQ(four, "ABC");
    EXPECT_TRUE(GetStringParser("ABC|", four, 0, '|'));
    EXPECT_STREQ(four, "ABC");
    EXPECT_FALSE(GetTokenStartEnd("[ABCD]", four, '[', ']'));
    EXPECT_STREQ(four, "ABC");

    char* buffer = four;
    EXPECT_FALSE(GetStringParser("A|", buffer, 0, 0, '|')); // no room at all
    EXPECT_FALSE(GetStringParser("A|", nullptr, 4, 0, '|'));
    EXPECT_FALSE(GetStringParserLen("A|", buffer, 1, 2, 0, '|'));
}

TEST(FieldParse, KoreanAndEnglishRuns) {
    const std::string text = std::string(kHan) + kGul + " abc de" + kGa + "!";
    struct Run {
        std::string bytes;
        StringType kind;
    } expected[] = {
        {std::string(kHan) + kGul, STRING_KOREAN}, // stops at the blank
        {" ", STRING_ENGLISH},                     // a lone leading blank
        {"abc de", STRING_ENGLISH},                // keeps its inner blank, stops at a double byte
        {kGa, STRING_KOREAN},
        {"!", STRING_ENGLISH},
    };
    const char* p = text.c_str();
    char dst[32];
    StringType kind;
    for (const auto& run : expected) {
        p = GetKoreanOrEnglish(p, dst, &kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(dst, run.bytes);
        EXPECT_EQ(kind, run.kind);
    }
    EXPECT_EQ(*p, '\0');
    EXPECT_EQ(GetKoreanOrEnglish(p, dst, &kind), p);
    EXPECT_STREQ(dst, "");
    EXPECT_EQ(kind, STRING_NONE);
}

TEST(FieldParse, RunEdges) {
    char dst[8] = "keep";
    StringType kind = STRING_KOREAN;
    EXPECT_EQ(GetKoreanOrEnglish(nullptr, dst, &kind), nullptr);
    EXPECT_STREQ(dst, "keep");
    EXPECT_EQ(kind, STRING_NONE);

    // A lead byte at the very end is copied alone.
    const char* p = GetKoreanOrEnglish("a\xC7", dst, &kind);
    EXPECT_STREQ(dst, "a");
    p = GetKoreanOrEnglish(p, dst, &kind);
    EXPECT_STREQ(dst, "\xC7");
    EXPECT_EQ(kind, STRING_KOREAN);
    EXPECT_EQ(*p, '\0');

    // A full buffer ends the run at a character boundary; the next call goes on from there.
    const std::string korean = std::string(kHan) + kGul;
    char three[3];
    p = GetKoreanOrEnglish(korean.c_str(), three, &kind);
    EXPECT_STREQ(three, kHan);
    p = GetKoreanOrEnglish(p, three, &kind);
    EXPECT_STREQ(three, kGul);
    EXPECT_EQ(*p, '\0');

    // No room for even one character.
    char two[2];
    EXPECT_EQ(GetKoreanOrEnglish(korean.c_str(), two, &kind), nullptr);
    EXPECT_EQ(kind, STRING_NONE);
    EXPECT_STREQ(two, "");
}
