// buddy_records_test.cpp: the buddy-channel and memo-channel replies of the ID tree as tables of
// bodies and their effects, the requests it builds, and the tree's button and label rules.
#include "controls/memo/buddy/buddy_records.h"
#include "controls/memo/buddy/buddy_rules.h"
#include "controls/memo/buddy/buddy_texts.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using namespace buddy;

// Source literals are UTF-8, while the parsers take and give CP949 bytes, so each Korean
// expectation goes through here before a byte compare. ASCII is the same in both, which is why
// plain IDs such as "kim" stand unwrapped in the tables.
std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

TEST(BuddyRecords, ListReplies) {
    struct Case {
        std::string body;
        std::vector<std::string> ids; // id + state letter (O online, N refusing, - offline)
        std::string note;
    };
    // A body is a count field and then one "id/letter" field per buddy: "2|kim/O|lee/N|" gives
    // kimO and leeN. The letter counts in either case, and an unknown or absent one (X, or
    // "park/") means offline. The failure letters u and A stand where the count would be and give
    // a note with no entries.
    const std::vector<Case> cases = {
        {"|", {}, ""},
        {"", {}, ""},
        {"0|", {}, ""},
        {"u|", {}, Cp("시스템 사정으로 버디 리스트를 검색하지 못했습니다.")},
        {"A|", {}, Cp("떴다ID를 사용할 권한이 없습니다.")},
        {"2|kim/O|lee/N|", {"kimO", "leeN"}, ""},
        // The count is not trusted: the entries present are what counts.
        {"5|kim/o|", {"kimO"}, ""},
        {"1|kim/O|lee/X|park/|", {"kimO", "lee-", "park-"}, ""},
        // An entry without '/' is all ID, its last letter the state; an empty entry is skipped.
        {"2||kim|", {"kim-"}, ""},
        {"1|/O|kim/O", {"kimO"}, ""},
    };
    for (const Case& c : cases) {
        const BuddyListReply reply = ParseBuddyListReply(c.body);
        std::vector<std::string> got;
        for (const BuddyEntry& entry : reply.entries) {
            // The two flags exclude each other. Without this check the conditional below would
            // report an entry with both set as plain "O" and hide the mistake.
            EXPECT_FALSE(entry.online && entry.refuses);
            got.push_back(entry.id + (entry.online ? "O" : entry.refuses ? "N" : "-"));
        }
        EXPECT_EQ(got, c.ids) << c.body;
        EXPECT_EQ(reply.note, c.note) << c.body;
    }
    EXPECT_EQ(RefusesNote("lee"), Cp("lee는(은) 버디노출을 거부하였습니다."));
}

TEST(BuddyRecords, InsertReplies) {
    using Effect = BuddyInsertReply::Effect;
    struct Case {
        std::string body;
        Effect effect;
        std::string id;
        std::string note;
    };
    // The first field is split at '/', ID ahead of letter: "kim/F|" gives the ID kim and the
    // answer F. A lone "A", in either case, carries no ID, so it asks for the removal of the new
    // item with an empty id. N is the one answer here that gives a note and still keeps the item;
    // an unknown letter such as Q leaves things as they are but still reports the ID.
    const std::vector<Case> cases = {
        {"A|", Effect::RemoveNew, "", Cp("떴다ID를 사용할 권한이 없습니다.")},
        {"a", Effect::RemoveNew, "", Cp("떴다ID를 사용할 권한이 없습니다.")},
        {"kim/F|", Effect::RemoveNew, "kim", Cp("kim은(는) 없는 ID입니다.")},
        {"kim/u|", Effect::RemoveNew, "kim", Cp("시스템 사정으로 kim을(를) 등록하지 못했습니다.")},
        {"kim/S|", Effect::RemoveNew, "kim", Cp("kim은(는) 일시정지된 ID입니다.")},
        {"kim/D|", Effect::RemoveNew, "kim", Cp("kim은(는) 한글(영문)로 이미 등록되어 있습니다.")},
        {"kim/B|", Effect::RemoveNew, "kim", Cp("자기자신은 등록할 수 없습니다.")},
        {"kim/N|", Effect::Keep, "kim", Cp("kim님은 버디 노출을 거부하였습니다.")},
        {"kim/O|", Effect::Online, "kim", ""},
        {"kim/Q|", Effect::Nothing, "kim", ""},
        // A single field other than "A", and a first field "A" with more after it.
        {"kim|", Effect::Nothing, "kim", ""},
        {"A|kim/O|", Effect::Nothing, "A", ""},
    };
    for (const Case& c : cases) {
        const BuddyInsertReply reply = ParseBuddyInsertReply(c.body);
        EXPECT_FALSE(reply.empty) << c.body;
        EXPECT_EQ(reply.effect, c.effect) << c.body;
        EXPECT_EQ(reply.id, c.id) << c.body;
        EXPECT_EQ(reply.note, c.note) << c.body;
    }
    // Only a body with nothing in it counts as empty; the loop above shows that an answer without
    // meaning, such as "kim/Q|", does not.
    EXPECT_TRUE(ParseBuddyInsertReply("").empty);
}

