// chat_records_test.cpp: the room data kept from room records and entry lines, the lobby's WR and
// CR records as rows, and the simple requests of the slash commands.
#include "controls/chat/lobby_records.h"
#include "controls/chat/room_data.h"
#include "controls/chat/slash_records.h"
#include "controls/chat/tests/chat_test_support.h"

#include <gtest/gtest.h>

namespace {

using chattest::K;
using namespace std::string_literals;

// Checks how room and lobby text becomes data and how slash commands become request text. The room
// tests share a profile and a session. Each builds its own CChatRoomData from that session and a
// chat kind, feeds it a record or single participants, and reads back counts, indexes and slots.
// The lobby and slash tests need no fixture, since they compare what free functions return. Korean
// text passes through K first, because lengths and cuts are counted in CP949 bytes.
class RoomDataTest : public ::testing::Test {
protected:
    CChatProfile profile{"CHAT"};
    CChatSession session{profile};
};

TEST_F(RoomDataTest, RoomTypesDependOnTheChatKind) {
    struct Case {
        std::string type;
        int chatKind;
        int expected;
    };
    // In these rows the trailing S is accepted for chat kind 2 only: 공개S gives 0 there but 2 for
    // kind 0, and 키워드S gives 1 there but 2 for kind 3. A type that is not recognised ends as 2.
    const Case cases[] = {
        {K("공개"), 0, 0},    {K("공개S"), 2, 0},   {K("공개S"), 0, 2},  {K("키워드"), 1, 1},
        {K("키워드S"), 2, 1}, {K("키워드S"), 3, 2}, {K("비공개"), 2, 2},
    };
    for (const Case& c : cases) {
        CChatRoomData room(session, c.chatKind);
        room.ParseRoomRecord("7|" + c.type + "|0|owner|title||");
        EXPECT_EQ(room.GetRoomType(), c.expected) << c.chatKind;
        EXPECT_EQ(room.GetRoomNumber(), 7);
        EXPECT_EQ(room.GetOwnerText(), "owner");
        EXPECT_EQ(room.GetTitle(), "title");
    }
}

TEST_F(RoomDataTest, SlotsGoToTheLowestFreeOne) {
    CChatRoomData room(session, 0);
    // Participant entries end with a comma or with the field's closing bar, so park, the last one,
    // counts although no comma follows it.
    room.ParseRoomRecord("3|O|3|kim|hi|kim k1 A,lee k2 B,park k3|");
    ASSERT_EQ(room.GetCount(), 3);
    std::string nick, id, letter;
    int slot = -1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(room.GetParticipant(i, nick, id, letter, slot));
        EXPECT_EQ(slot, i);
    }
    EXPECT_EQ(letter, "S"); // park named no picture: drawn
    // Removing k2 frees slot 1 while park stays in slot 2. That is why choi gets slot 1 and jung,
    // with 0 to 2 taken again, gets slot 3.
    room.RemoveParticipant("k2");
    room.AddParticipant("choi", "k4", "C");
    EXPECT_EQ(room.SlotOfNickname("choi"), 1);
    room.AddParticipant("jung", "k5", "D");
    EXPECT_EQ(room.SlotOfNickname("jung"), 3);
    room.RenameParticipant("k5", "jung2");
    EXPECT_EQ(room.SlotOfNickname("jung2"), 3);
    // An unknown id must change nothing, so the count stays at four: kim, park, choi and jung.
    room.RenameParticipant("nobody", "x");
    room.RemoveParticipant("nobody");
    EXPECT_EQ(room.GetCount(), 4);
    // Index and slot are different things: choi was appended behind kim and park and so has index
    // 2, yet it sits in the reused slot 1.
    EXPECT_EQ(room.FindById("k4"), 2);
    EXPECT_EQ(room.FindByNickname("kim"), 0);
}

TEST_F(RoomDataTest, CapacityAndUnknownSpeakers) {
    for (const auto& [kind, capacity] : {std::pair{0, 10}, std::pair{2, 50}}) {
        CChatRoomData room(session, kind);
        // Sixty additions exceed both capacities. The surplus is dropped without an error and the
        // count stops at 10 or 50.
        for (int i = 0; i < 60; ++i) {
            room.AddParticipant("n" + std::to_string(i), "id" + std::to_string(i), "A");
        }
        EXPECT_EQ(room.GetCount(), capacity);
    }
    // An unknown nickname gets a slot number that depends on the chat kind. For kind 0 it is 10,
    // one past the slots 0 to 9 that ten participants can hold.
    EXPECT_EQ(CChatRoomData(session, 0).SlotOfNickname("ghost"), 10);
    EXPECT_EQ(CChatRoomData(session, 3).SlotOfNickname("ghost"), 12);
}

