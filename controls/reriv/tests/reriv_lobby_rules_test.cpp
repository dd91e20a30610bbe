// reriv_lobby_rules_test.cpp: what the lobby's panes make of the host's rows, as tables: room
// records and their validity, the players column, waiting-member tiles, header texts, the room
// member table's marks, the two faces' layouts, the divider bounds and the tool bar's enabling.
#include "chatcommon/chat_profile.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/waitroom/lobby_layout.h"
#include "controls/reriv/waitroom/lobby_requests.h"
#include "controls/reriv/waitroom/room_rows.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace reriv;
using ::testing::ElementsAre;

// The source is UTF-8 but the host's rows are CP949, where a Korean syllable takes 2 bytes. Widths
// and cuts in these tests are counted in those bytes.
std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

TEST(RoomRecords, ValidRowsGiveTheirCellsAndMembers) {
    // The 5 is the position of the members field, counted from 0. The count in the third field is
    // checked against the entries found there.
    const auto row = ParseRoomRecord(K("7|O|3|5급(30분)|대국중|철수 cs(P),영희 yh(P),구경 gg,|"), 5);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->open);
    // The "O" mark is not a cell: it ends up in `open`. The last cell keeps the members field as
    // the host sent it.
    EXPECT_THAT(row->cells,
                ElementsAre("7", "3", K("5급(30분)"), K("대국중"), K("철수 cs(P),영희 yh(P),구경 gg,")));
    ASSERT_EQ(row->members.members.size(), 3u);
    EXPECT_EQ(row->members.members[0].nickname, K("철수"));
    EXPECT_EQ(row->members.members[0].id, "cs");
    // The mark is what follows the opening bracket, so the closing one is part of it.
    EXPECT_EQ(row->members.members[0].mark, "P)");
    EXPECT_EQ(row->members.members[2].mark, "");
    // A nickname with blanks keeps them; a private room.
    const auto spaced = ParseRoomRecord("8|K|1|a|b|big nick name id12,|", 5);
    ASSERT_TRUE(spaced);
    EXPECT_FALSE(spaced->open);
    // The last blank separates nickname and ID, so "big nick name id12" gives the ID "id12" and
    // leaves the other blanks in the nickname.
    EXPECT_EQ(spaced->members.members[0].nickname, "big nick name");
    EXPECT_EQ(spaced->members.members[0].id, "id12");
}

// Parsing and listing have different limits: the record keeps all 16 entries as sent, while
// GetMembers stops at 15 and shortens the nicknames.
TEST(RoomRecords, MemberListsTakeFifteenMembersOfFourteenBytes) {
    // Eight syllables are 16 bytes. The limit of 14 leaves seven, ending on a whole character.
    std::string entries = K("가나다라마바사아") + " id0,";
    for (int i = 1; i < 16; ++i) {
        entries += "a id" + std::to_string(i) + ",";
    }
    const auto row = ParseRoomRecord("1|O|16|a|b|" + entries + "|", 5);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->members.members.size(), 16u);
    const std::vector<RoomMember> listed = GetMembers(row->members);
    ASSERT_EQ(listed.size(), 15u);
    EXPECT_EQ(listed[0].nickname, K("가나다라마바사"));
    // Index 14 is the fifteenth and last member listed; id15 is dropped.
    EXPECT_EQ(listed[14].id, "id14");
}

