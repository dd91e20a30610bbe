// dialog_rules_test.cpp: the header/tail lists, list settings, help lines, question check and save
// path that both chat modules' dialogs decide by.
#include "chatcommon/dialog_rules.h"

#include <gtest/gtest.h>

namespace {

using chatcommon::CHeadTailList;
using Add = CHeadTailList::AddResult;

// The list is sorted without regard to letter case: in plain byte order "Hello" would come before
// "abc".
TEST(ChatCommonDialogRules, HeadTailListKnowsEntriesByCaseBlindPrefixOfSameLength) {
    CHeadTailList list(true);
    list.Load({"Hello", "bye", "abc"});
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"abc", "bye", "Hello"}));
    struct Case {
        const char* text;
        Add result;
    };
    const Case cases[] = {
        {"", Add::Empty},   {"HELLO", Add::Known}, // another letter case of a stored entry
        {"ab", Add::Added},                        // a prefix of a stored entry is new
        {"ab", Add::Known}, {"Hell", Add::Added},
    };
    // All cases run on the same list, so their order matters: the first "ab" is added and the
    // second is then known. "Hell" is new although "Hello" is stored, because the lengths must
    // agree too.
    for (const Case& c : cases) {
        EXPECT_EQ(list.Add(c.text), c.result) << c.text;
    }
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"ab", "abc", "bye", "Hell", "Hello"}));
}

TEST(ChatCommonDialogRules, HeadTailListRefusesAnEleventhButKnowsTheTen) {
    CHeadTailList list(false);
    for (int i = 0; i < 10; ++i) {
        // The entries go in as h9 down to h0, so a list that sorted them would have h0 in front.
        ASSERT_EQ(list.Add("h" + std::to_string(9 - i)), Add::Added);
    }
    EXPECT_EQ(list.Entries().front(), "h9"); // unsorted lists keep the order of adding
    EXPECT_EQ(list.Add("new"), Add::Full);
    // A full list still looks for a known entry before it answers Full, and "H3" matches the
    // stored "h3".
    EXPECT_EQ(list.Add("H3"), Add::Known);
    EXPECT_EQ(list.Count(), 10);
    // Clear must make room again, so the text refused above is now added.
    list.Clear();
    EXPECT_EQ(list.Add("new"), Add::Added);
}

TEST(ChatCommonDialogRules, ListSettings) {
    EXPECT_EQ(chatcommon::ListDestination(true, true), 0);
    EXPECT_EQ(chatcommon::ListDestination(true, false), 1);
    EXPECT_EQ(chatcommon::ListDestination(false, true), 2);
    // With neither setting on there is no destination, which is -1 and not 0, because 0 stands for
    // both.
    EXPECT_EQ(chatcommon::ListDestination(false, false), -1);
    // Both ends, 20 and 200, belong to the range, and one leading zero is allowed.
    for (const char* good : {"20", "200", "100", "020"}) {
        EXPECT_TRUE(chatcommon::IsValidRange(good)) << good;
    }
    // 19 and 201 lie just outside the range. "0200" has the value 200 but four digits, and is
    // refused. Blanks, signs and letters are refused, and the last text is a number too large for
    // a 32-bit int.
    for (const char* bad : {"19", "201", " 50", "5a", "", "-30", "0200", "99999999999"}) {
        EXPECT_FALSE(chatcommon::IsValidRange(bad)) << bad;
    }
}

TEST(ChatCommonDialogRules, HelpLinesAndRequests) {
    // Each line-break byte becomes a blank of its own, so "\r\n" leaves two blanks and "\n" one.
    EXPECT_EQ(chatcommon::HelpListLine("/N name\r\nchanges\nit"), "/N name  changes it");
    EXPECT_EQ(chatcommon::HelpListLine(std::string(300, 'x')).size(), 255u);
    // A double-byte character is never cut in half.
    EXPECT_EQ(chatcommon::HelpListLine(std::string(254, 'x') + "\xB0\xA1").size(), 254u);
    // Only the first word goes into the request. The line must begin with '/' itself, so an
    // indented command gives no request.
    EXPECT_EQ(chatcommon::HelpRequest("/N <name> new nickname"), "H|/N|");
    EXPECT_EQ(chatcommon::HelpRequest("/W"), "H|/W|");
    EXPECT_FALSE(chatcommon::HelpRequest("  /N indented"));
    EXPECT_FALSE(chatcommon::HelpRequest("commands:"));
    EXPECT_FALSE(chatcommon::HelpRequest(""));
    EXPECT_FALSE(chatcommon::HelpRequest("/a|b more")); // a word that would split the record
}

TEST(ChatCommonDialogRules, QuestionOfAtMostFiveLines) {
    using chatcommon::QuestionCheck;
    // sent is the text as CheckQuestion leaves it, and is compared only when the result is Ok.
    struct Case {
        std::string text;
        QuestionCheck result;
        std::string sent;
    };
    const Case cases[] = {
        {"", QuestionCheck::Empty, ""},
        {"why?", QuestionCheck::Ok, "why?"},
        {"1\r\n2\r\n3\r\n4\r\n5", QuestionCheck::Ok, "1\r\n2\r\n3\r\n4\r\n5"},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n", QuestionCheck::Ok, "1\r\n2\r\n3\r\n4\r\n5"},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", QuestionCheck::TooManyLines, ""},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", QuestionCheck::TooManyLines, ""},
    };
    for (const Case& c : cases) {
        // CheckQuestion changes its argument, so it gets a copy and the case stays whole for the
        // failure message. Five lines with a final line break pass, and that break is taken off;
        // six lines fail with or without one.
        std::string text = c.text;
        EXPECT_EQ(chatcommon::CheckQuestion(text), c.result) << c.text;
        if (c.result == QuestionCheck::Ok) {
            EXPECT_EQ(text, c.sent);
        }
    }
}

TEST(ChatCommonDialogRules, RecordFieldsAndSavePaths) {
    // The bytes of a double-byte character are accepted, while the field separator '|' and control
    // characters, 0x7F among them, are refused.
    EXPECT_TRUE(chatcommon::IsRecordField("kim \xB0\xA1"));
    for (const char* bad : {"a|b", "a\rb", "a\x7f", "\t"}) {
        EXPECT_FALSE(chatcommon::IsRecordField(bad)) << bad;
    }
    // A slash is put in only where the folder doesn't end in one, and an absolute file name
    // replaces the folder altogether.
    EXPECT_EQ(chatcommon::SaveFilePath("/root/DOWN", "talk.txt"), "/root/DOWN/talk.txt");
    EXPECT_EQ(chatcommon::SaveFilePath("/root/DOWN/", "talk.txt"), "/root/DOWN/talk.txt");
    EXPECT_EQ(chatcommon::SaveFilePath("/root/DOWN", "/tmp/talk.txt"), "/tmp/talk.txt");
}

} // namespace