TEST_F(RoomDataTest, ARecordClaimingMoreThanItHoldsKeepsWhatIsThere) {
    CChatRoomData room(session, 0);
    // The count field is only a claim. Reading stops when the entries run out, so two billion
    // announced participants still give two.
    room.ParseRoomRecord("3|O|2000000000|kim|hi|kim k1 A,lee k2 B|");
    EXPECT_EQ(room.GetCount(), 2);
    CChatRoomData missing(session, 0);
    missing.ParseRoomRecord("3|O");
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_EQ(missing.GetTitle(), "");
}

TEST(LobbyRecords, WaitingUsersSortedByIdWithoutUnclosedItems) {
    // The closing comma is what makes an item valid here, so park is left out. Sorting by id puts
    // abc before kim7, the reverse of the input order.
    const auto users = chat_lobby::ParseWaitUsers(K("김 철수 kim7,lee abc,park zzz"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0], (chat_lobby::UserPair{"lee", "abc"}));
    EXPECT_EQ(users[1], (chat_lobby::UserPair{K("김 철수"), "kim7"}));
    // An item of 30 bytes or more ends the list.
    EXPECT_EQ(chat_lobby::ParseWaitUsers("a b," + std::string(30, 'x') + ",c d,").size(), 1u);
    EXPECT_TRUE(chat_lobby::ParseWaitUsers("").empty());
}

TEST(LobbyRecords, RoomRowsNeedEveryFieldAndTheirParticipants) {
    const auto row = chat_lobby::ParseRoomRow("12|O|2/10|kim|hello|a a1,b b2,|");
    // Unlike the room record, a lobby row closes each participant with its own comma before the
    // bar that ends the field.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->number, "12");
    EXPECT_EQ(row->count, "2/10");
    EXPECT_EQ(row->members, (std::vector<chat_lobby::UserPair>{{"a", "a1"}, {"b", "b2"}}));
    // A row is rejected as a whole when its parts disagree: here 2/10 promises two participants
    // and one is listed. The next rows lack the participant field, lack the title, or hold a
    // 25-byte item without a blank.
    EXPECT_FALSE(chat_lobby::ParseRoomRow("12|O|2/10|kim|hello|a a1,|"));
    EXPECT_FALSE(chat_lobby::ParseRoomRow("12|O|2/10|kim|hello|"));
    EXPECT_FALSE(chat_lobby::ParseRoomRow("12|O|2/10|kim"));
    EXPECT_FALSE(chat_lobby::ParseRoomRow("12|O|1/10|kim|hi|" + std::string(25, 'x') + ",|"));
    // A count of 0 makes an empty participant field correct, so this row is accepted with no
    // members.
    const auto empty = chat_lobby::ParseRoomRow("12|O|0/10|kim|hello||");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->members.empty());
    std::string crowd;
    for (int i = 0; i < 60; ++i) {
        crowd += "nick" + std::to_string(i) + " id" + std::to_string(i) + ",";
    }
    // Too many participants do not void a row. The 60 listed here are cut to kMaxRowMembers.
    const auto full = chat_lobby::ParseRoomRow("1|O|60/60|kim|t|" + crowd + "|");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->members.size(), chat_lobby::kMaxRowMembers);
}

