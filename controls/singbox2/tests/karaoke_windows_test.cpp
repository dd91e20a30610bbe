// karaoke_windows_test.cpp: the lyrics window's lines and colour wipe on the test clock, and the
// slide window's turns through the song's pictures, headless.
#include "controls/singbox2/lyrics_wnd.h"
#include "controls/singbox2/sing_layout.h"
#include "controls/singbox2/song_back_wnd.h"
#include "karaoke_fixture.h"

#include <QFontMetrics>
#include <gmock/gmock.h>

namespace singbox2::test {
namespace {

using ::testing::ElementsAre;

// Compares the geometry and rendered pixels of two karaoke windows with values worked out in the
// tests. The lyrics tests size a bare parent, create the window on it, set a line and start a
// syllable; the test clock then drives the wipe, and LastWipeRect is read back. The slide tests
// create their window from six picture categories and call NextSlide themselves instead of waiting
// for the clock. As each picture has a plain colour, a single pixel tells which one is up, and
// load failures are looked for in the fixture's prompt recorder.
class LyricsWndTest : public KaraokeTest {
protected:
    // The tests size `parent` before calling this, pairing layouts 0, 1 and 2 with widths of 640,
    // 800 and 1024. A failed Create is recorded with EXPECT_TRUE because ASSERT_TRUE cannot be
    // used in a function that returns a value. The test body owns the window, so it is gone before
    // `parent` is destroyed with the fixture.
    std::unique_ptr<CLyricsWnd> Make(int layout) {
        auto window = std::make_unique<CLyricsWnd>(&parent, pictures.string(), layout);
        EXPECT_TRUE(window->Create());
        return window;
    }
    // The width of a syllable of `bytes` bytes fully coloured.
    static int Full(const CLyricsWnd& window, int line, int bytes) {
        // charWidth is the width of one byte's column, so a two-byte Korean character counts as
        // two columns.
        return bytes * window.Line(line).charWidth;
    }
    // Run moves in whole 10 ms steps, so a total that is not a multiple of ten is rounded up and
    // the surplus counts towards the next call.
    void Ticks(int count) { Run(static_cast<DWORD>(count) * kWipeTickMs); }

