// reriv_core_test.cpp: the Go lobby's settings store (first start, member ID, speech switch, room
// range), its record parsers and keyword tables, the bounded reassembly buffer, the photo names and
// the request field check, as tables of inputs and results over a registry of their own.
#include "chatcommon/chat_profile.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/waitroom/photo_transfer.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

using reriv::CChatSession;
using namespace std::string_literals;

// Test literals are UTF-8 in the source, while the session stores and parses CP949 bytes, so
// Korean inputs and expectations pass through here. Pure ASCII literals are the same bytes in both
// encodings and are used directly.
std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// Answers the session's questions from plain fields and records its callbacks, so a test sets up
// `host` beforehand and reads `small`, `layouts` or `notices` afterwards.
class FakeOwner : public reriv::CChatSessionOwner {
public:
    std::string HostProfileString(const char* section, const char* key, const char* defaultValue) override {
        // A missing key gives the caller's default, but a key mapped to "" gives "". The speech
        // test relies on that difference: absent means off, empty means on.
        const auto found = host.find({section, key});
        return found != host.end() ? found->second : std::string(defaultValue);
    }
    bool IsSmallToolbar() const override { return small; }
    void SetSmallToolbar(bool value) override { small = value; }
    void LayoutCurrentFace() override { ++layouts; }
    int HorizontalDpi() const override { return 96; }
    void ShowShortNotice(const std::string& text) override { notices.push_back(text); }

    std::map<std::pair<std::string, std::string>, std::string> host;
    bool small = false;
    int layouts = 0;
    std::vector<std::string> notices;
};

class LobbySession : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a registry in its own temporary folder, so IDs and phrases stored by one
        // test cannot decide the first start of another.
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        session.Create(&owner, CChatSession::kChildId);
    }
    // Runs before the fixture's members are destroyed, so the temporary folder still exists while
    // the registry is reset.
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    // The start-up order of the lobby's creation.
    void StartUp() {
        // Defaults are written only when no vocabulary is stored, so a test may call StartUp
        // repeatedly without losing phrases.
        if (!session.HasVocabulary()) {
            session.WriteDefaultVocabulary();
        }
        if (session.NeedsMemberId()) {
            session.StoreMemberId();
        }
    }

    TempFolder registry;
    FakeOwner owner;
    CChatProfile profile{"reriv"};
    // Constructed from `profile`, so it must stay declared after it; members are built in
    // declaration order and destroyed in reverse.
    CChatSession session{profile};
};

TEST_F(LobbySession, FirstStartStoresPhrasesAndAGuestBeforeLoading) {
    StartUp();
    std::array<std::string, 10> phrases;
    session.LoadVocabulary(phrases);
    EXPECT_EQ(phrases[0], K("안녕하세요?"));
    EXPECT_EQ(phrases[9], K("저는 이만 물러갑니다!! 꾸벅~~"));
    std::string id, type;
    session.LoadMemberInfo(id, type);
    // The host map is empty here, so no member number is known and the start-up stores the guest
    // ID with picture letter "A".
    EXPECT_EQ(id, "GUEST");
    EXPECT_EQ(type, "A");
    EXPECT_EQ(profile.KeyPath("CHATINFO"), "Software\\Orvane\\reriv\\CHATINFO");
}

TEST_F(LobbySession, AnotherMemberReplacesTheStoredIdAndPicture) {
    profile.WriteProfileString("CHATINFO", "BID", "hong");
    profile.WriteProfileString("CHATINFO", "TYPE", "C");
    // The host's number equals the stored BID, so StartUp leaves the chosen picture "C" alone.
    owner.host[{"~~CommSetting~~", K("회원번호")}] = "hong";
    StartUp();
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "TYPE"), "C");

    owner.host[{"~~CommSetting~~", K("회원번호")}] = "kim123456789012345";
    StartUp();
    // The host's 18 characters are cut to 14 when stored. A different member also loses the
    // previous member's picture, so TYPE goes from "C" back to "A".
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "BID"), "kim12345678901");
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "TYPE"), "A");
    // The same (cut) ID again changes nothing.
    profile.WriteProfileString("CHATINFO", "TYPE", "D");
    // The host still reports 18 characters while 14 are stored. The comparison has to use the cut
    // form; comparing the full one would find a new member at each start and reset "D" to "A".
    StartUp();
    EXPECT_EQ(profile.GetProfileString("CHATINFO", "TYPE"), "D");
}

