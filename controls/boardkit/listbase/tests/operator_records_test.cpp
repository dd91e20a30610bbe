// operator_records_test.cpp: operator requests and answers, operator texts, agree lists and votes.
#include "controls/boardkit/listbase/operator_records.h"

#include <gtest/gtest.h>

namespace listbase {
namespace {

// Checks the operator and vote records as exact text: requests are compared whole, with "|"
// closing every field, and answers are parsed from fields that are already split. An answer is
// reduced to an action, a failure flag and the host's text. The agree list is parsed from its raw
// record into labelled choices.
TEST(OperatorRequestTest, AreaAndRequests) {
    EXPECT_EQ(AreaName(0), "BBS");
    EXPECT_EQ(AreaName(1), "PDS");
    EXPECT_EQ(AreaName(4), "PDS");
    EXPECT_EQ(AreaName(5), "BBS");
    EXPECT_EQ(SysRequest("BBS", "SEQ", 12), "SYS|BBS|SEQ|12|");
    // Extra fields follow the number in the order given, and the last one is closed by "|" too.
    EXPECT_EQ(SysRequest("PDS", "BAT", 3, {"20-18,15", "20261217.txt"}),
              "SYS|PDS|BAT|3|20-18,15|20261217.txt|");
    // Month and day are padded to two digits, so the name has eight digits for every such date.
    EXPECT_EQ(BackupFileName(QDate(2026, 3, 7)), "20260307.txt");
}

TEST(OperatorRequestTest, TextsThatWouldBreakTheRecordAreRefused) {
    EXPECT_TRUE(SafeOperatorText("\xB0\xA1\xB3\xAA board 1"));
    EXPECT_TRUE(SafeOperatorText(""));
    // A "|" inside a text would start a new field. The lengths matter for "a\0b": without the 3
    // the string would end at the zero and be a plain "a".
    for (const std::string& bad : {std::string("a|b"), std::string("a\0b", 3), std::string("a\x04"),
                                   std::string("a\rb"), std::string("a\n")}) {
        EXPECT_FALSE(SafeOperatorText(bad)) << bad.size();
    }
}

TEST(OperatorAnswerTest, ModeToggleReloadOrNothing) {
    using Action = SysAnswer::Action;
    // The action does not depend on success: a failed "SYSOP" answer still has kToggleMode, with
    // failed set beside it. For kNone the failure and its text are dropped, as with "BAT".
    struct Case {
        std::vector<std::string> fields;
        Action action;
        bool failed;
        std::string text;
    } cases[] = {
        {{"SYS", "SYSOP", "SUCCESS"}, Action::kToggleMode, false, ""},
        {{"SYS", "user", "success"}, Action::kToggleMode, false, ""},
        {{"SYS", "SYSOP", "FAIL", "no right"}, Action::kToggleMode, true, "no right"},
        {{"SYS", "SEQ", "SUCCESS"}, Action::kReloadFirstPage, false, ""},
        {{"SYS", "TR", "FAIL"}, Action::kReloadFirstPage, true, ""},
        {{"SYS", "CHG", "SUCCESS"}, Action::kReloadFirstPage, false, ""},
        {{"SYS", "REG", "FAIL", "busy"}, Action::kReloadFirstPage, true, "busy"},
        {{"SYS", "BAT", "FAIL", "x"}, Action::kNone, false, ""},
        {{"SYS", "REN", "SUCCESS"}, Action::kNone, false, ""},
        {{"SYS"}, Action::kNone, false, ""},
    };
    for (const Case& c : cases) {
        const SysAnswer answer = ParseSysAnswer(c.fields);
        // The last case has no second field to name it by.
        const std::string name = c.fields.size() > 1 ? c.fields[1] : "(none)";
        EXPECT_EQ(answer.action, c.action) << name;
        EXPECT_EQ(answer.failed, c.failed) << name;
        EXPECT_EQ(answer.text, c.text) << name;
    }
}

TEST(AgreeListTest, ChoicesWithNameAndValueAtMostFive) {
    auto labels = [](std::string_view pending) {
        std::vector<std::string> out;
        for (const AgreeChoice& choice : ParseAgreeList(pending)) {
            out.push_back(choice.label + "=" + std::to_string(choice.value));
        }
        return out;
    };
    using L = std::vector<std::string>;
    // After the count of 3 come three names and then three values, so name i pairs with the field
    // three places later.
    EXPECT_EQ(labels("OKAGREE|3|good|fine|best|1|2|3|"), (L{"good (1)=1", "fine (2)=2", "best (3)=3"}));
    // A count of 9 with three fields: nothing has both a name and a value.
    EXPECT_EQ(labels("NOAGREE|9|a|b|c|"), L{});
    // A choice with a blank name or a value that is no number is left out without shifting the
    // others.
    EXPECT_EQ(labels("OKAGREE|3|a||c|7|8|x|"), (L{"a (7)=7"}));
    // The values are found by the full count of 7 and only then is the list cut to five; cutting
    // first would take "f" and "g" for values.
    EXPECT_EQ(labels("OKAGREE|7|a|b|c|d|e|f|g|1|2|3|4|5|6|7|"),
              (L{"a (1)=1", "b (2)=2", "c (3)=3", "d (4)=4", "e (5)=5"}));
    EXPECT_EQ(labels("OKAGREE|0|"), L{});
    EXPECT_EQ(labels("OKAGREE|abc|a|1|"), L{});
    // A count far beyond the fields present yields no choices.
    EXPECT_EQ(labels("OKAGREE|100000|a|"), L{});
    EXPECT_EQ(labels(""), L{});
}

TEST(VoteTest, PlainAndChosenRequests) {
    EXPECT_EQ(VoteRequest(true, 12, "345"), "OK|12|345|");
    EXPECT_EQ(VoteRequest(false, 12, "345"), "NO|12|345|");
    EXPECT_EQ(VoteRequest(true, 12, "345", 2), "OK|12|345|2|");
}

} // namespace
} // namespace listbase