// A row is refused as a whole when one part is wrong. No half-filled record comes back.
TEST(RoomRecords, BrokenRowsAreRefused) {
    const std::string longField(256, 'x');
    const char* const bad[] = {
        "7|O|2|a|b|x y,z w|",                      // the last entry lacks its ','
        "7|O|3|a|b|x y,z w,|",                     // fewer entries than the count
        "7|O|1|a|b|x y,",                          // the members field lacks its '|'
        "7|O|1|a|b",                               // missing fields
        "no bars at all",                          //
        "7|O|1|a|b|abcdefghijk lmnopqrstuvwxyz,|", // an entry of 25 bytes or more
    };
    for (const char* record : bad) {
        EXPECT_FALSE(ParseRoomRecord(record, 5)) << record;
    }
    // A field of 256 bytes is one too long, and the same row with 255 is accepted. With a count of
    // 0 the members field may be empty.
    EXPECT_FALSE(ParseRoomRecord("7|O|0|" + longField + "|b||", 5));
    EXPECT_TRUE(ParseRoomRecord("7|O|0|" + longField.substr(1) + "|b||", 5));
    // A count past the digits' worth (or none) is no crash.
    EXPECT_FALSE(ParseRoomRecord("7|O|99999999999|a|b|x y,|", 5));
    // The record ends before the members field.
    EXPECT_FALSE(ParseRoomRecord("7|O|", 1));
    // A negative count asks for no entries, so the one that is there is enough.
    EXPECT_TRUE(ParseRoomRecord("7|O|-3|a|b|x y,|", 5));
}

// Only members marked "(P)" are players, and only the first count entries are looked at.
TEST(RoomRecords, ThePlayersColumnShowsTheFirstAndLastPlayer) {
    struct Case {
        std::string members;
        int count;
        std::string shown;
    };
    // The first player fills a field of 23 bytes with its leading blank. " a(aa)" takes 6, so 17
    // blanks follow before the last player. In the second row the middle player b is skipped; in
    // the third the count of 1 hides b, so no second name appears.
    const Case cases[] = {
        {"a aa(P),b bb,c cc(P),", 3, " a(aa)" + std::string(23 - 6, ' ') + "c(cc)"},
        {"a aa(P),b bb(P),c cc(P),", 3, " a(aa)" + std::string(23 - 6, ' ') + "c(cc)"},
        {"a aa(P),b bb(P),", 1, " a(aa)"},
        {"a aa,b bb,", 2, " "},
        // A first player past 23 bytes is cut to the field.
        {K("긴대화명이름이다 longid01(P),x y(P),"), 2, " " + K("긴대화명이름이다") + "(longi" + "x(y)"},
    };
    for (const Case& c : cases) {
        // In the cut row the blank, 16 bytes of nickname and "(longi" make 1 + 16 + 6 = 23, so the
        // second player follows without a gap.
        EXPECT_EQ(PlayersColumn(c.members, c.count), c.shown) << c.members;
    }
    EXPECT_TRUE(IsResting(K("휴식")));
    EXPECT_FALSE(IsResting(K("대국중")));
}

TEST(WaitingMembers, TilesAreSortedByIdAndPadded) {
    // The order comes from the ID, not from the nickname or the host's order. "lost tail" has no
    // ending comma and is dropped.
    const auto members =
        ParseWaitingMembers(K("나중 zed,") + "first abc," + K("한글대화명열글자넘음 hanid,") + "lost tail");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].id, "abc");
    EXPECT_EQ(members[1].id, "hanid");
    EXPECT_EQ(members[2].id, "zed");
    // A tile has fixed columns: 10 bytes of nickname, a blank and 8 bytes of ID between the
    // brackets. "first" gets 5 blanks of padding plus the separator, "abc" gets 5.
    EXPECT_EQ(TileText(members[0]), "[first      abc     ]");
    // Ten bytes of a Korean nickname end on a whole character.
    EXPECT_EQ(TileText(members[1]), "[" + K("한글대화명") + " hanid   ]");
    EXPECT_EQ(ParseWaitingMembers("").size(), 0u);
    // Without a blank the whole entry is taken as the ID.
    EXPECT_EQ(ParseWaitingMembers("noblank,")[0].id, "noblank");
}