TEST_F(LobbySession, SpeechSwitchAndHostFolders) {
    EXPECT_FALSE(session.UseTTS()); // absent: "0M"
    owner.host[{"TTS", "UseTTS"}] = "";
    EXPECT_TRUE(session.UseTTS());
    owner.host[{"TTS", "UseTTS"}] = "1M";
    EXPECT_TRUE(session.UseTTS());
    owner.host[{"TTS", "UseTTS"}] = "0";
    EXPECT_FALSE(session.UseTTS());
    owner.host[{"Path", "UpDir"}] = "/up";
    EXPECT_EQ(session.GetUpDir(), "/up");
    EXPECT_EQ(session.GetDownDir(), "");
}

TEST_F(LobbySession, HeadersAndTailsFollowTheirCounts) {
    EXPECT_TRUE(session.LoadHeaders().empty());
    session.WriteHead("HEADNUM", "2");
    session.WriteHead("V1", "[");
    session.WriteHead("V2", "<<");
    session.WriteTail("TAILNUM", "0");
    // HEADNUM says how many numbered values to read: 2 loads V1 and V2 in that order. TAILNUM "0"
    // gives an empty list.
    EXPECT_EQ(session.LoadHeaders(), (std::vector<std::string>{"[", "<<"}));
    EXPECT_TRUE(session.LoadTails().empty());
    session.WriteTail("TAILNUM", "99");
    // A stored count of 99 is limited to 10. No tail values were written, so the size follows the
    // limited count and not the values present.
    EXPECT_EQ(session.LoadTails().size(), 10u);
}

TEST_F(LobbySession, RoomRangePaging) {
    session.SetRange("20");
    session.ResetRange();
    // With a range of 20, each request starts one past the previous end: 1-20, then 21-40. Asking
    // for the text also moves the range on, so a second call is not a repeat.
    EXPECT_EQ(session.NextRangeRequest(), "W|1-20|");
    EXPECT_EQ(session.NextRangeRequest(), "W|21-40|");
    session.SetRange("50");
    session.SetRangeStart("41");
    session.UpdateRangeEnd();
    // The end is inclusive: 41 + 50 - 1 = 90.
    EXPECT_EQ(session.RangeEnd(), "90");
    session.SetRange("100");
    // Starts again from 1; without it the start of 41 set above would carry over into the next
    // request.
    session.ResetRange();
    EXPECT_EQ(session.NextRangeRequest(), "W|1-100|");
    EXPECT_EQ(session.NextRangeRequest(), "W|101-200|");
}

TEST_F(LobbySession, ToolbarSizeIsStoredAndLaidOut) {
    session.ToggleToolbarSize();
    EXPECT_TRUE(owner.small);
    EXPECT_EQ(owner.layouts, 1);
}

TEST(LobbyKeywords, TablesMatchExactly) {
    struct Case {
        // A function pointer lets one table drive all three lookups. An unknown word gives -1, the
        // empty list word has its own kind 0, and case matters: "BID" is 5 but "bid" is -1.
        int (*lookup)(std::string_view);
        std::string word;
        int kind;
    };
    const Case cases[] = {
        {&CChatSession::LookupListKind, "WR", 8},      {&CChatSession::LookupListKind, "", 0},
        {&CChatSession::LookupListKind, "XX", -1},     {&CChatSession::LookupListKind, "CR", 9},
        {&CChatSession::LookupConfKind, "W", 4},       {&CChatSession::LookupConfKind, "Q", -1},
        {&CChatSession::LookupContentKind, "BID", 5},  {&CChatSession::LookupContentKind, "S", 11},
        {&CChatSession::LookupContentKind, "bid", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup(c.word), c.kind) << c.word;
    }
}

