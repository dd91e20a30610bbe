// karaoke_core_test.cpp: the widget-free karaoke pieces: the singing score, the slide list, the
// lyric wipe's steps, the volume steps, the layouts and the download-folder check of the song path.
#include "controls/singbox2/lyric_events.h"
#include "controls/singbox2/lyric_wipe.h"
#include "controls/singbox2/sing_controls.h"
#include "controls/singbox2/sing_layout.h"
#include "controls/singbox2/sing_score.h"
#include "controls/singbox2/slide_list.h"
#include "controls/singbox2/song_path_guard.h"
#include "song_builder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace singbox2 {
namespace {

// Checks functions and small state machines against numbers worked out beforehand. Alternating
// makes the sound samples, low bytes at even places; the slide and path tests use real files in a
// TempFolder, and the lyrics test walks a built block of events by byte offsets. Each test makes
// its own objects, so none depends on another having run. Inside the score, wipe and volume tests
// the order of calls matters, since state carries over from one call to the next.
std::vector<std::uint8_t> Alternating(std::uint8_t low, std::uint8_t high, std::size_t size = kSampleBytes) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = i % 2 == 0 ? low : high;
    }
    return bytes;
}

TEST(SingScore, PeaksAndVoicedSamples) {
    const std::vector<std::uint8_t> silence(kSampleBytes, 128);
    EXPECT_EQ(CountPeaks(silence.data(), silence.size()), 0);
    // Mean 164: every inner 200 is a peak.
    const auto loud = Alternating(128, 200);
    EXPECT_EQ(CountPeaks(loud.data(), loud.size()), 1199);
    // Peaks not above the mean by more than 15 do not count.
    const auto soft = Alternating(128, 150);
    // The mean is about 139, so 150 stands only 11 above it.
    EXPECT_EQ(CountPeaks(soft.data(), soft.size()), 0);
    // A flat top two bytes wide counts twice (risen to, fallen from); three wide, the middle not.
    const std::vector<std::uint8_t> two = {0, 0, 0, 200, 200, 0, 0, 0, 0, 0};
    // The mean of the ten bytes is 40, so both 200s pass the height test and only the shape
    // decides.
    EXPECT_EQ(CountPeaks(two.data(), two.size()), 2);
    const std::vector<std::uint8_t> three = {0, 0, 0, 200, 200, 200, 0, 0, 0, 0};
    EXPECT_EQ(CountPeaks(three.data(), three.size()), 2);
    // A peak needs a neighbour on each side, and two bytes have none between them.
    EXPECT_EQ(CountPeaks(loud.data(), 2), 0);

    SingScore score;
    score.AddSample(silence.data(), silence.size());
    // Both counters start at 1, so one silent sample gives a total of 2 while voiced stays at 1.
    EXPECT_EQ(score.total(), 2);
    EXPECT_EQ(score.voiced(), 1);
    score.AddSample(loud.data(), loud.size());
    EXPECT_EQ(score.voiced(), 2);
}

TEST(SingScore, ScoreOfASong) {
    const std::vector<std::uint8_t> silence(kSampleBytes, 128);
    const auto loud = Alternating(128, 200);
    SingScore score;
    // With both counters at their starting value this is 1 × 100 / 1, with no division by zero.
    EXPECT_EQ(score.Score(), 100); // no sample taken
    for (int i = 0; i < 10; ++i) {
        const auto& sample = i < 7 ? loud : silence;
        score.AddSample(sample.data(), sample.size());
    }
    // 800 / 11 is 72.7, cut to 72.
    EXPECT_EQ(score.Score(), 72); // (1 + 7) × 100 / (1 + 10)
    score.Reset();
    EXPECT_EQ(score.Score(), 100);
}

TEST(SlideList, ByCategoryInNameOrder) {
    TempFolder folder;
    // Written out of order to show the sorting. 3z.jpg lacks the leading zero, so category 3 must
    // not take it.
    for (const char* name : {"07x.jpg", "03b.jpg", "03a.jpg", "SINGBOX.JPG", "3z.jpg"}) {
        folder.Write(name);
    }
    // Its name fits category 7, but a folder is not a slide.
    std::filesystem::create_directory(folder.path() / "07dir");
    // A category given twice is listed twice, and category 0, without files here, adds nothing.
    EXPECT_EQ(BuildSlideList(folder.path().string(), {3, 3, 7, 0, 0, 0}),
              (std::vector<std::string>{"03a.jpg", "03b.jpg", "03a.jpg", "03b.jpg", "07x.jpg"}));
    EXPECT_EQ(BuildSlideList(folder.path().string(), {9, 9, 9, 9, 9, 9}),
              std::vector<std::string>{"SINGBOX.JPG"});
    // A folder that does not exist gives the default list, just like one without a match.
    EXPECT_EQ(BuildSlideList((folder.path() / "missing").string(), {3, 0, 0, 0, 0, 0}),
              std::vector<std::string>{"SINGBOX.JPG"});
}