    QWidget parent;
};

TEST_F(LyricsWndTest, AThousandMillisecondSyllableIsColouredAfterEighteenTicks) {
    parent.resize(1024, 768);
    auto window = Make(2);
    window->SetLine(1, K("가나다"), kAlignLeft, 0xFFFFFF, 0xFFFF00);
    // The second argument is a byte index: 2 is where the second of the three two-byte characters
    // begins, hence the two-byte widths expected below.
    window->StartSyllable(1, 2, 1000);
    Ticks(9);
    // The checks fit 56 ms of progress a tick: 9 ticks make 504 of 1000 ms, cut to 50 per cent; 17
    // make 952 and fall short; 18 make 1008 and fill the syllable.
    EXPECT_EQ(window->LastWipeRect().width(), Full(*window, 1, 2) * 50 / 100);
    Screenshot(*window, "karaoke-lyrics-midwipe.png");
    Ticks(8);
    EXPECT_LT(window->LastWipeRect().width(), Full(*window, 1, 2));
    Ticks(1);
    EXPECT_EQ(window->LastWipeRect().width(), Full(*window, 1, 2));
    // Past the first syllable the wipe starts one pixel before the bytes it follows end.
    const QFontMetrics metrics(window->LineFont(1));
    EXPECT_EQ(window->LastWipeRect().left(),
              window->Line(1).x + metrics.horizontalAdvance(QString::fromUtf8("가")) - 1);
    // The wiped pixels are in the wipe colour (0x00BBGGRR: cyan).
    const QRect wiped = window->LastWipeRect();
    bool cyan = false;
    // The rectangle also holds background around the strokes of the character, so one pixel of the
    // exact colour is enough.
    for (int x = wiped.left(); x < wiped.right() && !cyan; ++x) {
        for (int y = wiped.top(); y < wiped.bottom() && !cyan; ++y) {
            cyan = window->rendered().pixelColor(x, y) == QColor(0, 255, 255);
        }
    }
    EXPECT_TRUE(cyan);
}

TEST_F(LyricsWndTest, ZeroDurationAndAnInterruptedSyllable) {
    parent.resize(640, 480);
    auto window = Make(0);
    window->SetLine(2, "abc", kAlignLeft, 0xFFFFFF, 0xFFFF00);
    // A duration of zero fills the syllable at the first tick. Index 0 starts exactly at the
    // line's x, without the one-pixel step back.
    window->StartSyllable(2, 0, 0);
    Ticks(1);
    EXPECT_EQ(window->LastWipeRect(),
              QRect(window->Line(2).x, window->Line(2).y, Full(*window, 2, 1), window->Line(2).lineHeight));
    // A new syllable completes the one half done at once.
    window->StartSyllable(2, 1, 200);
    Ticks(2);
    // Two ticks of 56 ms are 112 of 200 ms, which is 56 per cent.
    EXPECT_EQ(window->LastWipeRect().width(), Full(*window, 2, 1) * 56 / 100);
    // No tick runs between this call and the check, so the full width comes from StartSyllable
    // itself and not from the timer.
    window->StartSyllable(2, 2, 500);
    EXPECT_EQ(window->LastWipeRect().width(), Full(*window, 2, 1));
    // An index past the text, or another line, starts nothing.
    const QRect before = window->LastWipeRect();
    // The text has three bytes, so 2 is its last index.
    window->StartSyllable(2, 3, 100);
    window->StartSyllable(3, 0, 100);
    EXPECT_EQ(window->LastWipeRect(), before);
}

TEST_F(LyricsWndTest, RightAlignedLineWipesFromItsRightEnd) {
    parent.resize(800, 600);
    auto window = Make(1);
    const std::string text = K("다라") + "ab";
    window->SetLine(2, text, kAlignRight, 0xFFFFFF, 0xFFFF00);
    window->StartSyllable(2, 0, 0);
    Ticks(1);
    const QFontMetrics metrics(window->LineFont(2));
    const CLyricLine& line = window->Line(2);
    // A line is 32 columns wide, so its right edge is x + 32 × charWidth, and the text begins its
    // own measured width before that. The text is repeated in UTF-8 because Qt measures Unicode
    // while the window is given CP949 bytes.
    EXPECT_EQ(window->LastWipeRect().left(),
              line.x + 32 * line.charWidth - metrics.horizontalAdvance(QString::fromUtf8("다라ab")));
}

TEST_F(LyricsWndTest, LongLinesShrinkAndAreCut) {
    parent.resize(1024, 768);
    auto window = Make(2);
    const int baseY = window->Line(1).y;
    window->SetLine(1, std::string(40, 'x'), kAlignCentre, 0xFFFFFF, 0xFFFF00);
    EXPECT_EQ(window->LineFont(1).pixelSize(), 32); // 40 × 32 / 40
    const int height = window->height();
    EXPECT_EQ(window->Line(1).y, height / 4 - QFontMetrics(window->LineFont(1)).height() / 2);
    window->SetLine(2, std::string(40, 'x'), kAlignCentre, 0xFFFFFF, 0xFFFF00);
    EXPECT_EQ(window->Line(2).y, height / 2 + height / 4 - QFontMetrics(window->LineFont(2)).height() / 2);
    // Back to a short text: the base font again.
    window->SetLine(1, "short", kAlignLeft, 0xFFFFFF, 0xFFFF00);
    EXPECT_EQ(window->LineFont(1).pixelSize(), 40);
    EXPECT_EQ(window->Line(1).y, window->height() / 4 - QFontMetrics(window->LineFont(1)).height() / 2);
    EXPECT_NE(baseY, 0);
    // Over 231 bytes the text is cut, never inside a double-byte character.
    window->SetLine(1, std::string(300, 'y'), kAlignLeft, 0xFFFFFF, 0xFFFF00);
    EXPECT_EQ(window->Line(1).text.size(), 231u);
    std::string korean;
    for (int i = 0; i < 120; ++i) {
        korean += K("가");
    }
    window->SetLine(1, korean, kAlignLeft, 0xFFFFFF, 0xFFFF00);
    // 120 characters are 240 bytes; a cut at 231 would split the 116th, so 115 whole characters,
    // 230 bytes, are kept.
    EXPECT_EQ(window->Line(1).text.size(), 230u);
    window->SetLine(3, "ignored", kAlignLeft, 0xFFFFFF, 0xFFFF00);
}

class SlideWndTest : public KaraokeTest {
protected:
    std::unique_ptr<CSongBackWnd> Make(const std::array<std::uint8_t, 6>& categories, bool created = true) {
        auto window = std::make_unique<CSongBackWnd>(&parent, pictures.string(), 1);
        EXPECT_EQ(window->Create(categories), created);
        return window;
    }
    QColor Shown(const CSongBackWnd& window) const { return window.rendered().pixelColor(10, 10); }

