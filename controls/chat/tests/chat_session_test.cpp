// chat_session_test.cpp: the chat session's extractors, line parsers, keyword tables, picture
// letters, packet buffer, room range and profile values, as tables of host texts and results.
#include "controls/chat/chat_session.h"
#include "controls/chat/slash_records.h"
#include "controls/chat/tests/chat_test_support.h"
#include "platform/registry/registry_values.h"

#include <gtest/gtest.h>

namespace {

using chattest::K;
using chattest::SessionTest;
using namespace std::string_literals;

// Checks the text and state handling of CChatSession, mostly as tables of inputs and expected
// results. The static extractors and line parsers are called without a session. Letters, packets
// and room ranges need one because they carry state from call to call. The tests built on
// SessionTest also attach a FakeOwner and a fresh registry, then change the owner's fields between
// calls to show that the session asks for them anew. Several expectations depend on call order,
// such as the first drawn letter or the next room range.
struct FieldCase {
    std::string text;
    int index;
    std::size_t size;
    std::string field;
    int result;
};

// Result 1 needs both a closing separator and a field shorter than the limit. The text that was
// found is returned even when the result is 0, so callers must look at the result to tell a cut
// field from a whole one.
TEST(ChatExtract, GetFieldReportsClosedFieldsShorterThanTheirLimit) {
    const FieldCase cases[] = {
        {"ab|cd|", 1, 10, "cd", 1},     {"ab|cd", 1, 10, "cd", 0}, // no closing separator
        {"ab|cd|", 2, 10, "", 0},                                  // beyond the last separator
        {"ab|cd|", 3, 10, "", 0},                                  // missing
        {"abcd|", 0, 4, "abcd", 0},                                // exactly size bytes
        {"abcdef|", 0, 4, "abcd", 0},                              // cut
        {"||x|", 1, 10, "", 1},                                    // an empty field counts
        {"ab|c\0d|"s, 1, 10, "c", 0},                              // the text ends at its NUL
        {K("가나|"), 0, 3, K("가"), 0},                            // never half a character
    };
    for (const FieldCase& c : cases) {
        // The stale start value proves that the output is overwritten even for a missing field.
        std::string out = "stale";
        EXPECT_EQ(CChatSession::GetField(c.text, c.index, '|', out, c.size), c.result) << c.text;
        EXPECT_EQ(out, c.field) << c.text;
    }
}

TEST(ChatExtract, GetRestCopiesTheRemainderWithItsSeparators) {
    std::string out;
    EXPECT_EQ(CChatSession::GetRest("a|b|c|", 1, '|', out, 100), 1);
    EXPECT_EQ(out, "b|c|");
    // The remainder b|c| has 4 bytes. With a limit of 3 it is cut to b|c and the result becomes 0.
    EXPECT_EQ(CChatSession::GetRest("a|b|c|", 1, '|', out, 3), 0);
    EXPECT_EQ(out, "b|c");
    EXPECT_EQ(CChatSession::GetRest("a|b", 5, '|', out, 100), 0);
    EXPECT_EQ(out, "");
}

TEST(ChatExtract, WordsAndTokens) {
    std::string out;
    // The return value is the offset just behind the word: 2 blanks, 3 letters, 2 blanks and 3
    // letters make 10. Word indexes start at 0.
    EXPECT_EQ(CChatSession::GetWord("  one  two three", 1, out), 10u);
    EXPECT_EQ(out, "two");
    CChatSession::GetWord("one two", 5, out);
    EXPECT_EQ(out, "");
    // Blanks, commas and slashes all separate tokens, so the tokens here are w, a, b, c and d, and
    // index 3 is c.
    EXPECT_TRUE(CChatSession::GetToken("/w a,b/c d", 3, out));
    EXPECT_EQ(out, "c");
    // A missing token leaves the output alone, whereas GetWord above empties it.
    out = "kept";
    EXPECT_FALSE(CChatSession::GetToken("/w a", 2, out));
    EXPECT_EQ(out, "kept");
}

TEST(ChatExtract, SplitsTheLastWordAndUserEntries) {
    std::string head;
    std::string last;
    // Splitting at the last blank lets a nickname contain blanks while the id cannot.
    CChatSession::SplitLastWord(K("김 철수 kim7"), head, last);
    EXPECT_EQ(head, K("김 철수"));
    EXPECT_EQ(last, "kim7");
    CChatSession::SplitLastWord("solo", head, last);
    EXPECT_EQ(head, "");
    EXPECT_EQ(last, "solo");
    // The last word is cut to 12 bytes, so m to p are lost.
    CChatSession::SplitLastWord("n abcdefghijklmnop", head, last);
    EXPECT_EQ(last, "abcdefghijkl");

    chattest::FakeOwner owner;
    CChatProfile profile("CHAT");
    CChatSession session(profile);
    std::string nick, id, letter;
    // A single letter at the end is the picture, and the word before it is the id. Without such a
    // letter the last word itself is the id and a picture is drawn.
    session.SplitUserEntry("nick name id7 C", nick, id, letter);
    EXPECT_EQ(std::make_tuple(nick, id, letter), std::make_tuple("nick name"s, "id7"s, "C"s));
    session.SplitUserEntry("nick name id7", nick, id, letter);
    EXPECT_EQ(std::make_tuple(nick, id, letter), std::make_tuple("nick name"s, "id7"s, "S"s)); // drawn
    // With only an id and a letter the nickname comes out empty, and the id is not mistaken for
    // it.
    session.SplitUserEntry("id7 C", nick, id, letter);
    EXPECT_EQ(std::make_tuple(nick, id, letter), std::make_tuple(""s, "id7"s, "C"s));
}

TEST(ChatExtract, SmallTextTests) {
    EXPECT_EQ(CChatSession::GetBracketed("x[abc]y"), "abc");
    // A missing closing bracket is tolerated and the text runs to the end, but without an opening
    // bracket nothing is returned.
    EXPECT_EQ(CChatSession::GetBracketed("x[abc"), "abc");
    EXPECT_EQ(CChatSession::GetBracketed("none]"), "");
    // Either order of CR and LF, and either one alone, becomes one CR LF. Two pairs in a row stay
    // two line ends, so blank lines survive.
    EXPECT_EQ(CChatSession::ConvertNewlines("a\r\nb\n\rc\rd\ne\r\n\r\n", true),
              "a\r\nb\r\nc\r\nd\r\ne\r\n\r\n");
    // Without line ends each CR or LF byte turns into one blank, so CR LF leaves two and the
    // length stays the same.
    EXPECT_EQ(CChatSession::ConvertNewlines("a\r\nb\rc", false), "a  b c");
    EXPECT_TRUE(CChatSession::IsShortNotice(""));
    // Blanks and line ends around the text do not count, only a line end inside it does.
    EXPECT_TRUE(CChatSession::IsShortNotice("  \r\n short text \r\n"));
    EXPECT_FALSE(CChatSession::IsShortNotice("two\nlines"));
    EXPECT_FALSE(CChatSession::IsShortNotice(std::string(76, 'x')));
    // Empty text passes as digits, so a caller that needs a number must test for emptiness itself.
    EXPECT_TRUE(CChatSession::IsAllDigits(""));
    EXPECT_TRUE(CChatSession::IsAllDigits("0123"));
    EXPECT_FALSE(CChatSession::IsAllDigits("12a"));
}

TEST(ChatExtract, KeywordTablesMatchExactly) {
    using T = CChatSession::Table;
    for (const T table :
         {T::Conf, T::Content, T::List, T::ListState, T::Text, T::Dialog, T::File, T::NoticeSubject}) {
        // An empty keyword gives 0 and an unknown one gives -1, in each of these tables. Code that
        // tests for a match must keep the two apart.
        EXPECT_EQ(CChatSession::Lookup(table, ""), 0);
        EXPECT_EQ(CChatSession::Lookup(table, "unknown"), -1);
    }
    EXPECT_EQ(CChatSession::ConfKind("S"), 1);
    // Case matters: S is a keyword and s is not.
    EXPECT_EQ(CChatSession::ConfKind("s"), -1);
    EXPECT_EQ(CChatSession::ConfKind("Q"), 5);
    EXPECT_EQ(CChatSession::ContentKind("SAVE_OK"), 9);
    EXPECT_EQ(CChatSession::ListKind("CR"), 6);
    EXPECT_EQ(CChatSession::ListKind("GR"), 9);
    EXPECT_EQ(CChatSession::ListStateKind("F"), 2);
    EXPECT_EQ(CChatSession::DialogKind("F"), 6);
    EXPECT_EQ(CChatSession::NoticeSubjectKind(K("대화명이")), 3);
}

// One line with the nickname, text and result expected from it. Result 1 marks a spoken line, 0 a
// system line whose text is kept whole.
struct ChatLineCase {
    std::string line;
    std::string nickname;
    std::string text;
    int result;
};

// A missing nickname becomes the error name. The text then starts at the second byte, whether or
// not the first was the arrow, so noarrow loses its n. Leading blanks do not hide a system mark.
TEST(ChatLines, SpokenAndSystemLines) {
    const ChatLineCase cases[] = {
        {"kim>hello\n", "kim", "hello\n", 1},
        {"\nkim>hi", "kim", "hi", 1},
        {">hi", K("대화명에러"), "hi", 1},
        {"noarrow", K("대화명에러"), "oarrow", 1},
        {"# kim joined", "", "# kim joined", 0},
        {K("  § notice"), "", K("  § notice"), 0},
        {"#x>y", "#x", "y", 1}, // "#" must be the whole first word
    };
    for (const ChatLineCase& c : cases) {
        std::string nickname = "stale";
        std::string text;
        EXPECT_EQ(CChatSession::ParseChatLine(c.line, nickname, text), c.result) << c.line;
        EXPECT_EQ(nickname, c.nickname) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
    std::string nickname;
    std::string text;
    // Spoken text is cut to 1021 bytes.
    CChatSession::ParseChatLine("k>" + std::string(2000, 'x'), nickname, text);
    EXPECT_EQ(text.size(), 1021u);
}

class ChatLinesWithSession : public SessionTest {};

// The number of blanks behind the mark and its one character selects the letter: one gives A,
// three give C and 20 give T, while 21 give Z. No mark at all gives A.
TEST_F(ChatLinesWithSession, EntryLinesGiveNicknameIdAndLetter) {
    struct Case {
        std::string line;
        std::string nickname;
        std::string id;
        std::string letter;
    };
    const Case cases[] = {
        {K("# 홍길동(hong) 님이 오셨습니다 !x   "), K("홍길동"), "hong", "C"},
        {"# kim(k1) in !x" + std::string(21, ' ') + "y", "kim", "k1", "Z"},
        {"# kim(k1) in !x" + std::string(20, ' '), "kim", "k1", "T"},
        {"# kim(k1) in", "kim", "k1", "A"},
        {"# kim(k1) in !xy", "kim", "k1", "S"}, // no blank: drawn
        {"# kim in !x ", K("대화명에러"), K("ID에러"), "A"},
        {"# (k) in !x ", K("대화명에러"), K("ID에러"), "A"}, // '(' must not be the first byte
        {"#", K("대화명에러"), K("ID에러"), "A"},
    };
    // The session is shared by the rows and just one row draws a letter. It gets S, the first of
    // the sequence, and a second drawing row would get F.
    for (const Case& c : cases) {
        std::string nickname, id, letter;
        session.ParseEntryLine(c.line, nickname, id, letter, true);
        EXPECT_EQ(nickname, c.nickname) << c.line;
        EXPECT_EQ(id, c.id) << c.line;
        EXPECT_EQ(letter, c.letter) << c.line;
    }
    // With the last argument false the letter is neither read from the line nor drawn, so the
    // caller's value must survive.
    std::string nickname, id, letter = "kept";
    session.ParseEntryLine("# kim(k1) out", nickname, id, letter, false);
    EXPECT_EQ(letter, "kept");
}

TEST(ChatLines, NicknameChanges) {
    std::string nick, id;
    CChatSession::ParseNickChange(K("# kim님의 대화명이 바뀌었습니다: \"새이름\"으로"), nick, id);
    EXPECT_EQ(id, "kim");
    EXPECT_EQ(nick, K("새이름"));
    // Empty quotes void the whole change: the id is cleared too, although kim is in the line.
    CChatSession::ParseNickChange("# kim a b \"\"", nick, id);
    EXPECT_EQ(id, "");
    EXPECT_EQ(nick, "");
}

TEST(ChatLines, ActionLinesAndTheirCommands) {
    // When speaker and target are the same, the line addresses everyone and does not name the
    // target.
    const std::string everyone = chat_slash::BuildActionLine("abc", "abc", 1953);
    EXPECT_EQ(everyone, K("☆ abc님이 모든분에게 웃고있습니다(하하~~)"));
    const std::string loved = chat_slash::BuildActionLine("abc", "xyz", 1955);
    EXPECT_EQ(loved, K("☆ abc님이 xyz님을 사랑합니다(뽀뽀~~)"));
    // The line feed is appended because BuildActionLine does not add one, while the lines searched
    // here end with it.
    EXPECT_EQ(CChatSession::FindActionCommand(everyone + "\n"), 1953);
    EXPECT_EQ(CChatSession::FindActionCommand(loved + "\n"), 1955);
    // Each command from 1952 to 1975 must be found again from the line it builds, so a changed
    // wording has to stay distinct from the others.
    for (int command = 1952; command <= 1975; ++command) {
        EXPECT_EQ(CChatSession::FindActionCommand(chat_slash::BuildActionLine("a", "b", command) + "\n"),
                  command);
    }
    // Recognition is strict. A different mark, a different particle behind the target's name or an
    // unknown action each gives 0.
    EXPECT_EQ(CChatSession::FindActionCommand(K("# abc님이 xyz님을 사랑합니다(뽀뽀~~)\n")), 0);
    EXPECT_EQ(CChatSession::FindActionCommand(K("☆ abc님이 xyz님과 사랑합니다(뽀뽀~~)\n")), 0);
    EXPECT_EQ(CChatSession::FindActionCommand(K("☆ abc님이 xyz님을 춤춥니다\n")), 0);
    // 1976 lies just past the last action and yields empty text.
    EXPECT_EQ(chat_slash::BuildActionLine("a", "b", 1976), "");
}

TEST_F(ChatLinesWithSession, UserInformationRecords) {
    // Five fields are taken from the front and two from the back. What lies between is the
    // introduction, so its own comma stays in it. Outer blanks are trimmed.
    const auto info =
        session.ParseUserInfo(K(" hong ,홍길동,서울,바둑,학생,안녕, 반가워요,대화실 3번 ,PCMEET  "));
    EXPECT_EQ(info.id, "hong");
    EXPECT_EQ(info.name, K("홍길동"));
    EXPECT_EQ(info.region, K("서울"));
    EXPECT_EQ(info.hobby, K("바둑"));
    EXPECT_EQ(info.job, K("학생"));
    EXPECT_EQ(info.introduction, K("안녕, 반가워요"));
    EXPECT_EQ(info.usage1, K("대화실 3번"));
    EXPECT_EQ(info.usage2, "PCMEET");

    owner.chatKind = 2;
    // LOGOUT at the end stands alone as the first usage text, so the field before it still belongs
    // to the introduction. The region r is not reported in chat kind 2.
    const auto gone = session.ParseUserInfo("hong,n,r,h,j,intro text,LOGOUT ");
    EXPECT_EQ(gone.region, "");
    EXPECT_EQ(gone.introduction, "intro text");
    EXPECT_EQ(gone.usage1, "LOGOUT");
    EXPECT_EQ(gone.usage2, "");

    const auto empty = session.ParseUserInfo("");
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.introduction, "");
    // Taking fields from both ends lets them overlap in a short record: a is the id and also the
    // last field but one.
    const auto shortRecord = session.ParseUserInfo("a,b");
    EXPECT_EQ(shortRecord.id, "a");
    EXPECT_EQ(shortRecord.usage1, "a");
    EXPECT_EQ(shortRecord.usage2, "b");
}

TEST_F(ChatLinesWithSession, PhotoWithdrawnShowsANoticeAndDrawsALetter) {
    std::string letter = "Z";
    session.ReportPhotoWithdrawn("kim", letter);
    ASSERT_EQ(owner.notices.size(), 1u);
    EXPECT_EQ(owner.notices[0],
              "kim" + K(" 께서 개인사진을 등록하셨으나 더이상 개인사진을 사용할 수 없습니다"));
    EXPECT_EQ(letter, "S");
}

TEST(ChatLetters, TheSequenceRepeatsFromSeedZero) {
    CChatProfile profile("CHAT");
    // Each session keeps its own place in the sequence, so twelve draws from the first leave the
    // second at the start.
    CChatSession first(profile);
    CChatSession second(profile);
    std::string drawn;
    for (int i = 0; i < 12; ++i) {
        drawn += first.RandomLetter();
    }
    EXPECT_EQ(drawn, "SFLFHCTGMKJK");
    EXPECT_EQ(second.RandomLetter(), "S");
}

TEST(ChatPackets, PiecesJoinIntoRecords) {
    CChatProfile profile("CHAT");
    CChatSession session(profile);
    // The start value 99 shows that FindRecord resets the length even when there is nothing to
    // return.
    std::size_t length = 99;
    EXPECT_EQ(session.FindRecord(length), nullptr);
    EXPECT_EQ(length, 0u);
    ASSERT_EQ(session.AppendPacket("L|WR|ki", 7), 1);
    // A pointer with length 0 means that bytes are waiting but no NUL has closed the record. A
    // null pointer means that the buffer is empty.
    EXPECT_NE(session.FindRecord(length), nullptr);
    EXPECT_EQ(length, 0u);
    ASSERT_EQ(session.AppendPacket("m k1,|\0O|C|", 11), 1);
    const char* record = session.FindRecord(length);
    // The length includes the closing NUL: 13 bytes of text and one more make 14. Consuming that
    // many puts the next record at the front.
    EXPECT_EQ(std::string(record, length), std::string("L|WR|kim k1,|\0", 14));
    ASSERT_EQ(session.ConsumeRecord(length), 1);
    EXPECT_EQ(std::string(session.FindRecord(length), session.PacketLength()), "O|C|");
    // The remaining four bytes were never closed, so FindRecord reports 0 and the size must be
    // given by hand.
    ASSERT_EQ(session.ConsumeRecord(4), 1);
    EXPECT_EQ(session.PacketLength(), 0u);
    EXPECT_EQ(session.FindRecord(length), nullptr);

    // A long listing read record by record.
    std::string many;
    for (int i = 0; i < 5000; ++i) {
        many += "R|" + std::to_string(i) + "|";
        // The NUL is appended as a character of its own, since adding it as a C string would add
        // nothing.
        many += '\0';
    }
    session.AppendPacket(many.data(), many.size());
    for (int i = 0; i < 5000; ++i) {
        record = session.FindRecord(length);
        ASSERT_EQ(std::string(record), "R|" + std::to_string(i) + "|");
        session.ConsumeRecord(length);
    }
    EXPECT_EQ(session.PacketLength(), 0u);
}

TEST(ChatRoomRange, PagesOfTheRangeSize) {
    CChatProfile profile("CHAT");
    CChatSession session(profile);
    // The size is set before the reset, so that the first range already ends at 30.
    session.SetRangeSize("30");
    session.ResetRoomRange();
    EXPECT_EQ(session.NextRoomRangeRequest(), "W|1-30|");
    EXPECT_EQ(session.NextRoomRangeRequest(), "W|31-60|");
    session.SetRangeSize("50");
    // Applies the new size without going back to room 1: the next range starts at 61 and spans 50
    // rooms, up to 110.
    session.UpdateRoomRangeEnd();
    EXPECT_EQ(session.NextRoomRangeRequest(), "W|61-110|");
}

class ChatProfileValues : public SessionTest {};

TEST_F(ChatProfileValues, PhrasesComeFromTheEnglishSectionOnlyInTheEnglishChat) {
    struct Case {
        int kind, subKind;
        const char* section;
    };
    // Both values must be 2 for the English section. Either one alone falls back to CHATVOCA.
    for (const Case c :
         {Case{2, 2, "ENGVOCA"}, Case{2, 1, "CHATVOCA"}, Case{0, 2, "CHATVOCA"}, Case{3, 0, "CHATVOCA"}}) {
        owner.chatKind = c.kind;
        owner.subKind = c.subKind;
        EXPECT_EQ(session.PhraseSection(), c.section);
    }
    owner.chatKind = 2;
    owner.subKind = 2;
    EXPECT_FALSE(session.HasPhrases());
    session.WriteDefaultPhrases();
    std::array<std::string, 10> phrases;
    session.LoadPhrases(phrases);
    EXPECT_EQ(phrases[0], "Hello~~");
    EXPECT_EQ(phrases[9], "Have a good time!!");
    // The section is chosen at each call, so changing the owner is enough. The phrases just
    // written stay in the other section, and this one still counts as empty.
    owner.subKind = 1;
    EXPECT_FALSE(session.HasPhrases());
    session.WriteDefaultPhrases();
    session.LoadPhrases(phrases);
    EXPECT_EQ(phrases[0], K("안녕하세요??"));
    EXPECT_EQ(phrases[9], K("저는 이만 물러갑니다!! 꾸벅~~"));
    EXPECT_EQ(profile.GetProfileString("CHATVOCA", "V1"), K("안녕하세요??"));
}

TEST_F(ChatProfileValues, ChatIdentityFromTheMemberNumberOrGuest) {
    EXPECT_FALSE(session.HasChatId());
    session.InitChatInfo();
    std::string id, letter;
    session.LoadChatInfo(id, letter);
    EXPECT_EQ(id, "GUEST");
    EXPECT_EQ(letter, "A");
    // With a member number present, the second InitChatInfo replaces the GUEST identity stored by
    // the first. The 19 digits are cut to 15.
    owner.hostProfile[{"~~CommSetting~~", K("회원번호")}] = "1234567890123456789";
    session.InitChatInfo();
    session.LoadChatInfo(id, letter);
    EXPECT_EQ(id, "123456789012345");
    EXPECT_TRUE(session.HasChatId());
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\CHAT\\CHATINFO", "ID"),
              "123456789012345");
}

