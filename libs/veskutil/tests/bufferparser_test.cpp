// bufferparser_test.cpp: field splitting by a separator byte and by a separator string, and reads of
// fields by index, including out of range.
#include "veskutil/bufferparser.h"

#include <gtest/gtest.h>

namespace {

CStringArray Fields(const CBufferParser& parser) {
    CStringArray out;
    for (int i = 0; i < parser.GetCount(); ++i) {
        out.push_back(parser.GetAt(i));
    }
    return out;
}

struct SplitCase {
    std::string bytes; // the whole buffer handed over, zeros included
    int len;
    CStringArray fields;
};

} // namespace

TEST(BufferParser, SplitsAtASeparatorByte) {
    using std::string;
    const SplitCase cases[] = {
        {string("", 1), 1, {}},                     // empty text: no field
        {string("|", 2), 2, {""}},                  // only the separator: one empty field
        {string("A|B|", 5), 5, {"A", "B"}},         // the zero after the last separator adds nothing
        {string("A||B|", 6), 6, {"A", "", "B"}},    // separator behind separator
        {string("|A|", 4), 4, {"", "A"}},           // leading separator
        {string("A|B", 4), 4, {"A", "B"}},          // last field not closed
        {string("A|B|", 4), 4, {"A", "B"}},         // len without the zero
        {string("A|B", 3), 3, {"A", "B"}},          //   the same, last field open
        {string("A|B|\0\0", 6), 6, {"A", "B", ""}}, // further zeros add one empty field
        {string("AB\0X|C|", 8), 8, {"AB", "C"}},    // a zero byte cuts its field only
        {string("A|\0X", 5), 5, {"A", ""}},         // remainder starting with a zero
        {string("\xC7\xD1|\xB1\xDB|", 7), 7, {"\xC7\xD1", "\xB1\xDB"}}, // "한", "글"
        {string("A|B|", 5), 0, {}},
    };
    for (const auto& c : cases) {
        CBufferParser parser;
        parser.DoParsing(c.bytes.data(), c.len, '|');
        EXPECT_EQ(Fields(parser), c.fields) << "case " << &c - cases;
    }
}

TEST(BufferParser, ANewParseReplacesAndABadOneKeeps) {
    CBufferParser parser;
    parser.DoParsing("A|B|", 5, '|');
    parser.DoParsing("C|", 3, '|');
    EXPECT_EQ(Fields(parser), CStringArray({"C"}));
    parser.DoParsing(nullptr, 5, '|');
    parser.DoParsing("X|Y|", -1, '|');
    parser.DoParsing("X||Y", 5, static_cast<const char*>(nullptr));
    EXPECT_EQ(Fields(parser), CStringArray({"C"}));
    parser.Reset();
    EXPECT_EQ(parser.GetCount(), 0);
}

TEST(BufferParser, SplitsAtASeparatorString) {
    using std::string;
    struct Case {
        string bytes;
        int len;
        const char* sep;
        CStringArray fields;
    } cases[] = {
        {"A::B::", 7, "::", {"A", "B", ""}}, // the terminating zero is a remainder of one byte
        {"A::B::", 6, "::", {"A", "B"}},        {"A::B", 5, "::", {"A", "B"}}, {"A:B", 4, "::", {"A:B"}},
        {string("A\0B::C", 7), 7, "::", {"A"}}, // the copy stops at the first zero
        {"abc", 3, "", {"", "", ""}},           // an empty separator: one empty field per step
        {"A|B|", 5, "|", {"A", "B", ""}},
    };
    for (const auto& c : cases) {
        CBufferParser parser;
        parser.DoParsing(c.bytes.data(), c.len, c.sep);
        EXPECT_EQ(Fields(parser), c.fields) << "case " << &c - cases;
    }
}

TEST(BufferParser, ReadsFieldsAsTextNumberAndFirstByte) {
    CBufferParser parser;
    parser.DoParsing(" -12x||abc|7|", 14, '|');
    ASSERT_EQ(parser.GetCount(), 4);
    EXPECT_EQ(parser.GetInt(0), -12);
    EXPECT_EQ(parser.GetInt(2), 0);
    EXPECT_EQ(parser.GetInt(3), 7);
    EXPECT_EQ(parser.GetChar(1), '\0');
    EXPECT_EQ(parser.GetChar(2), 'a');
    // Out of range reads are empty, never a crash.
    for (int index : {-1, 4, 1000}) {
        EXPECT_EQ(parser.GetAt(index), "");
        EXPECT_EQ(parser.GetInt(index), 0);
        EXPECT_EQ(parser.GetChar(index), '\0');
    }
}

TEST(BufferParser, AddStringAppendsAndIgnoresNull) {
    struct Parser : CBufferParser {
        using CBufferParser::AddString;
    } parser;
    parser.DoParsing("A|", 3, '|');
    parser.AddString("B");
    parser.AddString(nullptr);
    EXPECT_EQ(Fields(parser), CStringArray({"A", "B"}));
}
