// item_cache_test.cpp: the TXT and IDX files of the list cache, their names and their deletion.
#include "controls/boardkit/listbase/item_cache.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace listbase {
namespace {

namespace fs = std::filesystem;

// Checks the list cache's path building, its two file formats and its deletion, with fixed strings
// and with real temporary folders. The path, item and read-mark tests work on text alone, while
// the deletion and whole-file tests build TempFolder trees with symlinks and look at the disk
// afterwards. Formatted content is fed back into its parser, so writer and reader have to agree.
// Refusal shows as an empty path, an empty optional, false or a count of 0.
TEST(CacheNameTest, HostNamesMakeFileNamesOnlyWhenTheyStayInTheFolder) {
    EXPECT_EQ(TxtCachePath("/t", "TOP.BBS2", 3, "120"), "/t/TOP.BBS2_3_120.TXT");
    EXPECT_EQ(IdxPath("/t", "TOP.BBS2", 3), "/t/_TOP.BBS2_3.IDX");
    EXPECT_EQ(CachedPicturePath("/t", "P", "7", 2, 0), "/t/P_7_2_0.JPG");
    // Each bad part is tried as the key and as the page, so a check on one position alone would
    // fail here; the empty part is refused like those with separators, wildcards or control bytes.
    for (const char* bad : {"../x", "a/b", "a\\b", "..", "a*", "a?", "a\nb", "a\x01", ""}) {
        EXPECT_EQ(TxtCachePath("/t", "PAGE", 1, bad), "") << bad;
        EXPECT_EQ(TxtCachePath("/t", bad, 1, "1"), "") << bad;
        EXPECT_EQ(IdxPath("/t", bad, 1), "") << bad;
    }
    // Without a temporary folder there is no cache.
    EXPECT_EQ(TxtCachePath("", "PAGE", 1, "1"), "");
    EXPECT_EQ(IdxPath("", "PAGE", 1), "");
}

TEST(ItemCacheFileTest, RoundTripsHeaderPicturesMediaAndText) {
    // The path is itself one of the marks: it stands in the content between the header and the
    // picture count, so formatting and parsing must be given the same one.
    const std::string path = "/tmp/x/P_1_12.TXT";
    struct Case {
        std::string header;
        int count;
        std::vector<PictureSize> sizes;
        std::string media;
        std::string text;
    } cases[] = {
        {" Title\r\n Writer\r\n", 0, {}, "", " line 1\r\n line 2\r\n"},
        {"", 2, {std::pair(320, 240), std::nullopt}, "song.ra", "no line end"},
        // A header holding the marks themselves does not move them.
        {" ##@@ odd header\r\n", 1, {std::pair(1, 2)}, "", " body ## and @@\r\n"},
    };
    for (const Case& c : cases) {
        const std::string content = FormatItemCache(path, c.header, c.count, c.sizes, c.media, c.text);
        EXPECT_EQ(content.find('\r'), std::string::npos) << "written with LF alone";
        const std::optional<ItemCache> back = ParseItemCache(content, path);
        ASSERT_TRUE(back.has_value());
        std::string header = c.header;
        // Carriage returns do not come back on reading: " Title\r\n Writer\r\n" returns as "
        // Title\n Writer\n", so the expected header and text are stripped the same way.
        std::erase(header, '\r');
        std::string text = c.text;
        std::erase(text, '\r');
        EXPECT_EQ(back->header, header);
        EXPECT_EQ(back->pictureCount, c.count);
        // The case with two pictures knows only the first size and gets one entry back, so sizes
        // can be shorter than pictureCount and must not be indexed by the count.
        EXPECT_EQ(back->sizes.size(), c.count == 2 ? 1u : static_cast<std::size_t>(c.count));
        EXPECT_EQ(back->media, c.media);
        EXPECT_EQ(back->text, text);
    }
}

TEST(ItemCacheFileTest, MalformedFilesAreRefused) {
    const std::string path = "/t/P_1_1.TXT";
    // Put between the path and "##", then between "##" and "@@". All marks are present and in
    // order in both cases, yet 300 bytes between two of them are too many.
    const std::string longGap(300, 'x');
    struct Case {
        std::string content;
        bool accepted;
    } cases[] = {
        {"head/t/P_1_1.TXT0|##@@text", true},
        {"head/t/P_1_1.TXT0|\r\n##@@te\r\nxt", true},
        {"head0|##@@text", false},           // no own path
        {"head/t/P_1_1.TXT0|@@text", false}, // no "##"
        {"head/t/P_1_1.TXT0|##text", false}, // no "@@"
        {"/t/P_1_1.TXT" + longGap + "##@@", false},
        {"/t/P_1_1.TXT##" + longGap + "@@", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseItemCache(c.content, path).has_value(), c.accepted) << c.content.substr(0, 40);
    }
    // An empty path would be found at the start of any content, so it is refused although "##" and
    // "@@" both follow.
    EXPECT_FALSE(ParseItemCache("x##@@", "").has_value());
}

TEST(ReadMarkFileTest, CountsAreBoundedByTheLinesPresent) {
    // The first line is a count that only limits how many marks are taken: 2147483648 with two
    // lines gives two marks, and 1 with two lines gives one. A line that is no number, or is above
    // 4294967295, yields no mark.
    struct Case {
        std::string content;
        std::vector<std::uint32_t> marks;
    } cases[] = {
        {"3\n12\n7\n70000\n", {12, 7, 70000}},
        {"3\r\n12\r\n7\r\n70000\r\n", {12, 7, 70000}},
        {"2147483648\n5\n6\n", {5, 6}},
        {"1\n5\n6\n", {5}},
        {"2\n5\nx\n", {5}},
        {"0\n5\n", {}},
        {"-4\n5\n", {}},
        {"", {}},
        {"2\n4294967295\n4294967296\n", {4294967295u}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseReadMarks(c.content), c.marks) << c.content;
    }
    // 65536 needs more than 16 bits and 4000000000 is above the signed 32-bit range, so a narrower
    // or signed type on either side would break the round trip.
    const std::vector<std::uint32_t> marks{1, 65536, 4000000000u};
    EXPECT_EQ(FormatReadMarks(marks), "3\n1\n65536\n4000000000\n");
    EXPECT_EQ(ParseReadMarks(FormatReadMarks(marks)), marks);
}

TEST(CacheDeleteTest, PatternsMatchLiterallyAndOnlyRegularFilesInTheFolder) {
    TempFolder folder;
    TempFolder outside;
    const std::string dir = folder.path().string();
    folder.Write("PAGE_1_5.TXT");
    folder.Write("page_2_6.txt");
    folder.Write("_PAGE_1.IDX");
    folder.Write("OTHER_1_5.TXT");
    folder.Write("PAGEX.TXT.bak");
    folder.Write("sub/PAGE_1_9.TXT");
    const fs::path victim = outside.Write("PAGE_1_7.TXT");
    // The link's name matches the pattern used below, so only its file type can keep it out of the
    // count; both the link and the file it points to must survive.
    fs::create_symlink(victim, folder.path() / "PAGE_1_7.TXT");

    // The two are PAGE_1_5.TXT and page_2_6.txt, since letter case is ignored. PAGEX.TXT.bak goes
    // on after ".TXT", and the match in "sub" stays because subfolders are not entered.
    EXPECT_EQ(DeleteMatchingFiles(dir, "PAGE*.TXT"), 2);
    EXPECT_FALSE(fs::exists(folder.path() / "PAGE_1_5.TXT"));
    EXPECT_FALSE(fs::exists(folder.path() / "page_2_6.txt"));
    EXPECT_TRUE(fs::exists(folder.path() / "OTHER_1_5.TXT"));
    EXPECT_TRUE(fs::exists(folder.path() / "PAGEX.TXT.bak"));
    EXPECT_TRUE(fs::exists(folder.path() / "sub/PAGE_1_9.TXT"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "PAGE_1_7.TXT"));
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_EQ(DeleteMatchingFiles(dir, "_PAGE*.IDX"), 1);
    // "*" matches every name, so an empty folder must mean no folder and not the current one.
    EXPECT_EQ(DeleteMatchingFiles("", "*"), 0);

    EXPECT_TRUE(MatchPattern("*.TXT", "a.txt"));
    // One of the stars has to run over a "B" to reach the final "C".
    EXPECT_TRUE(MatchPattern("A*B*C", "AxxBxxBxC"));
    // Only "*" is a wildcard; "?" stands for itself, as the next check shows.
    EXPECT_FALSE(MatchPattern("A?C", "ABC"));
    EXPECT_TRUE(MatchPattern("A?C", "A?C"));
}

TEST(CacheFileTest, ReadsOnlyRegularFilesAndWritesWhole) {
    TempFolder folder;
    const std::string file = (folder.path() / "a.TXT").string();
    // The length is given so that the string keeps the zero byte and the "y" after it; writing and
    // reading must not stop at the zero.
    EXPECT_TRUE(WriteWholeFile(file, std::string("x\0y", 3)));
    EXPECT_EQ(ReadWholeFile(file), std::string("x\0y", 3));
    EXPECT_FALSE(ReadWholeFile(folder.path().string()).has_value());
    // The target is the file just read with success, so the refusal comes from the link alone.
    fs::create_symlink(file, folder.path() / "link.TXT");
    EXPECT_FALSE(ReadWholeFile((folder.path() / "link.TXT").string()).has_value());
    // A missing parent folder is not created; the write fails instead.
    EXPECT_FALSE(WriteWholeFile((folder.path() / "none" / "a.TXT").string(), "x"));
}

} // namespace
} // namespace listbase
