// roster_records_test.cpp: rosters, room information, found rooms and the kept pages of the paged
// list dialogs, fed host records as they arrive (including short and oversized ones).
#include "chatcommon/paged_list.h"
#include "controls/chat/roster_records.h"
#include "controls/chat/tests/chat_test_support.h"

#include <gtest/gtest.h>

namespace {

using chat_roster::UserPair;
using chattest::K;

// Gives each test its own profile and session, so no test sees state left by another. The roster
// functions under test all take the session as their first argument.
class RosterRecordsTest : public ::testing::Test {
protected:
    // Must stay above session: members are built in declaration order, and the session's
    // constructor is handed this profile.
    CChatProfile profile{"CHAT"};
    CChatSession session{profile};
};

TEST_F(RosterRecordsTest, RostersAreOrderedByIdAndDropEntriesWithoutOne) {
    // The -1 sets no announced limit, so each usable entry comes back. The order follows the
    // second member of the pair: a1, b2, c3, then lone, although the nicknames arrive as zed, amy,
    // bob.
    const auto users = chat_roster::SortedRoster(session, "zed b2,amy c3,,bob a1,lone,", -1);
    // "lone" alone is an ID without a nickname; the empty entry adds nothing.
    const std::vector<UserPair> expected = {{"bob", "a1"}, {"zed", "b2"}, {"amy", "c3"}, {"", "lone"}};
    EXPECT_EQ(users, expected);
    // The audience roster takes only as many as announced.
    EXPECT_EQ(chat_roster::SortedRoster(session, "zed b2,amy c3,bob a1,", 2).size(), 2u);
}

TEST_F(RosterRecordsTest, EntriesAreCutOnACharacterBoundary) {
    // An entry longer than 30 bytes loses its tail; the cut never splits a double-byte character.
    std::string hangul;
    // Fifteen double-byte characters make exactly 30 bytes. The leading "x" added below shifts
    // them by one, so the 30-byte limit falls in the middle of the fifteenth character.
    for (int i = 0; i < 15; ++i) {
        hangul += K("가");
    }
    const auto users = chat_roster::SortedRoster(session, "x" + hangul + " id1,", -1);
    ASSERT_EQ(users.size(), 1u);
    // One byte of "x" plus 14 whole characters gives 29 bytes. The cut also removes the space and
    // "id1", so the remainder has no separator and is taken as an ID alone, which is why the text
    // is found in second.
    EXPECT_EQ(users[0].second, "x" + hangul.substr(0, 28));
}

TEST_F(RosterRecordsTest, LabelsAndProgressSteps) {
    // With 0 as the last argument the ID starts 11 bytes after the bracket and is padded on the
    // right to 8 bytes. With 1 the nickname is replaced by a dash and the ID is right-aligned in 8
    // bytes, so a ten-letter ID keeps its first eight.
    EXPECT_EQ(chat_roster::RosterLabel("kim", "k1", 0), "[kim        k1      ]");
    EXPECT_EQ(chat_roster::RosterLabel("kim", "k1", 1), "[-      k1]");
    EXPECT_EQ(chat_roster::RosterLabel("kim", "abcdefghij", 1), "[-abcdefgh]");
    // Six double-byte characters need 12 bytes. Five of them fill ten, the sixth no longer fits,
    // and the eleventh byte stays a space so that the ID column keeps its place.
    const std::string label = chat_roster::RosterLabel(K("가나다라마바"), "id", 0);
    EXPECT_EQ(label.substr(1, 11), K("가나다라마") + " ");

    // Collects the indexes before which a list of the given length advances its progress display.
    const auto steps = [](int total) {
        std::vector<int> at;
        for (int i = 0; i < total; ++i) {
            if (chat_roster::StepsProgressBefore(i, total)) {
                at.push_back(i);
            }
        }
        return at;
    };
    // A list of 499 never steps. At 500 the steps come every 50 entries, and index 0 is not among
    // them, so there are nine steps and not ten.
    EXPECT_TRUE(steps(499).empty());
    EXPECT_EQ(steps(500), (std::vector<int>{50, 100, 150, 200, 250, 300, 350, 400, 450}));
}

TEST_F(RosterRecordsTest, AudienceRosterShowsWhatItHolds) {
    // Announces five, holds two: both are shown, nothing is invented.
    const auto roster = chat_roster::ParseAudienceRoster(session, "GR|12|5|kim k1,lee k0,|");
    ASSERT_TRUE(roster);
    // The count is the record's second field and is independent of the list: it stays 12 although
    // two users are held. The users are again ordered by ID, k0 before k1.
    EXPECT_EQ(roster->count, 12);
    EXPECT_EQ(roster->users, (std::vector<UserPair>{{"lee", "k0"}, {"kim", "k1"}}));
    // A record that ends before its announced number and its list gives no result at all, not an
    // empty roster.
    EXPECT_FALSE(chat_roster::ParseAudienceRoster(session, "GR|12"));
}

TEST_F(RosterRecordsTest, RoomInformationTakesTheAnnouncedParticipants) {
    // The third field, "2", limits how many participants are read from the last one, so "park k3"
    // is dropped although the record holds it.
    const auto info =
        chat_roster::ParseRoomInfo(session, "7|" + K("공개") + "|2|kim|hello|kim k1,lee k2,park k3|");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->number, "7");
    EXPECT_EQ(info->type, K("공개"));
    EXPECT_EQ(info->people, "2");
    EXPECT_EQ(info->title, "hello");
    EXPECT_EQ(info->users, (std::vector<UserPair>{{"kim", "k1"}, {"lee", "k2"}}));
    // A title of 80 bytes is kept to its first 50.
    EXPECT_EQ(
        chat_roster::ParseRoomInfo(session, "7|x|1|kim|" + std::string(80, 't') + "|a b|")->title.size(),
        50u);
    // The record stops after its fourth field, so there is neither title nor participant list and
    // the parse yields nothing.
    EXPECT_FALSE(chat_roster::ParseRoomInfo(session, "7|x|1|kim"));
}

