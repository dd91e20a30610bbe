// logo_test.cpp: the logo clips the generator writes, read back frame by frame; damaged clips
// refused at every cut; the animation control on the test clock; the logo's large and small clips.
#include "client/shell/toolbars/logo_button.h"
#include "tests/support/test_paths.h"

#include "platform/core/clock.h"

#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The staged clips are first parsed from memory, whole and damaged, and then opened by path
// through the animation control and the logo button. Playback is moved on only by advancing a test
// clock, so a frame number follows exactly from the elapsed time.
const fs::path kImageFolder = fs::path(lumo::test::StageRoot()) / "IMAGE";

// A file that cannot be opened gives an empty array, which the tests assert against so that
// missing staging is not mistaken for a parser failure.
QByteArray ReadStaged(const char* name) {
    QFile file(QString::fromStdString((kImageFolder / name).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AviReader, ReadsTheGeneratedLogoClips) {
    for (const auto& [name, size] :
         {std::pair{"Logo-L.avi", QSize(40, 38)}, std::pair{"Logo-S.avi", QSize(40, 28)}}) {
        const QByteArray data = ReadStaged(name);
        ASSERT_FALSE(data.isEmpty()) << name << " is staged by the resource generator";
        AviClip clip;
        ASSERT_TRUE(ParseUncompressedAvi(data, clip)) << name;
        EXPECT_EQ(clip.frames.size(), 16u) << name;
        EXPECT_EQ(clip.frameMs, 100) << name;
        EXPECT_EQ(clip.frames.front().size(), size) << name;
        // The generator draws the frames on the bar face; bottom-up rows must come out upright.
        EXPECT_EQ(clip.frames.front().pixel(0, 0), qRgb(0xEC, 0xF0, 0xF6)) << name;
        EXPECT_NE(clip.frames.front(), clip.frames[4]) << name << ": the frames move";
    }
}

TEST(AviReader, RefusesDamagedClips) {
    const QByteArray data = ReadStaged("Logo-S.avi");
    ASSERT_FALSE(data.isEmpty());
    // Cut anywhere before the last frame ends: never a clip.
    const qsizetype frameBytes = ((40 * 3 + 3) & ~3) * 28;
    // The index chunk follows the frames, so its position marks the end of the last one. A frame
    // is 3360 bytes: 40 pixels of 3 bytes make 120, already a multiple of 4, times 28 rows.
    const qsizetype lastFrameEnd = data.indexOf("idx1");
    ASSERT_GT(lastFrameEnd, 0);
    // An odd step makes the cuts fall at every alignment, starting with empty data.
    for (qsizetype cut = 0; cut < lastFrameEnd; cut += 7) {
        AviClip clip;
        const bool read = ParseUncompressedAvi(data.left(cut), clip);
        EXPECT_FALSE(read && clip.frames.size() == 16u) << cut;
        // Before this point the last frame's 8-byte chunk header is not complete either, and the
        // clip must be refused outright. A later cut may be read, but not with all 16 frames.
        if (cut < lastFrameEnd - frameBytes - 8) {
            EXPECT_FALSE(read) << cut;
        }
    }
    QByteArray deep = data;
    const qsizetype strf = deep.indexOf("strf");
    ASSERT_GT(strf, 0);
    // Eight bytes of chunk header come before the bitmap header, whose bit count is at offset 14,
    // low byte first.
    deep[strf + 8 + 14] = 32; // 32 bits a pixel
    AviClip clip;
    EXPECT_FALSE(ParseUncompressedAvi(deep, clip));
    QByteArray huge = data;
    // The width is at offset 4 of the same header. Its two low bytes turn 40 into 65535.
    huge[strf + 8 + 4] = '\xFF';
    huge[strf + 8 + 5] = '\xFF';
    EXPECT_FALSE(ParseUncompressedAvi(huge, clip)) << "a width beyond any logo";
}

TEST(AnimateCtrl, PlaysOnTheProcessClock) {
    // Declared before the control, so it is in place when playback starts and outlives it.
    platform::TestClock clock;
    CAnimateCtrl animation;
    EXPECT_FALSE(animation.Open(kImageFolder / "missing.avi"));
    ASSERT_TRUE(animation.Open(kImageFolder / "Logo-L.avi"));
    ASSERT_TRUE(animation.Play(0, -1, -1));
    // At 100 ms a frame, 250 ms falls within frame 2.
    clock.Advance(250);
    EXPECT_EQ(animation.CurrentFrame(), 2);
    // The total is 1650 ms and one round of 16 frames takes 1600, so frame 0 is showing again.
    clock.Advance(1400);
    EXPECT_EQ(animation.CurrentFrame(), 0) << "round again after the last frame";
    EXPECT_TRUE(animation.IsPlaying());
    animation.Stop();
    ASSERT_TRUE(animation.Play(0, 0, 1));
    EXPECT_FALSE(animation.IsPlaying()) << "one frame shown, nothing to play";
    // Frames 3 to 5 played twice take 600 ms, so the clock passes the end and the last frame of
    // the range stays.
    EXPECT_TRUE(animation.Play(3, 5, 2));
    clock.Advance(1000);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.CurrentFrame(), 5);
    // The clip has 16 frames, so an end at 99 is refused.
    EXPECT_FALSE(animation.Play(0, 99, 1));
}

TEST(LogoButton, OpensItsLargeOrSmallClip) {
    CLogoButton logo;
    ASSERT_TRUE(logo.Create(nullptr, kImageFolder, HWND()));
    EXPECT_EQ(logo.objectName(), "32837");
    logo.Open(FALSE);
    ASSERT_TRUE(logo.IsOpen());
    EXPECT_EQ(logo.GetAnimateCtrl().geometry(), QRect(0, 0, 40, 28));
    logo.Close();
    EXPECT_FALSE(logo.IsOpen());
    EXPECT_FALSE(logo.GetAnimateCtrl().IsOpen());
    logo.Open(TRUE);
    EXPECT_EQ(logo.GetAnimateCtrl().geometry(), QRect(0, 0, 40, 38));

    // Create succeeds although the folder does not exist; only IsOpen after Open tells that there
    // was no clip.
    CLogoButton missing;
    ASSERT_TRUE(missing.Create(nullptr, kImageFolder / "none", HWND()));
    missing.Open(TRUE);
    EXPECT_FALSE(missing.IsOpen()) << "no clip, nothing shown, nothing reported";
}
