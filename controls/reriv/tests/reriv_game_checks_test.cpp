// reriv_game_checks_test.cpp: the game-request form's checks, the replay interval's check and the
// record list's rows, pages, page buttons and record words, as tables.
#include "controls/reriv/waitroom/game_dialog_checks.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace reriv;
using ::testing::ElementsAre;

// A null message becomes "ok", so an accepted form compares as text with the others and
// std::string is never built from a null pointer.
std::string Message(const char* message) {
    return message ? message : "ok";
}

// An empty edit and a bad value have separate messages. The time is "0" or a number up to 180
// without a leading zero, so "05" is refused. The handicap edit counts only when the fourth field
// is 2: there "1" is refused and "9" passes, while kind 1 passes with the edit empty.
TEST(GameDialogChecks, RequestFormChecksInOrder) {
    struct Case {
        GameRequestFields fields;
        const char* message; // nullptr: accepted
        std::string sentByoyomi;
    };
    const Case cases[] = {
        {{"ABC", "0", "10", 0, "2", 0}, nullptr, "0"},
        {{"ABC", "05", "10", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "180", "30", 0, "2", 0}, nullptr, "30"},
        {{"ABC", "181", "30", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "999", "30", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "", "30", 0, "2", 0}, reriv_text::kEnterTimeLimit, ""},
        {{"ABC", "30", "", 0, "2", 0}, reriv_text::kEnterByoyomi, ""},
        // An unlimited time still needs a byo-yomi of "10" to "60" in its edit, and sends "0".
        {{"ABC", "0", "", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "0", "60", 0, "2", 0}, nullptr, "0"},
        {{"ABC", "30", "09", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "30", "61", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "30", "5", 0, "2", 0}, reriv_text::kBadTimeLimit, ""},
        {{"ABC", "30", "30", 2, "", 0}, reriv_text::kEnterHandicap, ""},
        {{"ABC", "30", "30", 2, "1", 0}, reriv_text::kBadHandicap, ""},
        {{"ABC", "30", "30", 2, "9", 0}, nullptr, "30"},
        // The handicap edit is not checked for the other kinds.
        {{"ABC", "30", "30", 1, "", 0}, nullptr, "30"},
        {{"", "30", "30", 0, "2", 0}, reriv_text::kEnterOpponent, ""},
    };
    for (const Case& c : cases) {
        // The check may rewrite the byo-yomi in the fields it is given, as when time "0" with
        // byo-yomi "60" leaves "0", so it works on a copy and the table row stays as written.
        GameRequestFields fields = c.fields;
        EXPECT_EQ(Message(CheckGameRequest(fields)), Message(c.message))
            << c.fields.timeLimit << "/" << c.fields.byoyomi << "/" << c.fields.handicap;
        // A refused form is not sent, so the empty sentByoyomi in those rows is a filler and is
        // not compared.
        if (!c.message) {
            EXPECT_EQ(fields.byoyomi, c.sentByoyomi) << c.fields.timeLimit;
        }
    }
}

// Both ends of the range pass, and a leading zero is refused: "7" is accepted but "07" is not.
TEST(GameDialogChecks, ReplayIntervalIsOneToSixty) {
    const std::pair<const char*, const char*> cases[] = {
        {"", reriv_text::kEnterInterval},
        {"0", reriv_text::kBadInterval},
        {"07", reriv_text::kBadInterval},
        {"61", reriv_text::kBadInterval},
        {"99", reriv_text::kBadInterval},
        {"1", nullptr},
        {"7", nullptr},
        {"60", nullptr},
    };
    for (const auto& [interval, message] : cases) {
        EXPECT_EQ(Message(CheckReplayInterval(interval)), Message(message)) << interval;
    }
}

// Each call uses a new pager, so no rows carry over from an earlier text. The false says that this
// piece is not the last.
std::vector<std::string> RecordRows(std::string_view text) {
    return RecordPages().ReceivePage(text, false);
}

TEST(GameDialogChecks, RecordRowsSplitAtLineFeeds) {
    EXPECT_THAT(RecordRows("1 a\n2 b\n"), ElementsAre("  1 a", "  2 b"));
    // The carriage return turns into a trailing space, and a last row without a line feed still
    // counts.
    EXPECT_THAT(RecordRows("1 a\r\n2 b"), ElementsAre("  1 a ", "  2 b"));
    EXPECT_THAT(RecordRows(""), ElementsAre());
    // The explicit length keeps the NUL inside the string; the rows end there, so "y" is dropped.
    EXPECT_THAT(RecordRows(std::string("x\n\0y\n", 5)), ElementsAre("  x"));
    // An overlong row is cut, not wrapped: 1023 of the 2000 characters remain behind the two-space
    // indent.
    const std::vector<std::string> longRow = RecordRows(std::string(2000, 'z'));
    ASSERT_EQ(longRow.size(), 1u);
    EXPECT_EQ(longRow[0].size(), 2u + 1023u);
}

// Next is enabled when a later page is held or more text may still come, so page 1 of 1 has it
// only while the list is incomplete. Previous needs an earlier page.
TEST(GameDialogChecks, PagesOfTwentyRowsAndTheirButtons) {
    struct Case {
        int page, pages;
        bool all;
        bool next, previous;
    };
    const Case cases[] = {
        {1, 1, true, false, false}, {1, 1, false, true, false}, {1, 3, true, true, false},
        {2, 2, true, false, true},  {2, 2, false, true, true},  {2, 3, true, true, true},
    };
    for (const Case& c : cases) {
        CChatPagedList pages = RecordPages();
        for (int p = 0; p < c.pages; ++p) {
            std::string piece;
            for (int row = 1; row <= 20; ++row) {
                piece += std::to_string(p * 20 + row) + " hong\n";
            }
            // Only the last piece may carry the end mark; with three pages and all set, the flags
            // run false, false, true.
            pages.ReceivePage(piece, c.all && p == c.pages - 1);
        }
        // This relies on the pager standing on the newest page after receiving, so it can only
        // step back to the wanted one.
        while (pages.CurrentPage() > c.page) {
            pages.StepPrevious();
        }
        const std::string at = std::to_string(c.page) + "/" + std::to_string(c.pages) + (c.all ? " all" : "");
        EXPECT_EQ(pages.NextEnabled(), c.next) << at;
        EXPECT_EQ(pages.PreviousEnabled(), c.previous) << at;
        const auto shown = pages.PageLines();
        ASSERT_EQ(shown.size(), 20u) << at;
        // Rows are numbered across pages, so page 2 runs from 2 * 20 - 19 = 21 to 40.
        EXPECT_EQ(shown.front(), "  " + std::to_string(c.page * 20 - 19) + " hong") << at;
        EXPECT_EQ(shown.back(), "  " + std::to_string(c.page * 20) + " hong") << at;
    }
}

// Only the first word after the indent is considered: "-- page --" gives no record although "page"
// starts with a letter.
TEST(GameDialogChecks, ARecordIsTheFirstWordWhenItStartsWithALetterOrDigit) {
    EXPECT_EQ(RecordOfRow("  12345 hong 2000.1.1"), "12345");
    EXPECT_EQ(RecordOfRow("  A77 x"), "A77");
    EXPECT_EQ(RecordOfRow("  -- page --"), std::nullopt);
    EXPECT_EQ(RecordOfRow("  [12] x"), std::nullopt);
    EXPECT_EQ(RecordOfRow("   "), std::nullopt);
}

} // namespace