TEST_F(RosterRecordsTest, FoundRoomsByRecordFormAndChatKind) {
    // The pending kind decides the layout: with 19 the people field follows the room number
    // directly, with 20 and 21 a type field stands between them. The code and icon go together: O
    // is 0, K is 1, E is 2, OS is 3, KS is 4 and S is 5.
    struct Case {
        std::string record;
        int pending;
        int chatKind;
        std::string code;
        int icon;
        std::string people;
    };
    // The same type word can give different codes by chat kind: the fourth and sixth rows differ
    // only in kind, 2 giving OS and 0 giving E. An unknown word such as "odd" still yields a room,
    // with code E.
    const Case cases[] = {
        {"3|2/10|kim|hi|kim k1,lee k2,|", 19, 0, "O", 0, "2/10"}, // public search: no type field
        {"3|2/10|kim|hi|kim k1,lee k2,|", 19, 3, "O", 0, "2/10"},
        {"3|" + K("키워드") + "|1|kim|hi|kim k1,|", 20, 0, "K", 1, "1"},
        {"3|" + K("공개S") + "|1|kim|hi|kim k1,|", 21, 2, "OS", 3, "1"},
        {"3|" + K("키워드S") + "|1|kim|hi|kim k1,|", 21, 2, "KS", 4, "1"},
        {"3|" + K("공개S") + "|1|kim|hi|kim k1,|", 21, 0, "E", 2, "1"},
        {"3|" + K("무대") + "|1|kim|hi|kim k1,|", 20, 3, "S", 5, "1"},
        {"3|" + K("무대") + "|1|kim|hi|kim k1,|", 20, 2, "E", 2, "1"},
        {"3|odd|1|kim|hi|kim k1,|", 20, 1, "E", 2, "1"},
    };
    for (const Case& c : cases) {
        const auto room = chat_roster::ParseFoundRoom(session, c.record, c.pending, c.chatKind);
        ASSERT_TRUE(room) << c.record;
        EXPECT_EQ(room->code, c.code) << c.record << " kind " << c.chatKind;
        EXPECT_EQ(room->icon, c.icon) << c.record << " kind " << c.chatKind;
        EXPECT_EQ(room->people, c.people);
        EXPECT_EQ(room->title, "hi");
    }
    EXPECT_FALSE(chat_roster::ParseFoundRoom(session, "3|2/10|kim", 19, 0));
    // Read as kind 20, "2/10" takes the place of the type and the other fields move along by one,
    // so the record runs out before its participants.
    EXPECT_FALSE(chat_roster::ParseFoundRoom(session, "3|2/10|kim|hi|", 20, 0));
}

TEST_F(RosterRecordsTest, FoundRoomKeepsFiftyShortParticipants) {
    std::string entries;
    // Sixty entries go past the member limit. Each nickname is 12 bytes and is cut to ten, and
    // each ID is 12 or 13 bytes and is cut to nine. The number at the end of the ID is lost in
    // that cut, so the kept pairs are all equal; duplicates still count towards the limit.
    for (int i = 0; i < 60; ++i) {
        entries += K("가나다라마바") + " abcdefghijk" + std::to_string(i) + ",";
    }
    const auto room = chat_roster::ParseFoundRoom(session, "9|60/60|kim|full|" + entries + "|", 19, 0);
    ASSERT_TRUE(room);
    ASSERT_EQ(room->users.size(), chat_roster::kMaxFoundMembers);
    for (const auto& [nick, id] : room->users) {
        EXPECT_EQ(nick, K("가나다라마"));
        EXPECT_EQ(id, "abcdefghi");
    }
}

TEST(FindRoomChoice, ModesAndRanges) {
    EXPECT_EQ(chat_roster::FindRoomChoice(1822, "KIM"), 1);
    EXPECT_EQ(chat_roster::FindRoomChoice(1825, "a-b title"), 5);
    // For 1826 a hyphen in the text makes the difference: "1-10" gives 4 and a plain "10" gives 1.
    // For 1825 the hyphen in "a-b title" changes nothing.
    EXPECT_EQ(chat_roster::FindRoomChoice(1826, "1-10"), 4);
    EXPECT_EQ(chat_roster::FindRoomChoice(1826, "10"), 1);
    EXPECT_EQ(chat_roster::FindRoomChoice(1823, "10"), 0);
}