    QWidget parent;
};

TEST_F(SlideWndTest, SlidesFollowTheDefaultPictureFromTheSecondName) {
    auto window = Make({3, 3, 7, 0, 0, 0});
    // Each category contributes the files whose names start with its two digits, and a repeated
    // category repeats them. The zeros match no file and add nothing.
    EXPECT_THAT(window->slides(), ElementsAre("03a.jpg", "03b.jpg", "03a.jpg", "03b.jpg", "07x.jpg"));
    EXPECT_TRUE(Near(Shown(*window), PictureColours().at("SINGBOX.JPG")));
    // NextSlide advances before it shows, so the turn begins at index 1 and wraps to index 0 on
    // the fifth call.
    const char* order[] = {"03b.jpg", "03a.jpg", "03b.jpg", "07x.jpg", "03a.jpg"};
    for (const char* name : order) {
        window->NextSlide();
        EXPECT_TRUE(Near(Shown(*window), PictureColours().at(name))) << name;
    }
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(SlideWndTest, NoMatchingFilesKeepTheDefaultPicture) {
    auto window = Make({9, 9, 9, 9, 9, 9});
    EXPECT_THAT(window->slides(), ElementsAre("SINGBOX.JPG"));
    // With a single entry the advance wraps straight back to index 0.
    window->NextSlide();
    EXPECT_EQ(window->current(), 0u);
    EXPECT_TRUE(Near(Shown(*window), PictureColours().at("SINGBOX.JPG")));
}

TEST_F(SlideWndTest, ASlideThatFailsIsPassedOverAfterItsMessage) {
    // The fixture has already written the pictures, so this overwrites a good file. The name is
    // still listed, and the failure appears when the slide is loaded.
    root.Write("SINGBOX/03b.jpg", "broken");
    auto window = Make({3, 7, 0, 0, 0, 0});
    window->NextSlide(); // 03b.jpg fails, 07x.jpg shows
    EXPECT_THAT(prompts.Texts(), ElementsAre("SINGBOX.JPG Load Fail"));
    EXPECT_EQ(window->current(), 2u);
    EXPECT_TRUE(Near(Shown(*window), PictureColours().at("07x.jpg")));

    // When every name fails the list is emptied and the default picture stays.
    root.Write("SINGBOX/03a.jpg", "broken");
    root.Write("SINGBOX/07x.jpg", "broken");
    window->NextSlide();
    EXPECT_TRUE(window->slides().empty());
    EXPECT_TRUE(Near(Shown(*window), PictureColours().at("SINGBOX.JPG")));
}

} // namespace
} // namespace singbox2::test
