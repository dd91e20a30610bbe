// text_fields_test.cpp: the shared byte comparison and keyword tables (the extractors and line
// parsers are covered through the chat control's session tests).
#include "chatcommon/text_fields.h"

#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(ChatCommonText, CompareTextOrdersBytesAsUnsigned) {
    struct Case {
        std::string a, b;
        int result;
    };
    const Case cases[] = {
        {"abc", "abc", 0},   {"abc", "abd", -1}, {"b", "a", 1},
        {"ab", "abc", -1},   {"abc", "ab", 1},   {"\xB0\xA1", "z", 1}, // a lead byte sorts after ASCII
        {"ab\0x"s, "ab", 0},                                           // a text ends at its NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chatcommon::CompareText(c.a, c.b), c.result) << c.a << " / " << c.b;
    }
}

TEST(ChatCommonText, SharedKeywordTables) {
    EXPECT_EQ(chatcommon::LookupTextKind(""), 0);
    EXPECT_EQ(chatcommon::LookupTextKind("C"), 1);
    EXPECT_EQ(chatcommon::LookupTextKind("c"), -1);
    EXPECT_EQ(chatcommon::LookupSubjectWord(platform::Utf8ToCp949("회원에게")), 2);
    EXPECT_EQ(chatcommon::LookupSubjectWord(platform::Utf8ToCp949("회원")), -1);
    EXPECT_EQ(chatcommon::LookupListState("F"), 2);
    EXPECT_EQ(chatcommon::LookupListState("NF"), -1);
}

} // namespace