TEST_F(LobbySession, MemberEntries) {
    struct Case {
        std::string entry, nickname, id, state, letter;
    };
    // The ID is taken from the end, so a nickname may contain spaces: "두 단어 kim" gives "두 단어" and
    // "kim". The state is what follows the opening bracket, closing bracket included. The "S" row
    // depends on the generator's first draw, so put new rows without a letter after it.
    const Case cases[] = {
        {K("바둑왕 user1(P) A"), K("바둑왕"), "user1", "P)", "A"},
        {K("바둑왕 user1(P)"), K("바둑왕"), "user1", "P)", "S"}, // drawn from seed 0
        {K("두 단어 kim"), K("두 단어"), "kim", "", ""},
        {"user1(P) B", "", "user1", "P)", "B"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Starts with leftover text to prove that the parser clears the nickname even for an empty
        // entry.
        std::string nickname = "stale", id, state, letter;
        session.ParseMemberEntry(c.entry, nickname, id, state, letter);
        EXPECT_EQ(nickname, c.nickname) << c.entry;
        EXPECT_EQ(id, c.id) << c.entry;
        EXPECT_EQ(state, c.state) << c.entry;
        // An empty expected letter means the entry carried none and one was drawn; then only its
        // length and the range A to T are checked.
        if (!c.letter.empty()) {
            EXPECT_EQ(letter, c.letter) << c.entry;
        }
        EXPECT_EQ(letter.size(), 1u) << c.entry;
        EXPECT_GE(letter[0], 'A');
        EXPECT_LE(letter[0], 'T');
    }
}

TEST(LobbyRecords, Profiles) {
    const auto full =
        CChatSession::ParseProfile(K(" hong ,홍길동,서울,바둑,학생,안녕, 반가워요,대국실 3번 ,PCMEET  "));
    EXPECT_EQ(full.id, "hong");
    EXPECT_EQ(full.job, K("학생"));
    // The introduction may itself contain commas. The first five fields are split from the front
    // and the two usage fields from the back, which leaves "안녕, 반가워요" whole.
    EXPECT_EQ(full.introduction, K("안녕, 반가워요"));
    EXPECT_EQ(full.usage1, K("대국실 3번"));
    EXPECT_EQ(full.usage2, "PCMEET");

    const auto out = CChatSession::ParseProfile("hong,n,r,h,j,intro text,LOGOUT ");
    EXPECT_EQ(out.introduction, "intro text"); // ends at the last comma
    EXPECT_EQ(out.usage1, "LOGOUT");
    EXPECT_EQ(out.usage2, "");

    const auto longIntro = CChatSession::ParseProfile("a,b,c,d,e," + std::string(3000, 'x') + ",u1,u2");
    // 3,000 characters are cut to 1,023.
    EXPECT_EQ(longIntro.introduction.size(), 1023u);
    EXPECT_EQ(CChatSession::ParseProfile("").id, "");
}

TEST(LobbyRecords, EmoteLines) {
    EXPECT_EQ(CChatSession::FindEmote(K("☆ 바둑왕 상대에게 윙크합니다.")), 1954);
    EXPECT_EQ(CChatSession::FindEmote(K("☆ 바둑왕 선생님을 선물합니다(장미한아름~~)!")), 1976);
    // Each of the last three lines changes one part of the matching line: the particle, the
    // leading mark, the verb ending. Any one of them is enough to give 0.
    EXPECT_EQ(CChatSession::FindEmote(K("☆ 바둑왕 상대와 윙크합니다.")), 0);
    EXPECT_EQ(CChatSession::FindEmote(K("# 바둑왕 상대에게 윙크합니다.")), 0);
    EXPECT_EQ(CChatSession::FindEmote(K("☆ 바둑왕 상대에게 윙크했다.")), 0);
}

TEST_F(LobbySession, ReassemblyBufferIsBounded) {
    std::size_t length = 0;
    // 6 characters, a NUL and 4 more make 11 bytes. The literal's own terminator is not counted,
    // so the second record arrives unfinished.
    ASSERT_TRUE(session.AppendPacket("A|S|x|\0A|A|", 11));
    EXPECT_STREQ(session.FindRecord(length), "A|S|x|");
    // The length includes the record's NUL, so passing it to ConsumeRecord leaves the buffer at
    // the next record.
    EXPECT_EQ(length, 7u);
    session.ConsumeRecord(7);
    // An unfinished record is told by length 0, not by a null pointer; callers must test the
    // length.
    EXPECT_NE(session.FindRecord(length), nullptr);
    EXPECT_EQ(length, 0u); // "A|A|" waits for its NUL
    session.ConsumeRecord(session.PacketLength());
    EXPECT_EQ(session.PacketLength(), 0u);

    // Leaves room for 10 bytes, so the 13 that follow do not fit.
    const std::string big(CChatSession::kMaxPacket - 10, 'x');
    EXPECT_TRUE(session.AppendPacket(big.data(), big.size()));
    EXPECT_FALSE(session.AppendPacket("0123456789abc", 13));
    EXPECT_EQ(session.PacketLength(), 0u); // emptied: the transfer's records are lost
    // After an overflow the buffer is empty but usable at once.
    EXPECT_TRUE(session.AppendPacket("ok\0", 3));
}

TEST(PhotoNames, OnlyMemberIdsWithPictureExtensions) {
    struct Case {
        std::string header;
        std::optional<std::string> name;
    };
    // The first word is taken, its first three characters dropped, and only the part after the
    // last slash or backslash kept: "xx:C:\UP\hong7.bmp" becomes "C:\UP\hong7.bmp", then
    // "hong7.bmp". What is left must be an ID of 1 to 12 characters with a BMP or JPG extension.
    const Case cases[] = {
        {"g| hong7.JPG", std::nullopt}, // the word is "g|"
        {"JPGhong7.JPG 1234", "hong7.JPG"},
        {"xx:C:\\UP\\hong7.bmp", "hong7.bmp"},
        {"FN:../../etc/x.BMP", "x.BMP"},
        {"FN:../../etc/passwd", std::nullopt},
        {"FN:abcdefghijklm.BMP", std::nullopt}, // 13 characters
        {"FN:abcdefghijkl.BMP", "abcdefghijkl.BMP"},
        {"FN:.BMP", std::nullopt},
        {"FN:a.b.BMP", std::nullopt},
        {"FN:" + K("홍길동") + ".JPG", std::nullopt},
        {"FN:a.GIF", std::nullopt},
        {"FN:", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reriv::PhotoFileName(c.header), c.name) << c.header;
    }
}

TEST(PhotoTransfer, StoresInItsFolderNeverOverwritesAndDeletesOnlyItsOwnFile) {
    TempFolder up;
    reriv::CPhotoTransfer transfer;
    transfer.Open(up.path().string(), "kim.JPG");
    ASSERT_FALSE(transfer.Path().empty());
    transfer.Write("abc", 3);
    // Measured before Finish, so the bytes must already have reached the file, which Finish then
    // deletes while returning the ID without its extension.
    EXPECT_EQ(std::filesystem::file_size(up.path() / "kim.JPG"), 3u);
    EXPECT_EQ(transfer.Finish(), "kim");
    EXPECT_FALSE(std::filesystem::exists(up.path() / "kim.JPG"));

    // A file that is there already (or a link) is left alone; the bytes go nowhere.
    std::ofstream(up.path() / "lee.BMP") << "keep";
    // The link points at a file that does not exist. Opening through it would create "target",
    // which the check after the loop would notice.
    std::filesystem::create_symlink(up.path() / "target", up.path() / "park.BMP");
    for (const char* name : {"lee.BMP", "park.BMP"}) {
        transfer.Open(up.path().string(), std::string(name));
        // A refused name still counts as an open transfer, only with an empty path, so the
        // incoming bytes can be taken and dropped.
        EXPECT_TRUE(transfer.IsOpen());
        EXPECT_EQ(transfer.Path(), "");
        transfer.Write("xyz", 3);
        transfer.Finish();
    }
    EXPECT_EQ(std::filesystem::file_size(up.path() / "lee.BMP"), 4u);
    EXPECT_FALSE(std::filesystem::exists(up.path() / "target"));

    transfer.Open(up.path().string(), "big.BMP");
    const std::string chunk(1024 * 1024, 'b');
    for (int i = 0; i < 3; ++i) {
        transfer.Write(chunk.data(), chunk.size());
    }
    // Three chunks of 1 MiB are offered and the file stops at exactly kMaxBytes. The check needs
    // that limit to be no more than 3 MiB.
    EXPECT_EQ(std::filesystem::file_size(up.path() / "big.BMP"), reriv::CPhotoTransfer::kMaxBytes);
    transfer.Finish();
}

TEST(RequestFields, RefuseSeparatorsNulAndControlBytes) {
    EXPECT_TRUE(reriv::IsSafeRequestField(K("바둑왕 1-10")));
    EXPECT_TRUE(reriv::IsSafeRequestField(""));
    // The `s` suffix keeps the full length of "a\0b". As a plain C string it would end at "a" and
    // the NUL case would test nothing.
    for (const std::string& bad : {"a|b"s, "a\0b"s, "a\rb"s, "a\nb"s, "\x1b"s, "\x7f"s}) {
        EXPECT_FALSE(reriv::IsSafeRequestField(bad)) << bad;
    }
}

} // namespace
