// menu_record_test.cpp: line ends, tag order and field splitting of the host's menu text.
#include "controls/navigator/menu_record.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using navigator::ClassifyMenuLine;
using navigator::MenuRecordKind;
using navigator::TakeMenuLine;

// The s suffix on rows with a NUL keeps the bytes behind it, which a plain literal would lose when
// it becomes a std::string.
TEST(MenuRecord, LinesEndAtCrOrLfAndTakeAFollowingNul) {
    struct Case {
        std::string pending;
        bool complete;
        std::size_t consumed;
        std::string text;
    };
    // The consumed count includes the line end. "abc\r\ndef" uses 4 bytes, so the LF stays pending
    // and reads as an empty line next. A leading NUL is consumed alone; a NUL further in only cuts
    // the text, so "a\0b\n" uses 4 bytes and yields "a".
    const Case cases[] = {
        {"abc\r\ndef", true, 4, "abc"},
        {"\ndef", true, 1, ""},
        {"abc\n\0x"s, true, 5, "abc"},
        {"\0abc\n"s, true, 1, ""},
        {"a\0b\n"s, true, 4, "a"},
        {"no end yet", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto line = TakeMenuLine(c.pending);
        EXPECT_EQ(line.complete, c.complete) << c.pending;
        EXPECT_EQ(line.consumed, c.consumed) << c.pending;
        EXPECT_EQ(line.text, c.text) << c.pending;
    }
}

TEST(MenuRecord, TheFirstTagInTableOrderDecidesAndTheBodyFollowsTheFirstBracket) {
    struct Case {
        const char* line;
        MenuRecordKind kind;
        const char* body;
    };
    // In the first row <AD> stands first in the line, yet <CT> decides the kind, while the body
    // still starts behind the first '>'. A line without a tag keeps its whole text as body.
    const Case cases[] = {
        {"<AD>x<CT>1|y", MenuRecordKind::Comment, "x<CT>1|y"},
        {"<AD1>a|b", MenuRecordKind::Ad1, "a|b"},
        {"<AD>R|1", MenuRecordKind::Ad, "R|1"},
        {"<END>", MenuRecordKind::End, ""},
        {"<TTSAD>hello", MenuRecordKind::TtsAd, "hello"},
        {"  <HD>TOP|1|TOP.|TOP.ZVS", MenuRecordKind::Header, "TOP|1|TOP.|TOP.ZVS"},
        {"#<HD>TOP", MenuRecordKind::Skip, ""},
        {"", MenuRecordKind::Skip, ""},
        {"M|1|Title|s|0|0||", MenuRecordKind::Item, "M|1|Title|s|0|0||"},
    };
    for (const Case& c : cases) {
        const auto record = ClassifyMenuLine(c.line);
        EXPECT_EQ(record.kind, c.kind) << c.line;
        EXPECT_EQ(record.body, c.body) << c.line;
    }
}

TEST(MenuRecord, EmptyFieldsCountButNotAnEmptyTail) {
    EXPECT_EQ(navigator::SplitMenuFields("a||b|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(navigator::SplitMenuFields("a|b"), (std::vector<std::string>{"a", "b"}));
    // The fields are M, 1, T, s, 0, 0 and one empty field; nothing follows the last bar, so no
    // eighth is counted.
    EXPECT_EQ(navigator::SplitMenuFields("M|1|T|s|0|0||").size(), 7u);
}
