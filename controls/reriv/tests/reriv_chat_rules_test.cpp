// reriv_chat_rules_test.cpp: the lobby's chat rules as tables: what every slash word asks with
// and without arguments (case, cuts on whole characters, refused fields, unknown words), the
// member requests, the emote lines, the masked room keyword, the text a host line shows and the
// capture, save and copy formats as bytes.
#include "controls/reriv/lobbychat/chat_lines.h"
#include "controls/reriv/lobbychat/slash_words.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

using namespace reriv;

// The tables are written in UTF-8, but the rules work on CP949 bytes, where a Hangul syllable
// takes two. Length limits therefore count bytes.
std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// One typed line and the step expected from it. What the number means depends on the action: a
// request tag, a button, a page or a search.
struct SlashRow {
    const char* line; // UTF-8
    SlashAction action;
    int number;
    const char* text;     // UTF-8
    const char* argument; // UTF-8
};

TEST(SlashWords, EveryWordWithAndWithoutArguments) {
    using A = SlashAction;
    // Cuts keep whole characters: the nickname limit is 10 bytes, so five syllables fit, but after
    // a leading "a" only four do, since the fifth would end at byte 11. Other fields have their
    // own limits, such as 8 for "/i" and 4 for "/t k". Case does not matter for the word or its
    // option letters, while arguments keep theirs. A word with a missing or unsuitable argument
    // mostly opens its dialog page, and what was usable is handed on as the argument.
    const SlashRow rows[] = {
        {"/a", A::PostSearch, 2, "", ""},
        {"/a kim", A::ChatText, 0, "/a kim", ""},
        {"/add smile hello", A::Request, 30, "ADD|smile|hello|", ""},
        {"/add smile", A::CommandPage, 1834, "", "smile"},
        {"/ADD", A::CommandPage, 1834, "", ""},
        {"/e", A::UserRequest, 28, "", ""},
        {"/h", A::ToolbarButton, 33352, "", ""},
        {"/i abcdefghij", A::UserRequest, 12, "", "abcdefgh"},
        {"/i", A::ToolbarButton, 33345, "", ""},
        {"/j 123456789012", A::Request, 11, "J|123456789012|", ""},
        {"/J", A::ToolbarButton, 33344, "", ""},
        {"/mail", A::PostSearch, 6, "", ""},
        {"/me y", A::UserRequest, 24, "", ""},
        {"/Me N", A::UserRequest, 25, "", ""},
        {"/me x", A::CommandPage, 1833, "", ""},
        {"/n", A::CommandPage, 1832, "", ""},
        {"/n abcdefghijkl", A::Nickname, 22, "N|abcdefghij|", "abcdefghij"},
        {"/n 가나다라마바사아자차카", A::Nickname, 22, "N|가나다라마|", "가나다라마"},
        {"/n a가나다라마", A::Nickname, 22, "N|a가나다라|", "a가나다라"},
        {"/ne", A::UserRequest, 29, "", ""},
        {"/o s abcdefghijkl", A::UserRequest, 26, "", "abcdefghij"},
        {"/o S", A::CommandPage, 1837, "", "S"},
        {"/o r", A::UserRequest, 27, "", ""},
        {"/o x", A::CommandPage, 1837, "", ""},
        {"/o", A::CommandPage, 1837, "", ""},
        {"/pf abcdefghij", A::UserRequest, 37, "", "abcdefgh"},
        {"/pf", A::SearchCommand, 1852, "", ""},
        {"/s abcdefghij", A::ToolbarButton, 33343, "", "abcdefgh"},
        {"/s", A::ToolbarButton, 33343, "", ""},
        {"/t o", A::Request, 31, "T|O|", ""},
        {"/t k 12345", A::Request, 31, "T|K|1234|", ""},
        {"/t K", A::CommandPage, 1835, "", "K"},
        {"/t x", A::CommandPage, 1835, "", ""},
        {"/u abcdefghijkl", A::UserRequest, 35, "", "abcdefghij"},
        {"/u", A::SearchCommand, 1855, "", ""},
        {"/use", A::PostSearch, 5, "", ""},
        {"/w", A::ToolbarButton, 33347, "", ""},
        {"/w 0", A::PostFind, 6, "", ""},
        {"/w my", A::PostFind, 2, "", ""},
        {"/W o", A::PostFind, 3, "", ""},
        {"/W 12-20", A::RoomSearch, 16, "W|12-20|", "특정 대국실 찾기"},
        {"/w abcdefghij", A::Request, 13, "W|abcdefgh|", ""},
        {"/memo abcdefghij", A::UserRequest, 73, "", "abcdefgh"},
        {"/memo", A::UserRequest, 73, "", ""},
        {"/talk", A::Talk, 0, "", ""},
        {"/save", A::CommandPage, 1839, "", ""},
        {"/q", A::Quit, 0, "/q", ""},
        {"/Q bye", A::Quit, 0, "/Q bye", ""},
        // Words the lobby does not know go to the host unchanged.
        {"/xyz 1", A::ChatText, 0, "/xyz 1", ""},
        {"/wx", A::ChatText, 0, "/wx", ""},
        // Separators: blanks, commas and slashes; nothing without a word.
        {"/", A::None, 0, "", ""},
        {"/ ,, /", A::None, 0, "", ""},
        {"//w,,my", A::PostFind, 2, "", ""},
        // A field that would split or end a record refuses the line.
        {"/n a|b", A::Refused, 0, "", ""},
        {"/j 1|2", A::Refused, 0, "", ""},
        {"/u a\x01", A::Refused, 0, "", ""},
        {"/w 1-|", A::Refused, 0, "", ""},
    };
    for (const SlashRow& row : rows) {
        // Each row stands alone: one line in, one step out, with the line as the failure message
        // so the broken row can be found.
        const SlashStep step = InterpretSlash(K(row.line));
        EXPECT_EQ(step.action, row.action) << row.line;
        EXPECT_EQ(step.number, row.number) << row.line;
        EXPECT_EQ(step.text, K(row.text)) << row.line;
        EXPECT_EQ(step.argument, K(row.argument)) << row.line;
    }
}

