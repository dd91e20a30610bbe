// picture_records_test.cpp: item picture counts and sizes, picture data records and the files they
// may name, cache names, the picture window's place and media names.
#include "controls/boardkit/listbase/picture_records.h"

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace listbase {
namespace {

using Size = std::pair<int, int>;

// Checks the rules for item pictures and media mostly on plain text and rectangles; the stream
// folder test alone creates files. Each table pairs an input with its result, where an empty
// optional, string or argument list means refusal. The cases lean on input the host could send
// badly: huge counts, missing fields, links and paths that leave their folder.
TEST(ItemPicturesTest, CountCappedAndSizesOnlyFromFieldsPresent) {
    // Sizes start at field 2, so field 2 belongs to picture 0. A bad size leaves an empty entry
    // and does not move the next one: in "12 x", "30 40" the second stays entry 1.
    struct Case {
        std::vector<std::string> fields;
        int count;
        std::vector<PictureSize> sizes; // the first entries
    } cases[] = {
        {{"Y", "3", "640 480", "", "-5 7"}, 3, {Size{640, 480}, std::nullopt, std::nullopt}},
        {{"Y", "2", "0 0", "abc"}, 2, {std::nullopt, std::nullopt}},
        {{"Y", "2", "12 x", "30 40"}, 2, {std::nullopt, Size{30, 40}}},
        {{"Y", "100000", "1 2", "3 4"}, kMaxPictures, {Size{1, 2}, Size{3, 4}, std::nullopt}},
        {{"Y", "0"}, 0, {}},
        {{"Y", "-4", "1 2"}, 0, {}},
        {{"Y", "abc"}, 0, {}},
        {{"Y"}, 0, {}},
    };
    for (const Case& c : cases) {
        const ItemPictures pictures = ParseItemPictures(c.fields);
        EXPECT_EQ(pictures.count, c.count) << c.fields.size() << " fields, count " << c.count;
        // The length follows the count even where size fields are missing, so 100000 gives 256
        // entries from two fields. A wrong length must end the test here, because the loop below
        // indexes the vector.
        ASSERT_EQ(pictures.sizes.size(), static_cast<std::size_t>(c.count));
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(pictures.sizes[i], c.sizes[i]) << "count " << c.count << " entry " << i;
        }
    }
}

TEST(PictureRecordTest, OnlyThreeFieldsWithAKnownStep) {
    // The closing "|" may be absent, but a fourth field is refused. The step is the first byte of
    // its field alone, so "Bxx" counts as 'B'.
    struct Case {
        const char* record;
        char step; // 0: ignored
        const char* path;
    } cases[] = {
        {"A|/s/p.jpg|5|", 'A', "/s/p.jpg"},
        {"C|/s/p.jpg|5", 'C', "/s/p.jpg"},
        {"B|p|0|", 'B', "p"},
        {"Bxx|p|0|", 'B', "p"},
        {"N|p|0|", 0, ""},
        {"A|p|", 0, ""},
        {"A|p|1|2|", 0, ""},
        {"|p|1|", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const std::optional<PictureRecord> record = ParsePictureRecord(c.record);
        ASSERT_EQ(record.has_value(), c.step != 0) << c.record;
        if (record) {
            EXPECT_EQ(record->step, c.step) << c.record;
            EXPECT_EQ(record->path, c.path) << c.record;
        }
    }
}

TEST(PictureRecordTest, AFileIsUsedOnlyInsideTheStreamFolder) {
    namespace fs = std::filesystem;
    TempFolder temp;
    // Results come back with links resolved, so the root is resolved too; a temporary folder
    // reached through a link would otherwise differ in the comparisons.
    const fs::path root = fs::canonical(temp.path());
    const fs::path stream = root / "stream";
    fs::create_directories(stream / "sub");
    std::ofstream(stream / "p.jpg") << "x";
    std::ofstream(stream / "sub" / "q.gif") << "x";
    std::ofstream(root / "secret") << "x";
    // The link lies inside the folder but its target does not, which only shows once links are
    // resolved.
    fs::create_symlink(root / "secret", stream / "link.jpg");

    const std::string folder = stream.string();
    EXPECT_EQ(ResolveStreamFile(folder, (stream / "p.jpg").string()), (stream / "p.jpg").string());
    EXPECT_EQ(ResolveStreamFile(folder, (stream / "sub" / "q.gif").string()),
              (stream / "sub" / "q.gif").string());
    // The path with ".." begins with the stream folder's own text, so comparing raw prefixes would
    // accept it. "sub" is inside but is a folder, not a regular file.
    for (const fs::path& bad : {stream / "missing.jpg", stream / ".." / "secret", stream / "link.jpg",
                                stream / "sub", root / "secret"}) {
        EXPECT_FALSE(ResolveStreamFile(folder, bad.string())) << bad;
    }
    EXPECT_FALSE(ResolveStreamFile("", (stream / "p.jpg").string()));
}

TEST(PictureCacheTest, ExtensionAndName) {
    // In "/s.d/a" the last dot belongs to the folder, so the file has no extension. "jpegx" is one
    // letter too long, and the byte 0xB0 is no ASCII letter or digit.
    struct Case {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/s/a.gif", "GIF"}, {"/s/a.jpg", "JPG"},    {"/s/a.JPEG", "JPEG"},
        {"/s/a", "JPG"},     {"/s/a.jpegx", "JPG"},  {"/s/a.", "JPG"},
        {"/s.d/a", "JPG"},   {"/s/a.j\xB0g", "JPG"}, {"/s/a.g*f", "JPG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CacheExtension(c.path), c.extension) << c.path;
    }
    // The extension is used as given; upper case is the work of CacheExtension.
    EXPECT_EQ(PictureCachePath("/t", "P", "7", 3, 2, "gif"), "/t/P_7_3_2.gif");
    EXPECT_EQ(PictureCachePath("/t", "P", "7", 3, -1, "JPG"), "/t/P_7_3_0.JPG");
    EXPECT_EQ(PictureCachePath("/t", "P", "../7", 3, 2, "JPG"), "");
    EXPECT_EQ(PictureCachePath("", "P", "7", 3, 2, "JPG"), "");
}

TEST(PicturePlacementTest, SizedUnsizedAndWiderThanTheControl) {
    PicturePlacement p = PlacePicture({100, 80}, 20, {400, 300});
    EXPECT_EQ(p.create, QRect(3, 20, 100, 80));
    // Only the height changes after creation: it fills the control down to 3 above its lower edge,
    // 300 - 20 - 3 = 277.
    EXPECT_EQ(p.placed, QRect(3, 20, 100, 277));
    EXPECT_TRUE(p.shown);

    p = PlacePicture({500, 80}, 20, {400, 300});
    // The width is limited to 400 - 9 = 391 only while the window is created; the placed one has
    // the picture's full 500.
    EXPECT_EQ(p.create.width(), 391);
    EXPECT_EQ(p.placed.width(), 500);

    // One side of 0 is enough to make a size unusable.
    for (const QSize unsized : {QSize(-1, -1), QSize(0, 50), QSize(50, 0)}) {
        p = PlacePicture(unsized, 20, {400, 300});
        EXPECT_EQ(p.placed, QRect(3, 20, 1, 1)) << unsized.width() << "x" << unsized.height();
        EXPECT_FALSE(p.shown);
    }
}

TEST(MediaTest, NamesKindsAndVideoArguments) {
    // The first field that names a clip wins, so CLIP.RM is taken before B.VIV. The endings count
    // in upper case only, as "movie.viv" shows.
    struct Case {
        const char* record;
        const char* name;
        MediaKind kind;
    } cases[] = {
        {"x|SONG.RA|", "SONG.RA", MediaKind::kSound},
        {"A.TXT|CLIP.RM|B.VIV|", "CLIP.RM", MediaKind::kSound},
        {"1|MOVIE.VIV|", "MOVIE.VIV", MediaKind::kVideo},
        {"1|movie.viv|", "", MediaKind::kNone},
        {"plain|record|", "", MediaKind::kNone},
        {"", "", MediaKind::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindMediaName(c.record), c.name) << c.record;
        EXPECT_EQ(KindOfMedia(c.name), c.kind) << c.record;
    }
    // A name, or the path of a clip the driver wrote into the temporary folder.
    EXPECT_EQ(VideoPlayerArguments("M.VIV", QRect(100, 100, 400, 300), "/r/TEMP"),
              (std::vector<std::string>{"-fM.VIV", "-x209", "-y177"}));
    // A closing "/" on the clip folder makes no difference. The offsets are the rectangle's centre
    // less half the window in whole numbers: (100 + 499) / 2 - 90 = 209 and (100 + 399) / 2 - 72 =
    // 177.
    EXPECT_EQ(VideoPlayerArguments("/r/TEMP/M.VIV", QRect(100, 100, 400, 300), "/r/TEMP/"),
              (std::vector<std::string>{"-f/r/TEMP/M.VIV", "-x209", "-y177"}));
    // "/r/TEMPX/M.VIV" shares only the beginning of the folder's text, and "/r/TEMP/" names no
    // file. The line feed in "M.VIV\n-x" is a control byte.
    for (const char* bad : {"", "../M.VIV", "a\\M.VIV", "M.VIV\n-x", "/r/TEMP/../M.VIV", "/r/TEMP/a/M.VIV",
                            "/r/TEMPX/M.VIV", "r/TEMP/M.VIV", "/r/TEMP/"}) {
        EXPECT_TRUE(VideoPlayerArguments(bad, QRect(0, 0, 10, 10), "/r/TEMP").empty()) << bad;
    }
    // Without a clip folder no path is accepted, not even the one that passed above.
    EXPECT_TRUE(VideoPlayerArguments("/r/TEMP/M.VIV", QRect(0, 0, 10, 10), "").empty());
}

} // namespace
} // namespace listbase
