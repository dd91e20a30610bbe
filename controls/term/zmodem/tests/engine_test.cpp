// Tests of the file engine: the specification walk (wildcards, lists, recursion and its depth, links
// never followed), open modes and their errors, and the Julian-day date and time conversions, which
// give the same UNIX time under any time zone.
#include "controls/term/zmodem/le_win32_file_engine.h"
#include "controls/term/zmodem/tests/peer_rig.h"
#include "controls/term/zmodem/transfer_codes.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <unistd.h>

namespace term::test {
namespace {

namespace fs = std::filesystem;

// Collects what NextFile and GetPath hand out, in the engine's own order, as paths relative to
// base with forward slashes, so expectations don't depend on where the temporary folder lies. A
// failed BeginSpec is only recorded: the ASSERT macros need a function that returns void.
std::vector<std::string> Walk(const std::string& spec, bool recurse, const fs::path& base) {
    LEWin32FileEngine engine;
    EXPECT_EQ(engine.BeginSpec(spec, recurse ? 1 : 0), 0);
    std::vector<std::string> found;
    while (engine.NextFile()) {
        found.push_back(fs::path(engine.GetPath()).lexically_relative(base).generic_string());
    }
    return found;
}

class FileEngineWalk : public ::testing::Test {
protected:
    FileEngineWalk() {
        tree_.Write("dir/a1.bin");
        tree_.Write("dir/a2.bin");
        tree_.Write("dir/B.txt");
        tree_.Write("dir/m/a3.bin"); // a folder sorting between the files of its level
        tree_.Write("dir/sub/deep/a4.bin");
        tree_.Write("other/x;y.txt");
        tree_.Write("outside/a9.bin");
        // Its name matches a*.bin, so this link would turn up in the walks below if links were
        // taken for files. The folder link after it would likewise bring in a9.bin on recursion.
        fs::create_symlink(tree_.path() / "outside/a9.bin", tree_.path() / "dir/alink.bin");
        fs::create_directory_symlink(tree_.path() / "outside", tree_.path() / "dir/zlinked");
    }
    std::string P(const std::string& relative) const { return (tree_.path() / relative).string(); }