TEST(FitPhrase, CutsAt199BytesOnACharacterBoundary) {
    const std::string ascii(250, 'a');
    EXPECT_EQ(chat_roster::FitPhrase(ascii).size(), 199u);
    std::string hangul;
    for (int i = 0; i < 120; ++i) {
        hangul += K("가");
    }
    // 199 is odd, so 99 double-byte characters, 198 bytes, are the most that fit. A single leading
    // "a" makes the limit fall between two characters, and all 199 bytes are used.
    EXPECT_EQ(chat_roster::FitPhrase(hangul).size(), 198u);
    EXPECT_EQ(chat_roster::FitPhrase("a" + hangul).size(), 199u);
}

// Pages of the paged list dialogs.

std::string Lines(int first, int count) {
    std::string text;
    // Numbers run on across pages, so Lines(36, 18) gives line36 to line53. The last line ends in
    // a newline too, which does not add an empty line to the page.
    for (int i = first; i < first + count; ++i) {
        text += "line" + std::to_string(i) + "\n";
    }
    return text;
}

TEST(PagedList, ButtonsFollowThePagesAndTheLastMark) {
    struct Case {
        int pages;
        bool lastMarked;
        int stepsBack;
        bool next;
        bool previous;
    };
    // Next is enabled if a newer page is kept or the host has not marked the last one. With three
    // pages, the last marked, and two steps back, it is enabled through the kept pages alone,
    // while previous is off because page 1 is showing.
    const Case cases[] = {
        {1, true, 0, false, false}, {1, false, 0, true, false}, {2, false, 0, true, true},
        {2, true, 0, false, true},  {3, true, 2, true, false},  {3, true, 1, true, true},
    };
    for (const Case& c : cases) {
        CChatPagedList list(20, 0, CChatPagedList::Style::Plain);
        for (int p = 0; p < c.pages; ++p) {
            // Only the final page received carries the last mark, as the pages before it would not
            // be the end of the list.
            list.ReceivePage(Lines(p * 20, 20), c.lastMarked && p == c.pages - 1);
        }
        for (int s = 0; s < c.stepsBack; ++s) {
            list.StepPrevious();
        }
        EXPECT_EQ(list.NextEnabled(), c.next) << c.pages << " pages, back " << c.stepsBack;
        EXPECT_EQ(list.PreviousEnabled(), c.previous) << c.pages << " pages, back " << c.stepsBack;
    }
}

TEST(PagedList, NextShowsKeptPagesBeforeAskingTheHost) {
    CChatPagedList list(18, 0, CChatPagedList::Style::Plain);
    for (int p = 0; p < 3; ++p) {
        list.ReceivePage(Lines(p * 18, 18), p == 2);
    }
    // Receiving moves the view to the newest page, so two steps back from page 3 show page 1. The
    // first StepNext then reaches page 2, counted from one.
    list.StepPrevious();
    list.StepPrevious();
    EXPECT_TRUE(list.StepNext());
    EXPECT_EQ(list.CurrentPage(), 2);
    EXPECT_TRUE(list.StepNext());
    ASSERT_EQ(list.PageLines().size(), 18u);
    EXPECT_EQ(list.PageLines().front(), "line36");
    EXPECT_EQ(list.PageLines().back(), "line53");
    // The newest page is on screen: the next must come from the host.
    EXPECT_FALSE(list.StepNext());
}

TEST(PagedList, FirstPageSkipsItsHeadLinesOnlyAndUserLinesAreNumbered) {
    CChatPagedList skipping(20, 3, CChatPagedList::Style::Plain);
    EXPECT_EQ(skipping.ReceivePage("h1\nh2\nh3\nfirst\n", false), std::vector<std::string>{"first"});
    // The second page keeps its first three lines, and "d" counts as a line without a closing
    // newline.
    EXPECT_EQ(skipping.ReceivePage("a\nb\nc\nd", true), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(skipping.IsFinished());

    CChatPagedList numbered(20, 0, CChatPagedList::Style::Numbered);
    // A carriage return inside a line becomes a space, so "kim\r1" reads "kim 1" and remains one
    // numbered line.
    numbered.ReceivePage("kim\r1\nlee", false);
    EXPECT_EQ(numbered.Lines(), (std::vector<std::string>{"  1        kim 1", "  2        lee"}));
    // A line past 1,023 bytes is cut there, never overrun.
    CChatPagedList plain(20, 0, CChatPagedList::Style::Plain);
    plain.ReceivePage(std::string(3000, 'x'), false);
    EXPECT_EQ(plain.Lines().front().size(), CChatPagedList::kLineBytes);
}

TEST(PagedList, ClubLinesEndingInAllowedTakeImageZero) {
    EXPECT_EQ(ClubLineImage("KIM  kim  " + K("허용")), 0);
    EXPECT_EQ(ClubLineImage("KIM  kim  " + K("불가")), 1);
    EXPECT_EQ(ClubLineImage(""), 1);
}

} // namespace
