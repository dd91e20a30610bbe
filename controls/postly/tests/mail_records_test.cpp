// mail_records_test.cpp: the mailbox's record rules as tables: packed rows, tabs, column roles and
// widths, key ranges, marks, banner notices and the stored banner's freshness.
#include "controls/postly/mail_records.h"
#include "controls/postly/postly_texts.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace postly;

TEST(MailRecords, PackedRowsAreCutByWidthAndNeverReadPastTheirField) {
    const struct {
        const char* row;
        std::vector<int> widths;
        const char* rebuilt;
    } cases[] = {
        // Two fields under widths 3, 5, 8: a cell of 6 bytes and one of 9 from the last field.
        {"*|aaaaaabbbbbbbbb|", {3, 5, 8}, "*|aaaaaa|bbbbbbbbb|"},
        // A short packed field gives empty cells.
        {"*|aaa|", {3, 5, 8}, "*|aaa||"},
        {"|", {2, 2, 2}, "|||"},
        // Enough fields: unchanged.
        {"a|b|c|", {1, 1, 1}, "a|b|c|"},
        {"a|b|c|d|", {1, 1, 1}, "a|b|c|d|"},
        // A negative width takes one byte.
        {"x|abc|", {1, -4, 1}, "x|a|bc|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RebuildPackedRow(c.row, c.widths), c.rebuilt) << c.row;
    }
}

TEST(MailRecords, StatusFieldsChooseTheTab) {
    EXPECT_EQ(BoxOfRow(">"), 2);
    EXPECT_EQ(BoxOfRow("*>"), 2);
    EXPECT_EQ(BoxOfRow("*"), 1);
    EXPECT_EQ(BoxOfRow(""), 0);
    EXPECT_EQ(BoxOfRow("N"), 0);
}

TEST(MailRecords, TitlesNameTheKeyCountAndSubjectColumns) {
    const std::string number = std::string(kRightNumber);   // "번호"
    const std::string views = std::string(kRightViews);     // "조회"
    const std::string subject = std::string(kTitleSubject); // "제목"
    const ColumnRoles roles = ChooseColumnRoles({"S", number, "ID", subject, views}, 1);
    EXPECT_EQ(roles.keyColumn, 1);
    EXPECT_EQ(roles.countColumn, 4);
    EXPECT_EQ(roles.subjectColumn, 3);
    // 'N' also names the key, and the first such title wins; without one the key stays.
    EXPECT_EQ(ChooseColumnRoles({"S", "x", "No", number}, 1).keyColumn, 2);
    EXPECT_EQ(ChooseColumnRoles({"a", "b"}, 3).keyColumn, 3);
    // The trail byte 0x4E of a double-byte character is not an 'N' of its own.
    EXPECT_FALSE(platform::ContainsText("\xB4\x4E", "N"));
    EXPECT_TRUE(platform::ContainsText("a\xB4\x4EN", "N"));
}

TEST(MailRecords, ColumnsTakeTheirWidthsFromTheFontAndExtraFieldsGetBlankTitles) {
    const std::string number = kRightNumber;
    // Font height -16: unit 12. Key column 1 gets 25 more.
    auto columns = PlanColumns({"1", "5", "20"}, {"S", number, "T"}, 3, 1, -16);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].width, 12);
    EXPECT_EQ(columns[1].width, 12 * 5 + 25);
    EXPECT_TRUE(columns[1].right);
    EXPECT_FALSE(columns[2].right);
    // A row of five fields under three titles: two blank-titled columns of ten units.
    columns = PlanColumns({"1", "5", "20"}, {"S", number, "T"}, 5, 4, 0);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[3].title, "          ");
    EXPECT_EQ(columns[3].width, 130);
    EXPECT_EQ(columns[4].width, 150); // the key column past the titles gets 20 more
    EXPECT_EQ(columns[1].width, 65);
    // Widths from the host stay within what a column can take.
    columns = PlanColumns({"99999999999", "-5"}, {"a", "b"}, 2, 0, -16);
    EXPECT_EQ(columns[0].width, 32767);
    EXPECT_EQ(columns[1].width, 0);
    // Fewer widths than titles: only the pairs count.
    EXPECT_EQ(PlanColumns({"2"}, {"a", "b"}, 1, 1, -12).size(), 1u);
}

