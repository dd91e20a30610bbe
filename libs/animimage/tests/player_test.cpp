// player_test.cpp: the animated-image player: the multi-frame test, animation ids per window and the
// refusals, frames painted into their rectangle as the frame timer runs on the test clock, and the
// end of a window's list.
#include "animimage/animated_image_player.h"
#include "animimage/animation_list.h"
#include "animimage/gif_info.h"

#include "gif_writer.h"
#include "test_window.h"

#include "platform/core/clock.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace animimage {
namespace {

using test::GifSpec;
using test::TempFiles;
using test::TestPictureWindow;
using test::WriteGif;

// Plays small generated GIFs in a test window and reads the window's retained image to see which
// frame is painted where. Time passes only through the fixture's test clock, so each test advances
// it in steps matched to the 50 ms frame tick and the GIF's own delay. The remaining tests follow
// the bookkeeping between holder, window and animation list: ids, refused starts, stopping, and
// the destruction of either side while an animation runs.
const QRgb kRed = qRgb(255, 0, 0) & 0xFFFFFF;
const QRgb kBlue = qRgb(0, 0, 255) & 0xFFFFFF;
const QRgb kGreen = qRgb(0, 160, 0) & 0xFFFFFF;
const QRgb kWhite = qRgb(255, 255, 255) & 0xFFFFFF;

// Red, then blue, each over the whole 16 by 16 screen.
GifSpec TwoFrames(int delayCs) {
    GifSpec spec;
    // Colours 1 and 2 are red and blue in the writer's default table; disposal 1 leaves each frame
    // in place.
    spec.frames = {{QRect(0, 0, 16, 16), 1, delayCs, 1}, {QRect(0, 0, 16, 16), 2, delayCs, 1}};
    return spec;
}

QByteArray Jpeg() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

class PlayerTest : public ::testing::Test {
protected:
    // The mask drops the alpha byte, as it does in the colour constants, so only red, green and
    // blue are compared.
    QRgb At(int x, int y) { return window.Retained().pixel(x, y) & 0xFFFFFF; }

    // Members are destroyed in reverse order, so the window and any animation still in it go
    // before the clock that drives them.
    platform::TestClock clock;
    TempFiles files;
    TestPictureWindow window{QSize(60, 60)};
};

TEST_F(PlayerTest, MultiFrameTestAcceptsOnlyGifsOfSeveralFrames) {
    GifSpec one;
    one.frames = {{QRect(0, 0, 16, 16), 1, 10, 1}};
    const struct {
        const char* name;
        QByteArray bytes;
        bool multiFrame;
    } cases[] = {
        {"two.gif", WriteGif(TwoFrames(10)), true},
        {"one.gif", WriteGif(one), false},
        {"red.jpg", Jpeg(), false},
        {"text.gif", QByteArray("GIF89a but nothing more"), false},
        {"empty.gif", QByteArray(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMultiFramePicture(files.Write(c.name, c.bytes)), c.multiFrame) << c.name;
    }
    EXPECT_FALSE(IsMultiFramePicture(files.Path("missing.gif")));
}

TEST_F(PlayerTest, IdsStartAt112PerWindowAndAgainOnceTheListEmptied) {
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(10)));
    PictureHolder first, second, third;
    EXPECT_EQ(AnimatedImagePlayer::Start(first, window, gif, QRect(0, 0, 16, 16)), 112);
    EXPECT_EQ(AnimatedImagePlayer::Start(second, window, gif, QRect(20, 0, 16, 16)), 113);
    EXPECT_TRUE(first.animating);
    EXPECT_EQ(first.animationWindow, &window);
    EXPECT_EQ(second.entryId, 113);

    // Another window counts on its own.
    TestPictureWindow other(QSize(20, 20));
    EXPECT_EQ(AnimatedImagePlayer::Start(third, other, gif, QRect(0, 0, 16, 16)), 112);

    AnimatedImagePlayer::Stop(first);
    EXPECT_FALSE(first.animating);
    // The second animation still runs, so the window must keep its list after the first has
    // stopped.
    ASSERT_NE(AnimationList::Find(window), nullptr);
    // Stopping by window and id has to reach the holder too: its animating flag is cleared
    // although the holder is not passed in.
    AnimatedImagePlayer::Stop(window, 113);
    EXPECT_FALSE(second.animating);
    EXPECT_EQ(AnimationList::Find(window), nullptr);

    // The list went away with its last animation, so numbering starts again at 112 rather than
    // going on to 114.
    EXPECT_EQ(AnimatedImagePlayer::Start(first, window, gif, QRect(0, 0, 16, 16)), 112);
}

TEST_F(PlayerTest, StartRefusesASecondStartNonGifsAndUnreadableFiles) {
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(10)));
    PictureHolder holder, other;
    ASSERT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(0, 0, 16, 16)), 112);
    // The holder is already animating, so a second start is refused even though the file is good.
    EXPECT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(0, 0, 16, 16)), -1);

    for (const auto& bad :
         {files.Write("red.jpg", Jpeg()), files.Write("junk.gif", "GIF89a\x10"), files.Path("missing.gif")}) {
        EXPECT_EQ(AnimatedImagePlayer::Start(other, window, bad, QRect(0, 0, 16, 16)), -1) << bad;
        EXPECT_FALSE(other.animating);
    }
    // The refusals took no id.
    EXPECT_EQ(AnimatedImagePlayer::Start(other, window, gif, QRect(0, 0, 16, 16)), 113);

    PictureHolder alone;
    TestPictureWindow empty(QSize(20, 20));
    EXPECT_EQ(AnimatedImagePlayer::Start(alone, empty, files.Path("missing.gif"), QRect()), -1);
    // A refused start must not leave an empty list behind in a window that had none.
    EXPECT_EQ(AnimationList::Find(empty), nullptr);
}