TEST(HeaderTexts, CountAndRoomHeaders) {
    // The second argument is the destination: 0 and 1 count waiting members (명), 2 counts rooms
    // (개). The number is set to the right in its column, so 3 has one blank more before it than
    // 12.
    EXPECT_EQ(CountHeaderText(12, 0), K("  대기실       12 명"));
    EXPECT_EQ(CountHeaderText(12, 1), K("  대기실       12 명"));
    EXPECT_EQ(CountHeaderText(3, 2), K("  대화실       3 개"));
    EXPECT_EQ(RoomHeaderText(0, " ", " "), K("  방번호 : 0    급수(제한시간) :      상태 :   "));
    EXPECT_EQ(RoomHeaderText(7, "5K", "go"), K("  방번호 : 7    급수(제한시간) : 5K    상태 : go "));
}

class MemberTable : public ::testing::Test {
protected:
    // The variable must be set before the reset, so that the registry opened afterwards lies in
    // the temporary folder and not in the user's own.
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
    }
    // Undoes the set-up while the temporary folder still exists, since members are destroyed after
    // TearDown.
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    TempFolder registry;
    CChatProfile profile{"reriv"};
    // Must stay below profile: it is built from it, and members are constructed in the order of
    // their declaration and destroyed in reverse.
    CChatSession session{profile};
};

// Index and mark are two different things. Removing a member shifts the indexes of those behind
// it, but a member keeps the mark it was given.
TEST_F(MemberTable, MarksStayWithMembersAndFreeOnesAreReused) {
    CRoomMemberTable table;
    table.Load(K("12|공개|3|5급|휴식|") + "al al(P) C,bo bo B,cy cy(W) D,|", session);
    EXPECT_EQ(table.RoomNumber(), 12);
    EXPECT_TRUE(table.IsPublic());
    EXPECT_EQ(table.Grade(), K("5급"));
    ASSERT_EQ(table.Count(), 3);
    // Marks are handed out from 0 in the order of the row.
    EXPECT_EQ(table.MarkOf("al"), 0);
    EXPECT_EQ(table.MarkOf("bo"), 1);
    EXPECT_EQ(table.MarkOf("cy"), 2);
    CRoomMemberTable::Member member;
    ASSERT_TRUE(table.GetMember(0, member));
    // The row gives al the letter "C", but the "(P)" mark overrides it with "Y". cy's "(W)" does
    // not, so its "D" stays.
    EXPECT_EQ(member.letter, "Y"); // a player
    ASSERT_TRUE(table.GetMember(2, member));
    EXPECT_EQ(member.letter, "D");
    table.RemoveMember("bo");
    table.AddMember("dan", "dan", "E");
    // dan takes mark 1, freed by bo, rather than a new 3.
    EXPECT_EQ(table.MarkOf("dan"), 1);
    // 10 stands for no mark; the marks in use run from 0 to 9.
    EXPECT_EQ(table.MarkOf("nobody"), 10);
    table.SetNickname("dan", "danny");
    // After bo left, cy moved up to index 1 and dan was added behind it at 2, although dan's mark
    // is 1.
    EXPECT_EQ(table.FindByNickname("danny"), 2);
    // Removing an unknown ID changes nothing.
    table.RemoveMember("nobody");
    EXPECT_EQ(table.Count(), 3);
    // Three members are present, so only m0 to m6 still fit into the ten places. m7 is ignored
    // without an error and is not found below.
    for (int i = 0; i < 10; ++i) {
        table.AddMember("m" + std::to_string(i), "m" + std::to_string(i), "A");
    }
    EXPECT_EQ(table.Count(), 10);
    EXPECT_EQ(table.FindById("m7"), -1);
    std::string id, nickname;
    table.GetIdAndNickname(10, id, nickname);
    // An index past the end gives two empty strings.
    EXPECT_EQ(id + nickname, "");
}

