// ad_records_test.cpp: the advertisement control's host records and date check as tables: host text
// lines, picture part records with their refusals, the date check against a small picture cache,
// and where lines and pictures are placed.
#include "controls/ad/ad_layout.h"
#include "controls/ad/ad_records.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(AdLines, SplitAtRunsOfLineEndsUpToTheFirstNul) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo", {"one", "two"}},
        {"\r\n\r\none\n\n\rtwo\r", {"one", "two"}},
        {"one\0two"s, {"one"}},
        {"", {}},
        {"\r\n", {}},
        {"\xB0\xA1\xB3\xAA\n\xB4", {"\xB0\xA1\xB3\xAA", "\xB4"}}, // CP949 cut mid-character stays a byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitAdLines(c.text), c.lines) << c.text;
    }
}

TEST(AdPictureRecord, ThreeFieldsInsideThePictureFolderAreTaken) {
    const std::filesystem::path folder = "/root/IMAGEON";
    const auto a = ParseAdPictureRecord("A|/root/IMAGEON/pic.jpg|4096|\0"s, folder);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->kind, 'A');
    EXPECT_EQ(a->path, "/root/IMAGEON/pic.jpg");
    EXPECT_EQ(a->size, 4096);
    // A folder given with its separator, and a kind longer than one character.
    const auto b = ParseAdPictureRecord("Bx|/root/IMAGEON/pic.jpg|0|", "/root/IMAGEON/");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kind, 'B');
    EXPECT_EQ(ParseAdPictureRecord("|/root/IMAGEON/p.gif|99999999999|", folder)->kind, '\0');
}

TEST(AdPictureRecord, MalformedOrOutsideRecordsAreRefused) {
    const std::filesystem::path folder = "/root/IMAGEON";
    const std::string longName(300, 'x');
    for (const std::string& record : {
             "A|/root/IMAGEON/pic.jpg|"s,                // two separators
             "A|/root/IMAGEON/pic.jpg|12|x|"s,           // four
             "A|/root/IMAGEON/pic.jpg||"s,               // empty size
             "A|/root/IMAGEON/pic.jpg|12a|"s,            // not a number
             "A|/root/IMAGEON/pic.jpg|-1|"s,             // not a number
             "A|/root/IMAGEON/pic.jpg|123456789012|"s,   // 12 digits
             "A||12|"s,                                  // no path
             "A|/root/OTHER/pic.jpg|12|"s,               // another folder
             "A|/root/IMAGEON/../BIN/x.so|12|"s,         // climbs out
             "A|/root/IMAGEON/sub/pic.jpg|12|"s,         // below it
             "A|/root/IMAGEON|12|"s,                     // the folder itself
             "A|pic.jpg|12|"s,                           // relative
             "A|/root/IMAGEON/" + longName + ".jpg|12|", // over 259 bytes
             "A|/root/IMAGEON/pic.jpg\0|12|"s,           // cut by a NUL
         }) {
        EXPECT_FALSE(ParseAdPictureRecord(record, folder)) << record;
    }
}

class AdDateCheckTest : public ::testing::Test {
protected:
    AdDateCheck Check(const std::string& name, const std::string& wanted) {
        return CheckAdDate(cache.path() / "IMAGEON", cache.path() / "TIME", name, wanted);
    }
    TempFolder cache;
};

TEST_F(AdDateCheckTest, CachedPicturesAgainstWantedDates) {
    cache.Write("IMAGEON/PIC.GIF");
    cache.Write("TIME/pic.tim", "9912312359"); // the driver writes the date file in lower case
    cache.Write("IMAGEON/new.jpg");
    cache.Write("TIME/NEW.TIM", "0001010000 and more");
    cache.Write("IMAGEON/late.jpg");
    cache.Write("TIME/late.tim", "0912312359");
    cache.Write("IMAGEON/short.jpg");
    cache.Write("TIME/short.tim", "991");
    cache.Write("IMAGEON/nul.jpg");
    cache.Write("TIME/nul.tim", "\0\0\0\0\0\0\0\0\0\0"s);
    cache.Write("IMAGEON/nodate.jpg");
    cache.Write("IMAGEON/plain");
    cache.Write("TIME/plain.tim", "9912312359");
    cache.Write("IMAGEON/dir.jpg/inside");
    cache.Write("IMAGEON/dated.jpg");
    cache.Write("TIME/dated.tim/inside");

    const struct {
        std::string name;
        std::string wanted;
        AdDateCheck result;
    } cases[] = {
        {"", "9912312359", kAdNoName},
        {"pic.gif", "9912312359", kAdCurrent}, // equal, found whatever the case
        {"pic.gif", "9901010000", kAdCurrent}, // newer
        {"pic.gif", "9912312400", kAdStale},
        {"new.jpg", "9912312359", kAdCurrent}, // 2000 is after 1999
        {"pic.gif", "0001010000", kAdStale},
        {"late.jpg", "1001010000", kAdStale}, // 2009 is before 2010
        {"late.jpg", "", kAdCurrent},         // no wanted date: any cached copy will do
        {"short.jpg", "", kAdStale},          // 3-byte date file
        {"nul.jpg", "9001010000", kAdStale},
        {"nodate.jpg", "", kAdStale},
        {"plain", "", kAdStale}, // no extension, no date file
        {"absent.jpg", "", kAdMissing},
        {"dir.jpg", "", kAdNoName},  // a folder in the picture's place
        {"dated.jpg", "", kAdStale}, // a folder in the date file's place
        {"../IMAGEON/pic.gif", "", kAdNoName},
        {"TIME/pic.tim", "", kAdNoName},
        {"c:pic.gif", "", kAdNoName},
        {"pic\x01.gif", "", kAdNoName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check(c.name, c.wanted), c.result) << c.name << " wanting " << c.wanted;
    }
}

TEST(AdLayout, LinesStandAroundTheMiddleOrFromTheTop) {
    const QRect bounds(0, 0, 400, 60);
    EXPECT_EQ(AdLineRect(bounds, 1, 0), QRect(0, 23, 400, 14));
    EXPECT_EQ(AdLineRect(bounds, 2, 0), QRect(0, 16, 400, 44));
    EXPECT_EQ(AdLineRect(bounds, 2, 1), QRect(0, 30, 400, 30));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(AdLineRect(bounds, 4, i), QRect(0, 14 * i, 400, 14));
    }
    EXPECT_EQ(AdLineRect(QRect(5, 10, 100, 40), 1, 0), QRect(5, 28, 100, 14));
}

TEST(AdLayout, PicturesAreCentredWhereSmallerAndNeverScaled) {
    EXPECT_EQ(AdFitRect(QSize(100, 20), QSize(400, 60)), QRect(150, 20, 100, 20));
    EXPECT_EQ(AdFitRect(QSize(401, 20), QSize(400, 60)), QRect(0, 20, 401, 20));
    EXPECT_EQ(AdFitRect(QSize(101, 61), QSize(400, 60)), QRect(149, 0, 101, 61));
    EXPECT_EQ(AdFitRect(QSize(400, 60), QSize(400, 60)), QRect(0, 0, 400, 60));
}

} // namespace
