// memo_lines_test.cpp: the received-memo list's lines without the list (stamps, copy text, the saved
// block byte for byte, senders, recent files) and the stored away messages.
#include "controls/memo/core/away_list.h"
#include "controls/memo/core/member_profile.h"
#include "controls/memo/core/memo_lines.h"
#include "controls/memo/core/memo_texts.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

namespace {

// The expected texts here are UTF-8, while the memo core works on CP949 bytes, so Korean text is
// converted before comparing. Plain ASCII has the same bytes in both and is compared as it stands.
std::string Cp(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The check goes by punctuation near the line's end: "(a) b: c/ d" passes with no digits and with
// its marks in another order, while a real stamp followed by a long tail does not count.
TEST(MemoLines, TimeStampsAreKeptOrMade) {
    struct Case {
        std::string line;
        bool stamped;
    } const cases[] = {
        {"[Fr:kim] hi (3/5 9:7)", true},
        {"[Fr:kim] hi", false},
        {"(1/2 3:4)", true},
        {"(a) b: c/ d", true},
        {"x(1/2 3:4) and a long tail", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memo::EndsWithTimeStamp(c.line), c.stamped) << c.line;
    }
    std::tm when{};
    // tm_mon counts from 0, so 2 comes out as month 3. Nothing is padded with zeros: 9:07 is
    // written 9:7.
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    EXPECT_EQ(memo::FormatTimeStamp(when), "(3/5 9:7)");
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    EXPECT_EQ(memo::FormatTimeStamp(when), "(12/31 23:59)");
}

TEST(MemoLines, CopyingDropsTheLineHeaders) {
    EXPECT_EQ(memo::CopyTextOfLine("[Fr:kim] hello"), "hello");
    EXPECT_EQ(memo::CopyTextOfLine("[To:kim...] hi there"), "hi there");
    EXPECT_EQ(memo::CopyTextOfLine("plain line"), "plain line");
    EXPECT_EQ(memo::CopyTextOfLine("[Fr:kim]"), "");
    // Without a closing bracket there is no header to cut, so the line comes back whole.
    EXPECT_EQ(memo::CopyTextOfLine("[Fr:kim no close"), "[Fr:kim no close");
    // Lines are joined with CR LF, with none after the last.
    EXPECT_EQ(memo::CopyText({"[Fr:kim] a", "[To:lee] b", "c"}), "a\r\nb\r\nc");
    EXPECT_EQ(memo::SenderOfLine("[Fr:kim] a"), "kim");
    EXPECT_EQ(memo::SenderOfLine("[Fr:"), "");
    EXPECT_EQ(memo::WithoutLineBreak("a\r\n"), "a");
    EXPECT_EQ(memo::WithoutLineBreak("a\n"), "a");
    EXPECT_EQ(memo::WithoutLineBreak("a"), "a");
}

TEST(MemoLines, TheSavedBlockHasItsHeaderAndEmptyLines) {
    std::tm now{};
    // tm_year counts from 1900, so 126 is 2026. The weekday is filled in by hand (4 is Thursday,
    // 목요일) because nothing here calls mktime to derive it.
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 17;
    now.tm_wday = 4;
    now.tm_hour = 9;
    now.tm_min = 5;
    const std::string expected = Cp("[Veskaro98 메모: 2026년 12월17일 목요일, 9시5분]") +
                                 "\r\n\r\n[Fr:kim] hello\r\n[To:lee] bye\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(memo::BuildSaveBlock({"[Fr:kim] hello", "[To:lee] bye"}, now), expected);
}

TEST(MemoLines, RecentFilesMoveDownAndOut) {
    memo::CRecentFiles files;
    files.Load("/a.txt|/b.txt|");
    EXPECT_EQ(files[0], "/a.txt");
    EXPECT_EQ(files[2], "");
    // The match ignores case, and a path already listed keeps its place instead of moving to the
    // front.
    files.Add("/B.TXT"); // already listed
    EXPECT_EQ(files.Store(), "/a.txt|/b.txt|");
    // The list holds five paths, newest first. The first three additions fill it to /e, /d, /c,
    // /a.txt, /b.txt; /f then pushes out /b.txt.
    for (const char* path : {"/c", "/d", "/e", "/f"}) {
        files.Add(path);
    }
    EXPECT_EQ(files.Store(), "/f|/e|/d|/c|/a.txt|");
    // '|' separates paths in the stored string, so a path containing it would load as two; it is
    // refused and the list stays as it was.
    files.Add("/bad|name");
    EXPECT_EQ(files[0], "/f");
    files.Remove(1);
    EXPECT_EQ(files.Store(), "/f|/d|/c|/a.txt|");
    // Later entries move up after each removal, so removing index 0 four times empties the list.
    // Index 9 is then out of range and changes nothing.
    files.Remove(0);
    files.Remove(0);
    files.Remove(0);
    files.Remove(0);
    files.Remove(9);
    EXPECT_EQ(files.Store(), "");
}

TEST(AwayList, StoredMessagesAndTheDefault) {
    const auto fallback = memo::ParseAwayList("");
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_TRUE(memo::IsDefaultAwayTitle(fallback[0].title));
    EXPECT_EQ(memo::AwayReply(fallback[0]), Cp("(부재중)지금은 응답할 수 없으니 잠시만 기다려 주세요."));

    const auto two = memo::ParseAwayList("a/b|c/d|");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].title, "c");
    EXPECT_EQ(two[1].message, "d");
    // Each entry is stored as title, '/', message and a closing '|', so parsing and formatting
    // give back the same string.
    EXPECT_EQ(memo::FormatAwayList(two), "a/b|c/d|");