TEST_F(MemberTable, LoadReadsNoMoreThanTheRowHoldsNorTen) {
    CRoomMemberTable shortRow;
    // The count claims 9 but only two entries exist. Load goes by the entries, and in the next
    // table stops at 10 of 14.
    shortRow.Load("1|x|9|a|b|p p A,q q B,|", session);
    EXPECT_EQ(shortRow.Count(), 2);
    std::string many;
    for (int i = 0; i < 14; ++i) {
        many += "n" + std::to_string(i) + " i" + std::to_string(i) + " A,";
    }
    CRoomMemberTable full;
    full.Load("1|x|14|a|b|" + many + "|", session);
    EXPECT_EQ(full.Count(), 10);
    CRoomMemberTable empty;
    // A row that cannot be parsed leaves an empty table.
    empty.Load("garbage", session);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(LobbyLayout, TheWaitingRoomFaceByDestination) {
    // 640 x 480, tool bar 36 high, header text 12 high (header 18).
    const LobbyLayout both = ComputeLobbyLayout(640, 480, 36, 12, 0, false);
    // The header is the text height plus 6, here 12 + 6 = 18, and spans the window.
    EXPECT_EQ(both.countHeader, (PaneRect{0, 0, 640, 18}));
    // Without a dragged divider the border lies at a third of the height: (480 - 18 - 1) / 3 =
    // 153. The waiting members then get 153 - 19 = 134 lines and the rooms start at 155.
    const int B = (480 - 18 - 1) / 3;
    EXPECT_EQ(both.waitingMembers, (PaneRect{0, 19, 640, B - 19}));
    EXPECT_EQ(both.rooms, (PaneRect{0, B + 2, 475, 445 - (B + 2)}));
    // Rooms and members share the width with a gap of one pixel: 475 + 1 + 164 = 640.
    EXPECT_EQ(both.roomMembers, (PaneRect{476, B + 2, 164, 445 - (B + 2)}));
    // The divider is 4 high from 153, so its lower two lines lie over the top of the rooms pane.
    EXPECT_EQ(both.divider, (PaneRect{0, B, 640, 4}));

    const LobbyLayout members = ComputeLobbyLayout(640, 480, 36, 12, 1, false);
    // With a single pane there is nothing to divide. It takes the whole height between header and
    // tool bar, and the other panes and the divider get empty rectangles.
    EXPECT_EQ(members.waitingMembers, (PaneRect{0, 19, 640, 445 - 19}));
    EXPECT_EQ(members.rooms, PaneRect{});
    EXPECT_EQ(members.roomMembers, PaneRect{});
    EXPECT_EQ(members.divider, PaneRect{});

    const LobbyLayout rooms = ComputeLobbyLayout(640, 480, 36, 12, 2, true);
    // The waiting pane may come out with a negative height here, so callers must treat anything up
    // to 0 as hidden.
    EXPECT_LE(rooms.waitingMembers.h, 0);
    EXPECT_EQ(rooms.rooms, (PaneRect{0, 18, 445, 445 - 18}));

    const LobbyLayout dragged = ComputeLobbyLayout(640, 480, 36, 12, 0, false, 300);
    // The last argument replaces the computed border: 300 gives a pane of 281 lines and puts the
    // rooms at 302.
    EXPECT_EQ(dragged.waitingMembers.h, 300 - 19);
    EXPECT_EQ(dragged.rooms.y, 302);
}

TEST(LobbyLayout, TheRoomFaceWithAndWithoutPictures) {
    RoomMetrics m{.toolbarHeight = 36,
                  .headerTextHeight = 12,
                  .stripHeight = 60,
                  .picturesShown = true,
                  .barHeight = 24,
                  .inputTextHeight = 14};
    const RoomLayout shown = ComputeRoomLayout(640, 480, m);
    EXPECT_EQ(shown.header, (PaneRect{0, 0, 640, 18}));
    EXPECT_EQ(shown.strip, (PaneRect{0, 19, 640, 66}));
    // The room face is laid out from the bottom up: 480 - 36 - 24 + 1 = 421 is the top of the bar.
    // The input begins 42 above it, at 379, and its height of 41 leaves one line free.
    const int Y = 480 - 36 - 24 + 1;
    EXPECT_EQ(shown.bar, (PaneRect{0, Y, 640, 24}));
    EXPECT_EQ(shown.input, (PaneRect{0, Y - 42, 640, 41}));
    // T = 85 is where the strip ends, 19 + 66. The output starts at 86 and is 421 - 42 - 85 - 2 =
    // 292 high, ending right at the divider at 378.
    const int T = 18 + 60 + 7;
    EXPECT_EQ(shown.output, (PaneRect{0, T + 1, 640, Y - 42 - T - 2}));
    EXPECT_EQ(shown.divider, (PaneRect{0, Y - 43, 640, 4}));

    m.picturesShown = false;
    // Without pictures the output moves up to the header. The dragged border of 200 gives it 200 -
    // 18 - 2 = 180 lines and the input 421 - 200 - 1 = 220.
    const RoomLayout hidden = ComputeRoomLayout(640, 480, m, 200);
    EXPECT_FALSE(hidden.stripShown);
    EXPECT_EQ(hidden.output, (PaneRect{0, 19, 640, 200 - 18 - 2}));
    EXPECT_EQ(hidden.input, (PaneRect{0, 200, 640, Y - 200 - 1}));
}

TEST(LobbyLayout, DividerBounds) {
    struct Case {
        bool inRoom, pictures;
        int y;
        bool accepted;
    };
    // Rows sit on both sides of each bound. At height 480 the divider may lie from 31 to 429, and
    // in a room with pictures only from 121 to 399, which leaves space for the strip.
    const Case cases[] = {
        {false, false, 30, false},  {false, false, 31, true}, {false, false, 429, true},
        {false, false, 430, false}, {true, false, 31, true},  {true, true, 120, false},
        {true, true, 121, true},    {true, true, 399, true},  {true, true, 400, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptsDivider(c.inRoom, c.pictures, c.y, 480), c.accepted)
            << c.inRoom << c.pictures << c.y;
    }
}

TEST(LobbyToolbar, EnablingAndShowing) {
    for (unsigned command = 33342; command <= 33353; ++command) {
        // The first flag disables all twelve commands, whatever the others say.
        EXPECT_FALSE(ToolbarButtonEnabled(command, true, false, 0)) << command;
        // The second flag touches only 33348, which is checked separately below.
        EXPECT_TRUE(ToolbarButtonEnabled(command, false, true, 0) || command == 33348) << command;
    }
    EXPECT_TRUE(ToolbarButtonEnabled(33348, false, false, 0));
    EXPECT_TRUE(ToolbarButtonEnabled(33348, false, false, 2));
    // 33348 also goes off at destination 1, where the lobby shows just the waiting members.
    EXPECT_FALSE(ToolbarButtonEnabled(33348, false, false, 1));
    EXPECT_FALSE(ToolbarButtonEnabled(33348, false, true, 0));
    EXPECT_TRUE(ToolbarButtonShown(33342, false));
    // 33342 and 33343 take turns: one flag shows exactly one of them.
    EXPECT_FALSE(ToolbarButtonShown(33342, true));
    EXPECT_FALSE(ToolbarButtonShown(33343, false));
    EXPECT_TRUE(ToolbarButtonShown(33343, true));
}

} // namespace