TEST(MailRecords, SelectedNumbersJoinIntoRanges) {
    const struct {
        std::vector<int> numbers;
        const char* text;
    } cases[] = {
        {{10, 9, 8, 5, 4}, "10-8,5-4"}, {{7, 5}, "7,5"},      {{3}, "3"}, {{}, ""}, {{1, 2, 3}, "1-3"},
        {{5, 7, 8}, "5,7-8"},           {{4, 5, 9}, "4-5,9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinKeyRanges(c.numbers), c.text);
    }
}

TEST(MailRecords, KeysReadTheirLeadingNumberAndMarksToggle) {
    EXPECT_EQ(KeyNumber("123"), 123);
    EXPECT_EQ(KeyNumber(" 42abc"), 42);
    EXPECT_EQ(KeyNumber("abc"), 0);
    EXPECT_EQ(KeyNumber("99999999999999"), 0x7FFFFFFF);
    DeleteMarks marks;
    EXPECT_TRUE(marks.Toggle(5));
    EXPECT_TRUE(marks.Toggle(3));
    EXPECT_TRUE(marks.Contains(5));
    EXPECT_EQ(marks.Joined(), "5,3");
    EXPECT_FALSE(marks.Toggle(5));
    EXPECT_EQ(marks.Joined(), "3");
}

TEST(MailRecords, BannerNoticesMustNameAFileInThePictureFolder) {
    const std::filesystem::path folder = "/root/IMAGEON";
    const auto ok = ParseBannerNotice("A|/root/IMAGEON/ad.gif|100|", folder);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->kind, 'A');
    EXPECT_EQ(ok->path, "/root/IMAGEON/ad.gif");
    EXPECT_TRUE(ParseBannerNotice("C|/root/IMAGEON/ad.gif|1|", "/root/IMAGEON/"));
    for (const char* bad : {"A|/root/IMAGEON/ad.gif|", "A|/root/IMAGEON/ad.gif|1|x|", "X|/root/IMAGEON/a|1|",
                            "A|/root/IMAGEON/../etc/passwd|1|", "A|/etc/ad.gif|1|", "A|ad.gif|1|",
                            "A|/root/IMAGEON/sub/ad.gif|1|", "AB|/root/IMAGEON/ad.gif|1|", ""}) {
        EXPECT_FALSE(ParseBannerNotice(bad, folder)) << bad;
    }
}

TEST(MailRecords, AStoredBannerIsFreshOnlyWithATimeFileNotBelowTheHosts) {
    TempFolder root;
    const auto pictures = root.path() / "IMAGEON";
    const auto times = root.path() / "TIME";
    root.Write("IMAGEON/AD1.GIF", "gif");
    root.Write("TIME/ad1.tim", "9912310000");
    root.Write("IMAGEON/ad2.jpg", "jpg");
    root.Write("TIME/AD2.TIM", "0001010000");
    root.Write("IMAGEON/short.jpg", "jpg");
    root.Write("TIME/short.TIM", "00010");
    root.Write("IMAGEON/alone.jpg", "jpg");
    const struct {
        const char* name;
        const char* host;
        bool fresh;
    } cases[] = {
        {"ad1.gif", "0001010000", false}, // 1999 against 2000
        {"ad1.gif", "9912310000", true},
        {"ad1.gif", "9801010000", true},
        {"ad2.jpg", "9912310000", true},
        {"ad2.jpg", "", true},
        {"short.jpg", "", false},   // a time file of fewer than 10 bytes
        {"alone.jpg", "", false},   // no time file
        {"missing.jpg", "", false}, // no picture
        {"", "", false},            // no name
        {"../IMAGEON/ad2.jpg", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsStoredBannerFresh(pictures, times, c.name, c.host), c.fresh) << c.name << " " << c.host;
    }
}

TEST(MailRecords, OnlyPlainPageNamesEnterCachePatterns) {
    EXPECT_TRUE(IsCachePageName("MAIL.1"));
    for (const char* bad : {"", "*", "a?b", "../x", "a/b", "a\\b"}) {
        EXPECT_FALSE(IsCachePageName(bad)) << bad;
    }
}

} // namespace
