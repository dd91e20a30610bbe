// file_names_test.cpp: the name-vs-path guard and case-insensitive lookup in real folders.
#include "platform/files/file_names.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace platform;

namespace {

const std::string kHangul = "\xC7\xD1\xB1\xDB"; // "한글"
// Two extended CP949 characters whose trail bytes are 'A' and 'a': different characters, so a
// case-blind comparison must not match them.
const std::string kGakA = "\x81\x41";      // "갂"
const std::string kGakLowerA = "\x81\x61"; // "갵"

} // namespace

TEST(FileNames, PlainNameAndJoinGuard) {
    const std::optional<std::string> refused;
    // An empty joined means that JoinInside must refuse the name. The two results are separate:
    // IMAGE\logo.gif is not a plain name, yet it may be joined, and its backslash becomes a slash.
    struct Case {
        std::string name;
        bool plain;
        std::optional<std::string> joined; // below the folder
    } cases[] = {
        {"LOGIN.BMP", true, "LOGIN.BMP"},
        {kHangul + ".txt", true, kHangul + ".txt"},
        {kGakA + kGakLowerA, true, kGakA + kGakLowerA},
        {"name with spaces", true, "name with spaces"},
        {"...", true, "..."},
        {"", false, refused},
        {".", false, refused},
        {"..", false, refused},
        {"..\\x", false, refused},
        {"../x", false, refused},
        {"a\\..\\..\\x", false, refused},
        {"/etc/passwd", false, refused},
        {"\\x", false, refused},
        {"a\\", false, refused},
        {"a\\\\b", false, refused},
        {"IMAGE\\logo.gif", false, "IMAGE/logo.gif"},
        {kHangul + "\\" + kHangul, false, kHangul + "/" + kHangul},
        {"sub/dir/file", false, "sub/dir/file"},
        {std::string("a\0b", 3), false, refused},
    };
    // The test does not create this folder; the expected results follow from the path text alone.
    const std::filesystem::path folder = "/root/TEMP";
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
        auto joined = JoinInside(folder, c.name);
        // This has to stop the test on a mismatch, because c.joined is dereferenced below on the
        // strength of joined having a value.
        ASSERT_EQ(joined.has_value(), c.joined.has_value()) << c.name;
        if (joined) {
            EXPECT_EQ(*joined, folder / *c.joined);
        }
    }
}

TEST(FileNames, FindsNamesWithoutRegardToCase) {
    TempFolder dir;
    dir.Write("Go.Ini");
    // The path is built from raw bytes, so the name on disk holds the CP949 bytes unchanged.
    dir.Write(kHangul + "Data.TXT");
    dir.Write(kGakA + ".dat");
    std::filesystem::create_directory(dir.path() / "Image");

    EXPECT_EQ(FindFileNoCase(dir.path(), "GO.INI"), dir.path() / "Go.Ini");
    EXPECT_EQ(FindFileNoCase(dir.path(), "go.ini"), dir.path() / "Go.Ini");
    EXPECT_EQ(FindFileNoCase(dir.path(), kHangul + "data.txt"), dir.path() / (kHangul + "Data.TXT"));
    EXPECT_EQ(FindFileNoCase(dir.path(), "IMAGE"), dir.path() / "Image");
    // Folding byte by byte would turn the trail byte 0x61 into 0x41 and match the file written
    // above. The lookup has to step over two-byte characters as units.
    EXPECT_FALSE(FindFileNoCase(dir.path(), kGakLowerA + ".dat")); // trail bytes are not letters
    EXPECT_FALSE(FindFileNoCase(dir.path(), "Version.Ini"));
    // A lookup in one folder takes a plain name only, so a separator gives no result even though
    // Go.Ini exists.
    EXPECT_FALSE(FindFileNoCase(dir.path(), "..\\Go.Ini"));
    // A folder that cannot be read counts as no match and does not throw.
    EXPECT_FALSE(FindFileNoCase(dir.path() / "missing", "Go.Ini"));
}

TEST(FileNames, ExactNameWinsThenTheSmallestMatch) {
    TempFolder dir;
    // These three names differ only in case, so the test needs a file system that keeps them as
    // separate files.
    dir.Write("readme.TXT");
    dir.Write("README.txt");
    dir.Write("ReadMe.Txt");
    EXPECT_EQ(FindFileNoCase(dir.path(), "ReadMe.Txt"), dir.path() / "ReadMe.Txt");
    // No name matches exactly, so the smallest in byte order is taken: README.txt comes before
    // ReadMe.Txt because E (0x45) is below e (0x65), and both come before readme.TXT because R is
    // below r. The result therefore does not depend on the order in which the folder lists its
    // files.
    EXPECT_EQ(FindFileNoCase(dir.path(), "readme.txt"), dir.path() / "README.txt");
}

TEST(FileNames, ResolvesEachComponentOfARelativePath) {
    TempFolder dir;
    dir.Write("ZVS/Main/Page01.zvs");
    EXPECT_EQ(ResolvePathNoCase(dir.path(), "zvs\\MAIN\\page01.ZVS"), dir.path() / "ZVS/Main/Page01.zvs");
    // The path may end at a folder, and either separator is accepted.
    EXPECT_EQ(ResolvePathNoCase(dir.path(), "zvs/main"), dir.path() / "ZVS/Main");
    // One component without a match fails the whole path, although the folder before it was found.
    EXPECT_FALSE(ResolvePathNoCase(dir.path(), "zvs\\other\\page01.zvs"));
    EXPECT_FALSE(ResolvePathNoCase(dir.path(), "zvs\\..\\..\\x"));
    EXPECT_FALSE(ResolvePathNoCase(dir.path(), ""));
}