TEST(BuddyRecords, MemberInfoReplies) {
    // The failure bodies hold just a letter, so the "kim" in the notes comes from the second
    // argument of the parser, the ID that was asked about. For M and Y the rest after the first
    // '|' is kept unsplit as the profile: "M|kim|Kim|" leaves "kim|Kim|". M also sets shortTerm,
    // and a bare "Y" gives an empty profile without a note.
    const struct {
        std::string body;
        std::string note;
        std::string profile;
        bool shortTerm;
    } cases[] = {
        {"s|", Cp("kim 는(은) 일시정지된 ID입니다."), "", false},
        {"F|", Cp("kim 는(은) 없는 ID입니다."), "", false},
        {"N|", Cp("kim 회원님은 자기정보를 공개하지 않았습니다."), "", false},
        {"U|", Cp("시스템 사정으로 회원정보를 검색하지 못했습니다."), "", false},
        {"A|", Cp("회원정보 검색 서비스의 사용권한이 없습니다."), "", false},
        {"M|kim|Kim|", "", "kim|Kim|", true},
        {"Y|kim|", "", "kim|", false},
        {"Y", "", "", false},
    };
    for (const auto& c : cases) {
        const MemberInfoReply reply = ParseMemberInfoReply(c.body, "kim");
        EXPECT_EQ(reply.note, c.note) << c.body;
        EXPECT_EQ(reply.profile, c.profile) << c.body;
        EXPECT_EQ(reply.shortTerm, c.shortTerm) << c.body;
    }
}

TEST(BuddyRecords, GroupListReplies) {
    EXPECT_TRUE(ParseGroupListReply("").empty());
    EXPECT_TRUE(ParseGroupListReply("|").empty());
    // An ID ahead of every group has nowhere to go; empty fields are nothing.
    const auto groups = ParseGroupListReply(Cp("stray|$학교|kim|lee||$회사|$빈|park"));
    // A fatal check, because the lines below index the vector up to 2 and would read past its end
    // with fewer groups.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, Cp("학교"));
    EXPECT_EQ(groups[0].ids, (std::vector<std::string>{"kim", "lee"}));
    EXPECT_EQ(groups[1].name, Cp("회사"));
    // A '$' field opens a group even when the next field opens another, so a group without members
    // is kept and not dropped.
    EXPECT_TRUE(groups[1].ids.empty());
    EXPECT_EQ(groups[2].ids, (std::vector<std::string>{"park"}));
}