// The selector is the number that a UserRequest step carries, so "/me n" gives 25 and that builds
// "ME|N|".
TEST(SlashWords, MemberRequestsAndTheirTags) {
    struct Row {
        int selector;
        const char* text;
        int tag;
    };
    // Paired commands share one tag: 24 and 25 both use 24, and 28 and 29 both use 28. Tag and
    // selector are therefore not interchangeable, as 37 with tag 55 shows too.
    const Row rows[] = {{12, "I|kim|", 0},    {24, "ME|Y|", 24},  {25, "ME|N|", 24},
                        {26, "O|S|kim|", 26}, {27, "O|R|", 26},   {28, "E|", 28},
                        {29, "NE|", 28},      {35, "U|kim|", 35}, {37, "PF|kim|", 55}};
    for (const Row& row : rows) {
        MemberRequest request;
        // Stops at a selector that builds nothing, since the fields checked next would be empty.
        ASSERT_TRUE(BuildMemberRequest(row.selector, "kim", request)) << row.selector;
        EXPECT_EQ(request.text, row.text);
        EXPECT_EQ(request.tag, row.tag) << row.selector;
    }
    MemberRequest none;
    // "/memo" yields selector 73 as a UserRequest, yet no request text exists for it, so a caller
    // has to look at the result.
    EXPECT_FALSE(BuildMemberRequest(73, "kim", none));
    EXPECT_FALSE(BuildMemberRequest(13, "kim", none));
}

TEST(SlashWords, EmoteLines) {
    EXPECT_EQ(EmoteLine(K("철수"), K("영희"), 1956), K("☆ 철수님이 영희님을 사랑합니다(뽀뽀~~)"));
    // The speaker named as his own target means everybody, so the line says "모든분" instead of
    // repeating the name.
    EXPECT_EQ(EmoteLine(K("철수"), K("철수"), 1952), K("☆ 철수님이 모든분에게 기뻐합니다"));
    EXPECT_EQ(EmoteLine(K("철수"), K("영희"), 1968), K("☆ 철수님이 영희님을 걱정합니다"));
    EXPECT_EQ(EmoteLine(K("철수"), K("영희"), 1976), K("☆ 철수님이 영희님에게 선물합니다(장미한아름~~)"));
    // 1951 and 1977 lie just outside the codes that yield a line here, 1952 to 1976; the result is
    // empty, not a line with a gap.
    EXPECT_EQ(EmoteLine(K("철수"), K("영희"), 1951), "");
    EXPECT_EQ(EmoteLine(K("철수"), K("영희"), 1977), "");
}

