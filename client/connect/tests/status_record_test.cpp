// status_record_test.cpp: the driver status record's slots and the small rewrites of the login
// texts, on CP949 bytes.
#include "client/connect/status_record.h"

#include <gtest/gtest.h>

namespace {

// Passes the record's own size, so a zero byte inside it reaches the splitter as data instead of
// ending the argument early.
StatusSlots Split(const std::string& record, bool keepLineEnds = false) {
    return SplitStatusRecord(record.data(), record.size(), '|', keepLineEnds);
}

// Each expected row fills the four slots in order, with empty strings after the last field. An
// empty field takes no slot, so "dialling" lands in slot 1, and E and F find no slot left. The
// explicit lengths 17 and 12 keep the embedded zeros in the input. "later" lies behind one and
// must not appear.
TEST(StatusRecordTest, SlotsSkipEmptyFieldsAndStopAtTheZero) {
    const struct {
        std::string record;
        bool manual;
        StatusSlots fields;
    } cases[] = {
        {std::string("PORT|COM1-56000|\0", 17), false, {"PORT", "COM1-56000", "", ""}},
        {"MSG||dialling|", false, {"MSG", "dialling", "", ""}},
        {"MSG|line\r\none|", false, {"MSG", "lineone", "", ""}},
        {"MSG|line\r\none|", true, {"MSG", "line\r\none", "", ""}},
        {"A|B|C|D|E|F|", false, {"A", "B", "C", "D"}},
        {std::string("OK|x\0|later|", 12), false, {"OK", "x", "", ""}},
        {"|||", false, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.record, c.manual), c.fields) << c.record;
    }
}

// The expected length is 1022, not 1023: a limit that allows only the first byte of the pair has
// to drop the whole pair.
TEST(StatusRecordTest, LongFieldIsCutWithoutSplittingACharacter) {
    // 1022 ASCII bytes, then a two-byte character that would end at byte 1024.
    const std::string field = std::string(1022, 'x') + "\xB0\xA1" + "tail";
    const StatusSlots fields = Split("MSG|" + field + "|");
    EXPECT_EQ(fields[1], std::string(1022, 'x'));
}

TEST(StatusRecordTest, FindTextLooksOnlyAtCharacterStarts) {
    // "\xC7\xA2" "\xCF\xB0": the bytes A2 CF ("☎") straddle two characters.
    EXPECT_EQ(FindText("\xC7\xA2\xCF\xB0", "\xA2\xCF"), std::string::npos);
    EXPECT_EQ(FindText("ab\xA2\xCF(1)", "\xA2\xCF"), 2u);
    // The search starts at offset 4, so the parenthesis at 3 is passed over and the one at 5 is
    // found.
    EXPECT_EQ(FindText("a(b)c)", ")", 4), 5u);
}

// The mark may stand before or after the number, but it must be there. A parenthesis that is not
// closed, or a pair in the wrong order, gives no number.
TEST(StatusRecordTest, NumberInParenthesesAfterThePhoneMark) {
    const struct {
        std::string text;
        bool found;
        std::string number;
    } cases[] = {
        {"\xA2\xCF \xC0\xFC\xC8\xAD (01433) \xC1\xDF", true, "01433"},
        {"(01433) \xA2\xCF", true, "01433"},
        {"dialling (01433)", false, ""},
        {"\xA2\xCF dialling (01433", false, ""},
        {"\xA2\xCF )x(", false, ""},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so the second check also shows that a failed search leaves
        // the output empty.
        std::string number;
        EXPECT_EQ(NumberInParentheses(c.text, number), c.found) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

// Either order of CR and LF counts as one line end, while two LFs stay two: "a\n\nb" grows from 4
// bytes to 6.
TEST(StatusRecordTest, ElapsedTextAndLineEnds) {
    EXPECT_EQ(ElapsedText("01433", 1), "01433 [1\xC3\xCA \xB0\xE6\xB0\xFA]"); // "01433 [1초 경과]"
    const std::pair<std::string, std::string> lineEnds[] = {
        {"a\rb", "a\r\nb"},       {"a\nb", "a\r\nb"},           {"a\r\nb", "a\r\nb"}, {"a\n\rb", "a\r\nb"},
        {"a\n\nb", "a\r\n\r\nb"}, {"a\r\n\r\nb", "a\r\n\r\nb"}, {"\n", "\r\n"},       {"plain", "plain"},
    };
    for (const auto& [text, expected] : lineEnds) {
        EXPECT_EQ(ToCrLf(text), expected) << text;
    }
}

} // namespace