TEST_F(ChatProfileValues, HeadersFootersAndHostValues) {
    session.WriteHeaderValue("HEADNUM", "2");
    session.WriteHeaderValue("V1", "[");
    session.WriteFooterValue("TAILNUM", "1");
    session.WriteFooterValue("V1", "]");
    // The stored count sets the size of the list. Two headers are announced and one is written, so
    // the second comes back empty.
    EXPECT_EQ(session.LoadHeaders(), (std::vector<std::string>{"[", ""}));
    EXPECT_EQ(session.LoadFooters(), (std::vector<std::string>{"]"}));
    EXPECT_FALSE(session.IsTtsEnabled());
    // The value need not be exactly 1: text that starts with it switches speech on here.
    owner.hostProfile[{"TTS", "UseTTS"}] = "1M";
    EXPECT_TRUE(session.IsTtsEnabled());
    owner.hostProfile[{"Path", "DownDir"}] = "/down";
    EXPECT_EQ(session.GetDownDir(), "/down");
    EXPECT_TRUE(session.IsNormalDpi());
    owner.dpi = 120;
    EXPECT_FALSE(session.IsNormalDpi());
}

TEST_F(ChatProfileValues, ToolbarSizeSwitchIsStoredAndLaidOut) {
    session.ToggleToolbarSize();
    EXPECT_TRUE(owner.smallToolbar);
    EXPECT_EQ(owner.layouts, 1);
    // The default 7 is neither state, so a value that was never written cannot pass for 0 or 1.
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Toolbar Size",
                                          "IsSmall", 7),
              1u);
    session.ToggleToolbarSize();
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Toolbar Size",
                                          "IsSmall", 7),
              0u);
}

} // namespace