TEST_F(PlayerTest, FramesArePaintedIntoTheirRectangleAsTheTimerRuns) {
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(10)));
    PictureHolder holder;
    ASSERT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(10, 20, 16, 16)), 112);
    // Starting paints nothing by itself; the first frame appears with the first tick.
    EXPECT_EQ(At(12, 22), kWhite);

    clock.Advance(50);
    // The rectangle covers x 10 to 25 and y 20 to 35. The checks take its first and last pixels,
    // then the nearest ones outside on the left, right and bottom.
    EXPECT_EQ(At(10, 20), kRed);
    EXPECT_EQ(At(25, 35), kRed);
    EXPECT_EQ(At(9, 20), kWhite);
    EXPECT_EQ(At(26, 35), kWhite);
    EXPECT_EQ(At(10, 36), kWhite);

    // 100 ms of delay, one tick to choose the next frame, one to render it.
    clock.Advance(100);
    EXPECT_EQ(At(12, 22), kRed);
    // Red was painted at 50 ms and is still there at 150; blue follows at 200.
    clock.Advance(50);
    EXPECT_EQ(At(12, 22), kBlue);
    // And round again.
    clock.Advance(150);
    EXPECT_EQ(At(12, 22), kRed);

    // What the window shows is what it retained.
    window.show();
    // grab renders the widget through its paint event, so this compares the painted output with
    // the retained image.
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixel(12, 22) & 0xFFFFFF, kRed);
    EXPECT_EQ(shown.pixel(40, 40) & 0xFFFFFF, kWhite);
}

TEST_F(PlayerTest, ALongDelayGivesWayWhenAtMost100MsAreLeft) {
    // The delay of 50 hundredths is 500 ms. Counted in full from the first frame at 50 ms, it
    // would last until 550, yet blue is expected at 500.
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(50)));
    PictureHolder holder;
    ASSERT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(0, 0, 16, 16)), 112);
    clock.Advance(50);
    ASSERT_EQ(At(5, 5), kRed);
    // Shown at 50; the wait ends at 450 with 100 ms left, the next frame is rendered at 500.
    clock.Advance(400);
    EXPECT_EQ(At(5, 5), kRed);
    clock.Advance(50);
    EXPECT_EQ(At(5, 5), kBlue);
}

TEST_F(PlayerTest, CanvasKeepsTheBackgroundDisposalAndScaling) {
    GifSpec spec;
    spec.background = 3; // green
    // A red square in the middle, cleared back to the background; then a blue corner.
    spec.frames = {{QRect(4, 4, 8, 8), 1, 10, 2}, {QRect(0, 0, 4, 4), 2, 10, 1}};
    const auto gif = files.Write("b.gif", WriteGif(spec));
    PictureHolder holder;
    // Drawn twice as large.
    ASSERT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(0, 0, 32, 32)), 112);
    // At double size the red square, 4 to 11 on the GIF's screen, covers 8 to 23 in the window.
    // (16, 16) is therefore inside it, and (31, 31) is the last pixel of the green background.
    clock.Advance(50);
    EXPECT_EQ(At(1, 1), kGreen);
    EXPECT_EQ(At(16, 16), kRed);
    EXPECT_EQ(At(31, 31), kGreen);
    EXPECT_EQ(At(40, 40), kWhite);
    // By now the red square has been cleared to green and the blue corner drawn. The corner's 4
    // pixels become 8, which makes (7, 7) its last one.
    clock.Advance(150);
    EXPECT_EQ(At(1, 1), kBlue);
    EXPECT_EQ(At(7, 7), kBlue);
    EXPECT_EQ(At(16, 16), kGreen);
}

TEST_F(PlayerTest, StoppedAnimationsAndMovedOnesPaintWhereTheyShould) {
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(10)));
    PictureHolder holder;
    ASSERT_EQ(AnimatedImagePlayer::Start(holder, window, gif, QRect(0, 0, 16, 16)), 112);
    // The move comes before the first tick, so the old place must stay white.
    AnimatedImagePlayer::SetDestination(holder, QRect(30, 30, 16, 16));
    clock.Advance(50);
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(35, 35), kRed);

    AnimatedImagePlayer::Stop(holder);
    // Wiping the image makes any later paint visible; 500 ms would be enough for several frames if
    // the animation still ran.
    window.Retained().fill(kWhite);
    clock.Advance(500);
    EXPECT_EQ(At(35, 35), kWhite);
}

TEST_F(PlayerTest, HoldersAndWindowsMayGoInEitherOrder) {
    const auto gif = files.Write("a.gif", WriteGif(TwoFrames(10)));
    PictureHolder holder;
    {
        TestPictureWindow shortLived(QSize(20, 20));
        ASSERT_EQ(AnimatedImagePlayer::Start(holder, shortLived, gif, QRect(0, 0, 16, 16)), 112);
    }
    // The window's end must reset the holder, which outlives it.
    EXPECT_FALSE(holder.animating);
    clock.Advance(200);
    // Stopping a holder whose window is already gone must do no harm.
    AnimatedImagePlayer::Stop(holder);

    {
        PictureHolder shortLived;
        ASSERT_EQ(AnimatedImagePlayer::Start(shortLived, window, gif, QRect(0, 0, 16, 16)), 112);
    }
    // The holder's end alone has to take its animation out of the window, and with it the now
    // empty list.
    EXPECT_EQ(AnimationList::Find(window), nullptr);
    // Time moves on so that a timer left behind by the destroyed holder would get its chance to
    // fire.
    clock.Advance(200);
}

} // namespace
} // namespace animimage