TEST(LobbyRecords, StateIconsLabelsAndFullRooms) {
    struct Case {
        int kind;
        std::string state;
        int icon;
    };
    const Case cases[] = {
        {0, "O", 0}, {0, K("공개"), 0}, {0, "K", 1},       {0, K("키워드"), 1}, {0, "X", 2},
        {1, "O", 0}, {1, K("공개"), 2}, {1, "K", 1},       {2, "OS", 3},        {2, "KS", 4},
        {2, "Z", 2}, {3, "S", 5},       {3, K("무대"), 5}, {3, "Z", 6},         {3, K("키워드"), 1},
    };
    // The same state text can give another icon in another chat kind: 공개 is 0 in kind 0 but 2 in
    // kind 1.
    for (const Case& c : cases) {
        EXPECT_EQ(chat_lobby::RoomStateIcon(c.kind, c.state), c.icon) << c.kind << " " << c.state;
    }
    EXPECT_TRUE(chat_lobby::IsFullRoom("10/10"));
    EXPECT_FALSE(chat_lobby::IsFullRoom("3/10"));
    // Without a slash there is no capacity to compare with, so the room does not count as full.
    EXPECT_FALSE(chat_lobby::IsFullRoom("10"));
    // The nickname is padded to 10 bytes and the id to 8. With a blank between them and the two
    // brackets, the label has 2 + 10 + 1 + 8 = 21 bytes.
    EXPECT_EQ(chat_lobby::WaitUserLabel("kim", "k1", 0), "[kim        k1      ]");
    EXPECT_EQ(chat_lobby::WaitUserLabel("kim", "k1", 1), "[k1      ]");
    // Six Korean characters take 12 bytes, so five of them fill the 10-byte nickname column
    // exactly.
    EXPECT_EQ(chat_lobby::WaitUserLabel(K("가나다라마바"), "abcdefghij", 0),
              "[" + K("가나다라마") + " abcdefgh]");
    EXPECT_EQ(chat_lobby::WaitUserLabel(K("가나다라마바") + "x", "k", 0).size(), 21u);
    // Only the digits form the count: the leading blank and the x behind 42 are dropped.
    const auto audience = chat_lobby::AudienceRoomRow(" 42x");
    EXPECT_EQ(audience.number, "0");
    EXPECT_EQ(audience.count, "42");
    EXPECT_EQ(audience.owner, K("객석방"));
    EXPECT_EQ(audience.members, (std::vector<chat_lobby::UserPair>{{K("참여자"), "....."}}));
}

TEST(LobbyRecords, ProportionalColumnWidths) {
    // Five pixels are held back, leaving 154. The weights add up to 9 and the whole-number unit is
    // 17, so the first column gets 5 * 17 = 85 and the last takes the remaining 69.
    EXPECT_EQ(chat_lobby::ProportionalWidths(159, {5, 4}), (std::vector<int>{85, 69}));
    // The unit rounds down to 0 here, so the first column vanishes and the last one gets 8 - 5 =
    // 3.
    EXPECT_EQ(chat_lobby::ProportionalWidths(8, {5, 4}), (std::vector<int>{0, 3}));
    EXPECT_EQ(chat_lobby::ProportionalWidths(100, {1}), (std::vector<int>{95}));
    EXPECT_TRUE(chat_lobby::ProportionalWidths(100, {}).empty());
}

TEST(SlashRecords, SimpleRequestsAndTheirPendingKinds) {
    struct Case {
        int code;
        std::string argument;
        std::string record;
        int pending;
    };
    // The two commands of a pair wait under one pending kind, as 35 and 36 do under 35. Kind 0 is
    // what 15 and 46 give.
    const Case cases[] = {
        {15, "kim", "I|kim|", 0},    {35, "kim", "EX|kim|", 35},  {36, "", "EX|R|", 35},
        {37, "", "ME|Y|", 37},       {38, "", "ME|N|", 37},       {39, "lee", "O|S|lee|", 39},
        {40, "", "O|R|", 39},        {41, "", "E|", 41},          {42, "", "NE|", 41},
        {46, "bad", "KICK|bad|", 0}, {53, "nick", "U|nick|", 53}, {56, "k1", "PF|k1|", 78},
    };
    for (const Case& c : cases) {
        const auto record = chat_slash::BuildCommandRecord(c.code, c.argument);
        ASSERT_TRUE(record) << c.code;
        EXPECT_EQ(record->text, c.record);
        EXPECT_EQ(record->pendingKind, c.pending);
    }
    // A code without a simple request gives no record at all, not an empty one.
    EXPECT_FALSE(chat_slash::BuildCommandRecord(85, "kim"));
    EXPECT_FALSE(chat_slash::BuildCommandRecord(99, "kim"));
    // The argument is 60 single bytes followed by two-byte characters, so a cut through the middle
    // of a character would leave an even total.
    const auto longRecord =
        chat_slash::BuildCommandRecord(15, K(std::string(60, 'x') + "가나다라마바사아자차카"));
    ASSERT_TRUE(longRecord);
    EXPECT_LE(longRecord->text.size(), 99u);
    EXPECT_EQ(longRecord->text.back(), '|');
    EXPECT_EQ(longRecord->text.size() % 2, 1u); // whole characters only: 2 + 60 + 2n + 1
}

} // namespace
