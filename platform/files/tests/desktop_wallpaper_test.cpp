// desktop_wallpaper_test.cpp: the wallpaper reaching the desktop settings tool as a file URI, a failed
// start reported, and the recording setter taking the place of the real one.
#include "platform/files/desktop_wallpaper.h"

#include "platform/files/program_starter.h"

#include <gtest/gtest.h>

namespace {

class WallpaperTest : public ::testing::Test {
protected:
    // Both replacements are process-wide, and the lambdas in these tests capture locals by
    // reference. Putting the real functions back here, even after a failed assertion, keeps a
    // later call from reaching variables that no longer exist.
    void TearDown() override {
        platform::SetProgramStarter({});
        platform::SetWallpaperSetter({});
    }
};

TEST_F(WallpaperTest, TheDesktopSettingsToolGetsTheFileAsAnEncodedUri) {
    std::vector<platform::ProgramStart> started;
    std::int64_t pid = 7;
    // The lambda reads pid by reference, so the test can later change the starter's answer without
    // installing another one.
    platform::SetProgramStarter([&](const platform::ProgramStart& start) {
        started.push_back(start);
        return pid;
    });
    EXPECT_TRUE(platform::SetDesktopWallpaper("/r/WINDOWS/Veskaro98 WallPaper.bmp"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "gsettings");
    EXPECT_EQ(started[0].arguments,
              (std::vector<std::string>{"set", "org.gnome.desktop.background", "picture-uri",
                                        "file:///r/WINDOWS/Veskaro98%20WallPaper.bmp"}));
    pid = 0; // the tool is missing
    EXPECT_FALSE(platform::SetDesktopWallpaper("/r/a.bmp"));
}

TEST_F(WallpaperTest, UriEncodesEverythingButPlainBytes) {
    // The bytes B1 D7 are escaped one by one as they stand, not converted to UTF-8 first, and the
    // slashes stay as separators.
    EXPECT_EQ(platform::FileUri("/a-b_c.~/\xB1\xD7 %#?'"), "file:///a-b_c.~/%B1%D7%20%25%23%3F%27");
}

TEST_F(WallpaperTest, AReplacedSetterTakesTheCallAndTheRealOneComesBack) {
    std::vector<std::string> set;
    platform::SetWallpaperSetter([&](const std::string& path) {
        set.push_back(path);
        // False is the opposite of what the real setter gives with the starter below, so the
        // result shows which setter answered.
        return false;
    });
    int starts = 0;
    // The first start returns 1, which is not 0 and so counts as a success.
    platform::SetProgramStarter([&](const platform::ProgramStart&) { return std::int64_t{++starts}; });
    EXPECT_FALSE(platform::SetDesktopWallpaper("/x.bmp"));
    EXPECT_EQ(set, std::vector<std::string>{"/x.bmp"});
    EXPECT_EQ(starts, 0);
    platform::SetWallpaperSetter({});
    EXPECT_TRUE(platform::SetDesktopWallpaper("/x.bmp"));
    EXPECT_EQ(starts, 1);
}

} // namespace