TEST(SlideList, TenACategoryAndLongNamesSkipped) {
    TempFolder folder;
    // Twelve names, a to l, so that k and l exceed the ten of a category.
    for (int i = 0; i < 12; ++i) {
        folder.Write("05" + std::string(1, static_cast<char>('a' + i)) + ".jpg");
    }
    // If it were listed, it would sort right behind 05a.jpg and push 05j.jpg out of place 9.
    folder.Write("05" + std::string(23, 'a') + ".jpg"); // 29 characters
    const auto slides = BuildSlideList(folder.path().string(), {5, 5, 5, 5, 5, 5});
    // Six categories of ten also reach kMaxSlides exactly.
    ASSERT_EQ(slides.size(), 60u);
    EXPECT_EQ(slides[0], "05a.jpg");
    EXPECT_EQ(slides[9], "05j.jpg");
    EXPECT_EQ(slides[10], "05a.jpg");
}

TEST(LyricEvents, TextsOfLinesAndInformation) {
    // The first line has four syllables but only three gaps, since a space has none. Its first
    // syllable is one character of two bytes.
    const test::Bytes track = test::LyricsBuilder()
                                  .Line({"\xB0\xA1", "b", " ", "c"}, {1, 2, 3, 4}, {0, 0, 0})
                                  .Line({"x", "y"}, {1, 1}, {200, 0})
                                  .Info1("title")
                                  .Info2("singer", 300)
                                  .End()
                                  .Events();
    const std::uint8_t* begin = track.data() + 1; // the type byte after 0xFF
    const std::uint8_t* end = track.data() + track.size();
    EXPECT_EQ(LineText(begin, end), "\xB0\xA1"
                                    "b c");
    EXPECT_EQ(NextLineText(begin, end), "xy");
    // 0xFF, type and count take 3 bytes, followed by 5 of text, 4 fixed ones, 4 durations and 3
    // gaps.
    const std::uint8_t* second = track.data() + 19 + 1; // the first line is 19 bytes
    ASSERT_EQ(*second, 0x90);
    EXPECT_EQ(LineText(second, end), "xy");
    EXPECT_EQ(NextLineText(second, end), std::nullopt); // an information text follows
    // 3 bytes up to the count, 2 of text, 4 fixed ones, 2 durations and 3 for the gaps: 200 needs
    // two bytes as a variable-length quantity.
    const std::uint8_t* info1 = second + 14;            // the second line is 14 bytes
    EXPECT_EQ(InfoText(info1, end), "title");
    // Passes the type and count, the five letters, the four bytes behind them and the next event's
    // 0xFF.
    EXPECT_EQ(InfoText(info1 + 2 + 5 + 4 + 1, end), "singer");
    // Cut short anywhere inside, a line gives nothing; an information text past the end likewise.
    for (const std::uint8_t* cut = begin + 1; cut < second - 1; ++cut) {
        EXPECT_EQ(LineText(begin, cut), std::nullopt) << cut - begin;
    }
    EXPECT_EQ(InfoText(info1, info1 + 4), std::nullopt);
    // The type byte is that of an information text, so it is refused as a line.
    EXPECT_EQ(LineText(info1, end), std::nullopt);
    EXPECT_EQ(LineText(nullptr, end), std::nullopt);
}