    TempFolder tree_;
};

TEST_F(FileEngineWalk, SpecificationsYieldPlainFilesInOrder) {
    const fs::path base = tree_.path();
    EXPECT_EQ(Walk(P("dir/a*.bin"), false, base), (std::vector<std::string>{"dir/a1.bin", "dir/a2.bin"}));
    // A level's matching files come before those of its subfolders, and the pattern is applied
    // again in each folder below, even where the one between (sub) holds no match itself.
    EXPECT_EQ(Walk(P("dir/a*.bin"), true, base),
              (std::vector<std::string>{"dir/a1.bin", "dir/a2.bin", "dir/m/a3.bin", "dir/sub/deep/a4.bin"}));
    // Parts of a list are walked as written, not merged and sorted. Within a folder the order is
    // by byte value, so B.txt precedes a1.bin. Without recursion the subfolders are not reported
    // either.
    EXPECT_EQ(Walk(P("dir/*.*") + ";" + P("outside/a9.bin"), false, base),
              (std::vector<std::string>{"dir/B.txt", "dir/a1.bin", "dir/a2.bin", "outside/a9.bin"}));
    // A backslash separates folders too, matching ignores case but returns the name as stored, and
    // the empty items between the three commas are passed over.
    EXPECT_EQ(Walk(P("dir\\b.TXT") + ",," + P("dir/a?.bin"), false, base),
              (std::vector<std::string>{"dir/B.txt", "dir/a1.bin", "dir/a2.bin"}));
    EXPECT_TRUE(Walk(P("dir/none*"), true, base).empty());
}

TEST(FileEngineDepth, RecursionStopsAtDepthNine) {
    TempFolder tree;
    std::string folder = "top";
    // Writes twelve files, at depths 0 to 11, with top itself as depth 0. The walk must return
    // those at depths 0 to 9, which makes ten.
    for (int depth = 0; depth <= 11; ++depth) {
        tree.Write(folder + "/f.bin");
        folder += "/d";
    }
    EXPECT_EQ(Walk((tree.path() / "top/*.bin").string(), true, tree.path()).size(), 10u);
}

TEST(FileEngineFiles, OpenModesAndErrors) {
    TempFolder folder;
    const std::string path = folder.Write("f.bin", "12345").string();
    LEWin32FileEngine engine;
    EXPECT_EQ(engine.Close(), kEngineNotOpen);
    EXPECT_EQ(engine.Tell(), kEngineNotOpen);
    EXPECT_EQ(engine.Open((folder.path() / "missing").string(), "rb"), kEngineOpenFailed);
    ASSERT_EQ(engine.Open(path, "ab"), 0);
    EXPECT_EQ(engine.Tell(), 5);
    // The refused second open must leave the first one in place: the write that follows still
    // appends to it.
    EXPECT_EQ(engine.Open(path, "rb"), kEngineAlreadyOpen);
    EXPECT_EQ(engine.Write("67", 2), 2);
    EXPECT_EQ(engine.Close(), 0);
    EXPECT_EQ(ReadFileBytes(path), "1234567");
    ASSERT_EQ(engine.Open(path, "wb"), 0);
    EXPECT_EQ(engine.Close(), 0);
    EXPECT_EQ(ReadFileBytes(path), "");

    // The link's target exists and could be opened by its own path, so the failure comes from
    // noFollow alone.
    fs::create_symlink(path, folder.path() / "link");
    engine.noFollow = true;
    EXPECT_EQ(engine.Open((folder.path() / "link").string(), "ab"), kEngineOpenFailed);
}

struct DateCase {
    int year, month, day, hour, minute, second;
    std::int64_t unix;
};

class FileEngineTimes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied before setenv, which may invalidate the pointer getenv returned. Whether TZ was
        // set is kept apart, since an empty TZ and an unset one are different states to restore.
        oldZone_ = old != nullptr ? old : "";
        hadZone_ = old != nullptr;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", oldZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string oldZone_;
    bool hadZone_ = false;
};

TEST_P(FileEngineTimes, UnixTimeThroughJulianDays) {
    // The edges: one second before 1970 becomes 0, a leap day in a century year, the first second
    // past a signed 32-bit count, and the last second of an unsigned one.
    const DateCase cases[] = {
        {1970, 1, 1, 0, 0, 10, 10},          {1969, 12, 31, 23, 59, 59, 0},
        {2001, 9, 9, 1, 46, 40, 1000000000}, {2000, 2, 29, 12, 0, 1, 951825601},
        {2038, 1, 19, 3, 14, 8, 2147483648}, {2106, 2, 7, 6, 28, 15, 4294967295},
    };
    LEWin32FileEngine engine;
    for (const DateCase& c : cases) {
        engine.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(engine.GetUnixTime(), c.unix) << c.year;
        // The date before 1970 was clamped to 0, so it can't be recovered by converting back.
        if (c.unix > 0) {
            engine.SetUnixTime(c.unix);
            int y, mo, d, h, mi, s;
            engine.GetDateTime(y, mo, d, h, mi, s);
            EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}),
                      (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second}));
        }
    }
}

// A file's own time is what SetTime writes and GetTime reads back, to the second, in any zone.
TEST_P(FileEngineTimes, FileTimeIsUtcSeconds) {
    TempFolder folder;
    const std::string path = folder.Write("f.bin").string();
    LEWin32FileEngine engine;
    ASSERT_EQ(engine.Open(path, "ab"), 0);
    engine.SetUnixTime(1'234'567'891);
    EXPECT_EQ(engine.SetTime(), 0);
    engine.Close();
    EXPECT_EQ(FileTime(path), 1'234'567'891);
    engine.SetPath(path);
    // Clears the held time, so that the value checked below must come from the file and not from
    // the earlier SetUnixTime.
    engine.SetUnixTime(0);
    engine.GetTime();
    EXPECT_EQ(engine.GetUnixTime(), 1'234'567'891);
}

// POSIX zone strings count westwards, so KST-9 is nine hours ahead of UTC. The last one adds
// daylight saving from March to November.
INSTANTIATE_TEST_SUITE_P(Zones, FileEngineTimes,
                         ::testing::Values("UTC0", "KST-9", "EST5EDT,M3.2.0,M11.1.0"));

} // namespace
} // namespace term::test