namespace {

// Puts text and tag into one string, so that a single comparison covers both, and a refused
// request reads "none". FindRoomRequest(1, "kim") becomes "W|kim| 13".
std::string Sent(const std::optional<reriv::LobbyRequest>& request) {
    return request ? request->text + " " + std::to_string(request->tag) : "none";
}

TEST(LobbyRequests, FindAndSearchKinds) {
    using reriv::FindRoomRequest;
    using reriv::SearchRequest;
    EXPECT_EQ(Sent(FindRoomRequest(1, "kim")), "W|kim| 13");
    EXPECT_EQ(Sent(FindRoomRequest(1, "")), "none");
    // Kind 2 needs no text and ignores what is passed, while kinds 1 and 4 send the text and
    // refuse it when it does not fit.
    EXPECT_EQ(Sent(FindRoomRequest(2, "x")), "W|MY| 14");
    EXPECT_EQ(Sent(FindRoomRequest(3, "")), "W|O| 15");
    EXPECT_EQ(Sent(FindRoomRequest(4, "1-10")), "W|1-10| 16");
    // A '|' in the text would add a field to the request, so nothing is sent.
    EXPECT_EQ(Sent(FindRoomRequest(4, "1|2")), "none");
    EXPECT_EQ(Sent(FindRoomRequest(6, "")), "W|0| 18");
    EXPECT_EQ(Sent(FindRoomRequest(5, "")), "none");
    // All rows pass "kim", but only kinds 1, 3 and 4 put it into the request. The tags follow no
    // row order and are what the lobby later uses to recognise the answer, as with 55 for a
    // profile.
    const std::pair<int, std::string> searches[] = {
        {1, "U|kim| 35"}, {2, "A| 36"},    {3, "A|kim| 63"}, {4, "PF|kim| 55"},
        {5, "USE| 38"},   {6, "MAIL| 39"}, {7, "V| 40"},     {8, "none"},
    };
    for (const auto& [kind, sent] : searches) {
        EXPECT_EQ(Sent(SearchRequest(kind, "kim")), sent) << kind;
    }
    // Control characters are refused like a missing text.
    EXPECT_EQ(Sent(SearchRequest(3, "k\x01m")), "none");
    EXPECT_EQ(Sent(SearchRequest(1, "")), "none");
}

TEST(LobbyRequests, CommandMenuCodes) {
    struct Case {
        int code, action, direction;
        std::string text, text2, sent;
    };
    // Action and direction select the form of a code, and a text is required only where that form
    // sends one. For code 3, direction 1 sends "EX|R|" without a name, while direction 0 needs one
    // and is refused when it is empty.
    const Case cases[] = {
        {1, 0, 0, "newnick", "", "N|newnick| 22"},
        {1, 0, 0, "a|b", "", "none"},
        {3, 0, 0, "", "", "EX| 23"},
        {3, 1, 1, "", "", "EX|R| 23"},
        {3, 1, 0, "kim", "", "EX|kim| 23"},
        {3, 1, 0, "", "", "none"},
        {4, 0, 0, "", "", "ME| 24"},
        {4, 1, 0, "", "", "ME|Y| 24"},
        {4, 1, 1, "", "", "ME|N| 24"},
        {5, 0, 0, "nick", "", "O|S|nick| 26"},
        {5, 1, 0, "", "", "O|R| 26"},
        {6, 0, 0, "", "", "E| 28"},
        {6, 1, 0, "", "", "NE| 28"},
        {7, 0, 0, "/hi", "waves", "ADD|/hi|waves| 30"},
        {7, 0, 0, "/hi", "", "none"},
        {8, 0, 0, "", "", "T|O| 31"},
        {8, 1, 0, "secret", "", "T|K|secret| 31"},
        {11, 0, 0, "", "", "none"},
        {2, 0, 0, "", "", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sent(reriv::CommandMenuRequest(c.code, {c.action, c.direction, c.text, c.text2})), c.sent)
            << c.code << " " << c.action << c.direction;
    }
}

TEST(LobbyRequests, GameRequests) {
    reriv::GameRequestFields even{"ABC", "30", "30", 0, "", 1};
    EXPECT_EQ(Sent(reriv::GameRequest(even)), "BP|ABC|30|30|19|0|1| 10");
    // In a handicap game the stone count is sent and the last field is 2, although the even-game
    // choice passed here is 0. In the even game above the count is 0 and the choice itself is
    // sent.
    reriv::GameRequestFields handicap{"ABC", "10", "20", 2, "3", 0};
    EXPECT_EQ(Sent(reriv::GameRequest(handicap)), "BP|ABC|10|20|19|3|2| 10");
    // The same fields without a stone count give no request; this is the case the form answers
    // with its warning.
    handicap.handicap = "";
    EXPECT_EQ(Sent(reriv::GameRequest(handicap)), "none");
    reriv::GameRequestFields bad{"A|B", "30", "30", 1, "", 0};
    EXPECT_EQ(Sent(reriv::GameRequest(bad)), "none");
}

} // namespace