TEST(LyricWipe, Steps) {
    LyricWipe wipe;
    wipe.Start(1, 0, 2, 1000);
    std::vector<int> drawn;
    int ticks = 0;
    while (wipe.active()) {
        ++ticks;
        // A tick may have nothing to draw, so ticks are counted apart from draws.
        if (const auto draw = wipe.Tick()) {
            drawn.push_back(draw->percent);
        }
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(drawn.front(), 5);
    EXPECT_EQ(drawn.back(), 100);

    // Duration 0 is complete at the first tick.
    wipe.Start(2, 4, 1, 0);
    // A draw carries the three numbers given to Start, then the percent.
    EXPECT_EQ(wipe.Tick(), (WipeDraw{2, 4, 1, 100}));
    EXPECT_FALSE(wipe.active());

    // A new syllable completes the one half done; a long one draws nothing while its percent is 0.
    wipe.Start(1, 0, 2, 200);
    wipe.Tick();
    // Start itself returns the draw that completes the former syllable, with that syllable's
    // numbers and not the new ones.
    EXPECT_EQ(wipe.Start(1, 2, 1, 10000), (WipeDraw{1, 0, 2, 100}));
    EXPECT_EQ(wipe.Tick(), std::nullopt);
    EXPECT_EQ(wipe.Tick(), (WipeDraw{1, 2, 1, 1}));
    wipe.Cancel();
    // After Cancel there is no half-done syllable left for Start to complete.
    EXPECT_EQ(wipe.Start(2, 0, 1, 50), std::nullopt);
}

TEST(LyricWipe, ShrunkFontHeight) {
    EXPECT_EQ(ShrunkFontHeight(-40, 40), -32);
    EXPECT_EQ(ShrunkFontHeight(-24, 40), -19);
    EXPECT_EQ(ShrunkFontHeight(-24, 231), -3);
    // The height does not shrink to 0, even with the second argument that takes -24 down to -3.
    EXPECT_EQ(ShrunkFontHeight(-1, 231), -1);
}

TEST(VolumeSteps, DownFromTheStartThenUp) {
    DWORD volume = kStartVolume;
    int step = kStartVolumeStep;
    // These are 22375 divided by 5, 4, 3, 2 and 1, rounded down: 22375 / 4 gives 5593.
    const long takenOff[] = {4475, 5593, 7458, 11187, 22375};
    for (const long expected : takenOff) {
        const VolumeStep down = VolumeDown(volume, step);
        ASSERT_TRUE(down.changed);
        // The low and the high word each hold a level, and both must fall by the same amount.
        EXPECT_EQ(long{LOWORD(volume)} - LOWORD(down.volume), expected);
        EXPECT_EQ(long{HIWORD(volume)} - HIWORD(down.volume), expected);
        volume = down.volume;
        step = down.step;
    }
    EXPECT_EQ(step, 1);
    const VolumeStep last = VolumeDown(volume, step);
    // From step 1 the step still goes down to 0, but the volume is left as it is.
    EXPECT_FALSE(last.changed);
    EXPECT_EQ(last.step, 0);

    const VolumeStep up = VolumeUp(volume, 0);
    EXPECT_EQ(up.step, 1);
    // The first step up gives back what the last step down took.
    EXPECT_EQ(LOWORD(up.volume), LOWORD(volume) + 22375);
    const VolumeStep full = VolumeUp(0xF8000000 | 0xF800, 7);
    // The level decides here: 0xF800 in both words counts as full, so the step goes to 10 although
    // 7 was passed in.
    EXPECT_EQ(full.step, 10);
    EXPECT_FALSE(full.changed);
}

TEST(VolumeSteps, LevelsStayInRange) {
    // A right level below the left one is not taken below 0, nor a high one above 0xFFFF.
    const VolumeStep down = VolumeDown(0x0100D000, 2);
    // The high word holds just 0x0100, or 256, less than any amount taken off in the test above; a
    // plain 16-bit subtraction would wrap round to a loud level.
    EXPECT_EQ(HIWORD(down.volume), 0);
    const VolumeStep up = VolumeUp(0xFFF01000, 0);
    // 0xFFF0 leaves room for only 15 more.
    EXPECT_EQ(HIWORD(up.volume), 0xFFFF);
}

TEST(SingLayout, ByScreen) {
    struct Case {
        QSize screen;
        int layout;
        QRect dialog;
    };
    // On 1280 by 1024 the dialog is centred: (1280 - 1024) / 2 and (1024 - 768) / 2 are both 128.
    // On 1024 by 900 it stays at the top left, so spare height alone does not move it.
    const Case cases[] = {
        {{640, 480}, 0, {0, 0, 640, 480}},   {{800, 600}, 1, {0, 0, 800, 600}},
        {{1024, 768}, 2, {0, 0, 1024, 768}}, {{1280, 1024}, 2, {128, 128, 1024, 768}},
        {{1024, 900}, 2, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        const int layout = LayoutIndex(c.screen.width());
        EXPECT_EQ(layout, c.layout) << c.screen.width();
        EXPECT_EQ(DialogRect(layout, c.screen), c.dialog) << c.screen.width();
    }
    EXPECT_EQ(SlideRect(1), QRect(113, 50, 573, 349));
    EXPECT_EQ(LyricsRect(2), QRect(143, 512, 738, 126));
}

TEST(SongPathGuard, OnlyFilesInsideTheDownloadFolder) {
    TempFolder root;
    const auto down = root.path() / "DOWN";
    const auto inside = root.Write("DOWN/song.mid");
    const auto outside = root.Write("elsewhere/song.mid");
    // The link lies inside DOWN but leads out of it, so the place of its target must decide.
    std::filesystem::create_symlink(outside, down / "link.mid");
    // DOWN2 begins with the same letters as DOWN, which would deceive a bare comparison of path
    // prefixes.
    root.Write("DOWN2/song.mid");
    EXPECT_TRUE(IsInsideDownloadFolder(inside.string(), down.string()));
    // Neither a "." in the path nor a slash at the folder's end may change the answer.
    EXPECT_TRUE(IsInsideDownloadFolder((down / "." / "song.mid").string(), (root.path() / "DOWN/").string()));
    EXPECT_FALSE(IsInsideDownloadFolder(outside.string(), down.string()));
    EXPECT_FALSE(IsInsideDownloadFolder((down / ".." / "elsewhere" / "song.mid").string(), down.string()));
    EXPECT_FALSE(IsInsideDownloadFolder((down / "link.mid").string(), down.string()));
    EXPECT_FALSE(IsInsideDownloadFolder((root.path() / "DOWN2/song.mid").string(), down.string()));
    EXPECT_FALSE(IsInsideDownloadFolder((down / "missing.mid").string(), down.string()));
    // The folder lies at the right place but is not a regular file.
    EXPECT_FALSE(IsInsideDownloadFolder(down.string(), down.string()));
    EXPECT_FALSE(IsInsideDownloadFolder(inside.string(), ""));
}

} // namespace
} // namespace singbox2