    // Only a/b is kept: the well-formed c/d after the bad entry is dropped too.
    EXPECT_EQ(memo::ParseAwayList("a/b|/x|c/d|").size(), 1u); // an empty title ends the reading
    EXPECT_EQ(memo::ParseAwayList("a/|c/d|").size(), 1u);     // so does an empty message (default)
    EXPECT_EQ(memo::ParseAwayList("title only").size(), 1u);
    std::string many;
    for (int i = 0; i < 25; ++i) {
        many += "t" + std::to_string(i) + "/m|";
    }
    EXPECT_EQ(memo::ParseAwayList(many).size(), memo::kMaxAwayMessages);
}

} // namespace

namespace {

TEST(MemberProfile, FieldsIntroductionAndStatus) {
    const memo::MemberProfile full =
        memo::ParseMemberProfile(Cp("kim|김철수|학생|3/5|99/1/2|서울|바둑|안녕\r\n하세요|대화방|O|"), true);
    EXPECT_EQ(full.fields[0], "kim");
    EXPECT_EQ(full.fields[6], Cp("바둑"));
    EXPECT_EQ(full.note, Cp("1개월/3개월 사용 ID"));
    // The introduction's line break is removed, joining its two halves.
    EXPECT_EQ(full.introduction, Cp("안녕하세요"));
    EXPECT_EQ(full.status, Cp("현재메뉴 : 대화방\n대화초대 : 허용"));
    // The tenth field sets the invitation text: O gives 허용, while Q leaves the label with nothing
    // after it.
    EXPECT_EQ(memo::ParseMemberProfile("a|b|c|d|e|f|g|i|menu|Q|", false).status,
              Cp("현재메뉴 : menu\n대화초대 : "));
    EXPECT_EQ(memo::ParseMemberProfile("a|b|c|d|e|f|g|i|2026/12/17|", false).status,
              Cp("전회접속 : 2026/12/17"));
    // Seven fields: the rest stays empty.
    const memo::MemberProfile seven = memo::ParseMemberProfile("a|b|c|d|e|f|g|", false);
    EXPECT_EQ(seven.fields[6], "g");
    EXPECT_EQ(seven.introduction, "");
    EXPECT_EQ(seven.status, "");
    EXPECT_EQ(seven.note, "");
    EXPECT_EQ(memo::ParseMemberProfile("", false).fields[0], "");
}

} // namespace