TEST(BuddyRecords, GroupInsertReplies) {
    // The order inside the field is the reverse of the buddy channel's: letter first, then ID, and
    // it stands in the second field. The first field, "x" here, has no part in the result. "x|F|"
    // has a letter but no ID, so it still asks for removal, with an empty id and a note that
    // begins at the particle. Without a second field everything stays at its default.
    const struct {
        std::string body;
        bool remove;
        std::string id;
        std::string note;
    } cases[] = {
        {"x|F/kim|", true, "kim", Cp("kim은(는) 없는 ID입니다.")},
        {"x|s/kim|", true, "kim", Cp("kim은(는) 일시정지된 ID입니다.")},
        {"x|B/me|", true, "me", Cp("자기자신은 등록할 수 없습니다.")},
        {"x|O/kim|", false, "kim", ""},
        {"x|F|", true, "", Cp("은(는) 없는 ID입니다.")},
        {"x", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        const GroupInsertReply reply = ParseGroupInsertReply(c.body);
        EXPECT_EQ(reply.removeNew, c.remove) << c.body;
        EXPECT_EQ(reply.id, c.id) << c.body;
        EXPECT_EQ(reply.note, c.note) << c.body;
    }
}

TEST(BuddyRecords, RequestsRefuseFieldBreakers) {
    // Both builders end each field with '|', so a '|' or a carriage return inside a value gives
    // nullopt in place of a request. A group name gets '$' in front, and an empty ID drops the
    // last field altogether: "INS|$학교|" names the group, "DEL|$학교|kim|" one member of it.
    EXPECT_EQ(BuildBuddyRequest('I', "kim"), "BUDDY|I|kim|");
    EXPECT_EQ(BuildBuddyRequest('D', "a|b"), std::nullopt);
    EXPECT_EQ(BuildGroupRequest("INS", Cp("학교"), ""), Cp("INS|$학교|"));
    EXPECT_EQ(BuildGroupRequest("DEL", Cp("학교"), "kim"), Cp("DEL|$학교|kim|"));
    EXPECT_EQ(BuildGroupRequest("INS", "a\rb", "kim"), std::nullopt);
}

TEST(BuddyRules, ButtonTable) {
    struct Case {
        int image;
        bool openOrEmpty, underMemo, root;
        TreeButtons buttons;
    };
    // The flags are compared by position, and {} means all off. The two host-kept roots offer
    // their button only when open or empty, while a group offers its own even when closed. A group
    // under the memo root loses the second flag, as groups do not nest there, and a group that is
    // itself a root loses the third.
    const Case cases[] = {
        {kImageUnused, false, false, false, {true, true, false, false, false}},
        {kImageBuddyRoot, true, false, true, {true, false, false, false, false}},
        {kImageBuddyRoot, false, false, true, {}},
        {kImagePlaceholder, true, false, false, {}},
        {kImageMemoRoot, true, false, true, {false, true, false, false, false}},
        {kImageMemoRoot, false, false, true, {}},
        {kImageGroup, false, true, false, {true, false, true, false, false}},
        {kImageGroup, false, false, true, {true, true, false, false, false}},
        {kImageGroup, false, false, false, {true, true, true, false, false}},
        {kImageOffline, false, false, false, {false, false, true, false, false}},
        {kImageOnline, false, false, false, {false, false, true, true, true}},
        {kImageId, false, true, false, {false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonsFor(c.image, c.openOrEmpty, c.underMemo, c.root), c.buttons)
            << c.image << c.openOrEmpty << c.underMemo << c.root;
    }
}

TEST(BuddyRules, LabelEditor) {
    // These are the first and last characters of the four ASCII punctuation runs: '!' to '/', ':'
    // to '@', '[' to '`' and '{' to '~'. They are tried in LocalGroup, the mode that accepts a
    // blank where the other two refuse it.
    for (char ch : std::string("!/:@[`{~")) {
        EXPECT_FALSE(IsLabelCharAllowed(static_cast<unsigned char>(ch), LabelMode::LocalGroup)) << ch;
    }
    EXPECT_TRUE(IsLabelCharAllowed('a', LabelMode::Id));
    EXPECT_TRUE(IsLabelCharAllowed(U'학', LabelMode::MemoGroup));
    EXPECT_TRUE(IsLabelCharAllowed(' ', LabelMode::LocalGroup));
    EXPECT_FALSE(IsLabelCharAllowed(' ', LabelMode::Id));
    EXPECT_FALSE(IsLabelCharAllowed(' ', LabelMode::MemoGroup));
    // Limits stop before a double-byte character that would be split.
    EXPECT_EQ(LimitLabel("abcdefghij", LabelMode::Id), "abcdefgh");
    // A Korean syllable takes two bytes in CP949, so five make 10 and four fill the limit of 8
    // exactly.
    EXPECT_EQ(LimitLabel(Cp("가나다라마"), LabelMode::Id), Cp("가나다라"));
    // The leading 'a' shifts the pairs: 9 bytes cut at 8 would halve the last syllable, so the
    // result stops at 7.
    EXPECT_EQ(LimitLabel(Cp("a가나다라"), LabelMode::Id), Cp("a가나다"));
    // Seven syllables are 14 bytes against a limit of 13; six are kept, which is 12. In the next
    // check the single-byte 'a' uses up the 13th byte.
    EXPECT_EQ(LimitLabel(Cp("가나다라마바사"), LabelMode::MemoGroup), Cp("가나다라마바"));
    EXPECT_EQ(LimitLabel(Cp("가나다라마바a사"), LabelMode::MemoGroup), Cp("가나다라마바a"));
    const std::string longName(300, 'x');
    EXPECT_EQ(LimitLabel(longName, LabelMode::LocalGroup), longName);
}

TEST(BuddyRules, LabelChecks) {
    // One sibling ID and one sibling group. The flag decides which labels a sibling can clash
    // with, so the same two entries serve both the refused and the accepted cases.
    const std::vector<Sibling> others = {{"kim", false}, {Cp("학교"), true}};
    const struct {
        std::string text;
        bool group;
        std::string note;
    } cases[] = {
        {"", true, Cp("그룹명을 입력하셔야 합니다.")},
        {"", false, Cp("ID를 입력하셔야 합니다.")},
        {"LUMO01", false, Cp("자기자신은 등록할 수 없습니다.")},
        {"KIM", false, Cp("이미 같은 ID가 있습니다.")},
        {Cp("학교"), true, Cp("이미 같은 그룹이 있습니다.")},
        // Groups are compared with groups only, IDs with IDs.
        {"kim", true, ""},
        {Cp("학교"), false, ""},
        {"lee", false, ""},
    };
    // The own ID is passed as "lumo01" and the table has "LUMO01", just as "KIM" meets the sibling
    // "kim": both comparisons ignore case. An empty note means that the label is accepted.
    for (const auto& c : cases) {
        EXPECT_EQ(CheckLabel(c.text, c.group, "lumo01", others), c.note) << c.text;
    }
}

} // namespace