TEST(SlashWords, TheRoomKeywordIsMaskedByteForByte) {
    EXPECT_EQ(MaskRoomKeyword("/t k 1234"), "/t k ****");
    // One asterisk per byte, so two syllables become four. The separators and the text after the
    // keyword stay as typed.
    EXPECT_EQ(MaskRoomKeyword(K("/T,K,가나 x")), "/T,K,**** x");
    EXPECT_EQ(MaskRoomKeyword("/t k"), "/t k");
    EXPECT_EQ(MaskRoomKeyword("/t o 1234"), "/t o 1234");
    // "/tk" is a different word, so its arguments are not masked; the same goes for "/t o" above.
    EXPECT_EQ(MaskRoomKeyword("/tk k 1234"), "/tk k 1234");
    EXPECT_EQ(MaskRoomKeyword(""), "");
}

TEST(ChatLines, TheShownText) {
    struct Row {
        const char* nickname;
        std::string text;
        std::string shown;
    };
    std::string long300;
    // 150 syllables of two bytes each make 300 bytes.
    for (int i = 0; i < 150; ++i) {
        long300 += K("가");
    }
    // The leading "a" shifts every syllable to an odd offset; the 300 bytes end in half a
    // character.
    std::string odd300 = "a" + long300.substr(0, 299);
    // The last character is dropped whatever it is, a line end or a whole syllable, so "안녕" shows
    // "안". Leading blanks go only when there is no nickname. Of the 300 bytes, 254 remain, because
    // 127 syllables fit and the 128th would end at 256.
    const Row rows[] = {
        {"", "   # notice\r", "# notice"},
        {"kim", "   hello\n", "   hello"},
        {"kim", "", ""},
        {"kim", K("안녕"), K("안")},
        {"kim", long300, long300.substr(0, 254)},
        // 'a' and 127 whole characters fit; the 128th would end past 255 bytes.
        {"kim", odd300, odd300.substr(0, 255)},
        {"", "      ", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShownChatText(row.nickname, row.text), row.shown) << row.nickname << "/" << row.text;
    }
    // A broken double-byte character at the end stays inside the text.
    EXPECT_LE(ShownChatText("kim", std::string(300, '\xB0')).size(), kChatLineBytes);
}

TEST(ChatLines, CaptureSaveAndCopyFormats) {
    // The nickname is padded to 13 columns: "kim" and ten blanks. A line without a nickname starts
    // with 13 blanks, so the texts line up.
    EXPECT_EQ(CaptureLine("kim", "hi"), "kim          hi\r\n");
    EXPECT_EQ(CaptureLine("", "# sys"), "             # sys\r\n");
    // The colon counts towards the 13 columns, so only nine blanks follow it. Without a nickname
    // there is no colon either.
    EXPECT_EQ(SavedLine("kim", "hi"), "kim:         hi\r\n");
    EXPECT_EQ(SavedLine("", "# sys"), "             # sys\r\n");
    // A nickname longer than the column is not cut; a single blank still separates it from the
    // text.
    EXPECT_EQ(SavedLine("abcdefghijklmn", "hi"), "abcdefghijklmn: hi\r\n");
    EXPECT_EQ(CaptureLine("abcdefghijklmn", "hi"), "abcdefghijklmn hi\r\n");
    // The copied form equals the captured one without the line end.
    EXPECT_EQ(CopiedLine("kim", "hi"), "kim          hi");
}

TEST(ChatLines, SaveRanges) {
    // Without the page option the whole list is saved; the given position and page size play no
    // part.
    EXPECT_EQ(SaveRange(50, false, 10, 20).first, 0);
    EXPECT_EQ(SaveRange(50, false, 10, 20).last, 50);
    EXPECT_EQ(SaveRange(50, true, 10, 20).first, 10);
    // The end is 10 + 20 + 1 = 31, one line more than the page size.
    EXPECT_EQ(SaveRange(50, true, 10, 20).last, 31);
    // The same sum is capped at the 25 lines that exist, and an empty list gives 0 below.
    EXPECT_EQ(SaveRange(25, true, 10, 20).last, 25);
    EXPECT_EQ(SaveRange(0, true, 0, 20).last, 0);
}

} // namespace
