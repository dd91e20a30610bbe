// mail_records_test.cpp: the mailbox's record rules as tables: tabs, the mail column rule, key
// ranges, marks, banner notices and the stored banner's freshness.
#include "controls/postly/mail_records.h"
#include "controls/postly/postly_texts.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace postly;

// Checks the mailbox's rules for rows, columns, delete marks, banners and page names with fixed
// inputs and exact results. Most tests hand plain values to a function and look at the returned
// value; DeleteMarks is the exception, since its answers depend on the earlier toggles. Banner
// freshness is tried against real files in a temporary folder, which must be written before the
// table is run.
TEST(MailRecords, StatusFieldsChooseTheTab) {
    EXPECT_EQ(BoxOfRow(">"), 2);
    EXPECT_EQ(BoxOfRow("*>"), 2);
    EXPECT_EQ(BoxOfRow("*"), 1);
    EXPECT_EQ(BoxOfRow(""), 0);
    EXPECT_EQ(BoxOfRow("N"), 0);
}

TEST(MailRecords, MailRightAlignsFewerHeadingsAndWidensTheKeyBy20PastTheTitles) {
    const std::string number = kRightNumber;
    const std::string hoesu = "\xC8\xB8\xBC\xF6"; // 회수: right-aligned in the lists only
    // Five columns are asked for with only three headings. Place 3 is filled with ten blanks and a
    // width of 130, and place 4 comes out 20 wider, at 150.
    const auto columns = MakeColumns({"1", "5", "20"}, {"S", number, hoesu}, 5, 0, 4, kMailColumns);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_TRUE(columns[1].rightAligned);
    EXPECT_FALSE(columns[2].rightAligned);
    EXPECT_EQ(columns[3].heading, "          ");
    EXPECT_EQ(columns[3].width, 130);
    EXPECT_EQ(columns[4].width, 150);
}

TEST(MailRecords, SelectedNumbersJoinIntoRanges) {
    // Neighbours one apart join in either direction, and two are enough: 5 and 4 give "5-4". The
    // given order is kept, and a gap starts a new part, as in "5,7-8".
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

TEST(MailRecords, MarksToggleAndKeepTheirOrder) {
    DeleteMarks marks;
    // Toggle returns the new state: true when the number is now marked, false when the call
    // removed it.
    EXPECT_TRUE(marks.Toggle(5));
    EXPECT_TRUE(marks.Toggle(3));
    EXPECT_TRUE(marks.Contains(5));
    EXPECT_EQ(marks.Joined(), "5,3");
    EXPECT_FALSE(marks.Toggle(5));
    EXPECT_EQ(marks.Joined(), "3");
}

TEST(MailRecords, BannerNoticesMustNameAFileInThePictureFolder) {
    const std::filesystem::path folder = "/root/IMAGEON";
    // The folder is not created here, so a notice is judged by its text and the file need not
    // exist yet.
    const auto ok = ParseBannerNotice("A|/root/IMAGEON/ad.gif|100|", folder);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->kind, 'A');
    EXPECT_EQ(ok->path, "/root/IMAGEON/ad.gif");
    EXPECT_TRUE(ParseBannerNotice("C|/root/IMAGEON/ad.gif|1|", "/root/IMAGEON/"));
    // The rows break one rule each: too few or too many fields, an unknown kind or one of two
    // letters, a path leaving the folder, outside it, relative or in a subfolder, and an empty
    // notice.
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
    // Names on disk and in the table differ in case on purpose, for pictures and time files alike:
    // "ad1.gif" must find AD1.GIF and ad1.tim.
    root.Write("IMAGEON/AD1.GIF", "gif");
    root.Write("TIME/ad1.tim", "9912310000");
    root.Write("IMAGEON/ad2.jpg", "jpg");
    root.Write("TIME/AD2.TIM", "0001010000");
    root.Write("IMAGEON/short.jpg", "jpg");
    root.Write("TIME/short.TIM", "00010");
    root.Write("IMAGEON/alone.jpg", "jpg");
    // Times start with a two-digit year, so a plain text comparison would rank 99 above 00. Here
    // 9912310000 is older than 0001010000, and an equal time still counts as fresh. The last row
    // leads to a picture that exists, yet is refused because the name holds a path.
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
    // A wildcard would make the pattern match other pages' files, and a separator would lead it
    // into another folder; a dot inside the name is harmless.
    for (const char* bad : {"", "*", "a?b", "../x", "a/b", "a\\b"}) {
        EXPECT_FALSE(IsCachePageName(bad)) << bad;
    }
}

} // namespace
