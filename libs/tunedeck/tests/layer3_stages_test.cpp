// layer3_stages_test.cpp: the Layer III stages that no Debian encoder exercises (intensity stereo
// of MPEG-1 and of the low sampling frequencies, short and mixed blocks), checked against the
// standard's formulas line by line.
#include "tunedeck/mp3_layer3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Checks stereo processing and short-block reordering against separately computed results. A
// stereo test fills a Granule, calls Keep, runs StereoProcess on xr in place, and lets
// ExpectMidSide or ExpectIntensity recompute each line from the saved input. Keep must therefore
// follow the last change to xr and precede the call. The reorder test needs no copy, because its
// input is the line numbers themselves.
constexpr float kTolerance = 1e-6f;

// One granule of two channels. The left has a signal on all lines and the right starts silent, so
// each test decides through the right channel where intensity stereo may begin. original has no
// defined content before Keep.
struct Granule {
    float xr[2][576];
    float original[2][576];
    MP3GranuleInfo right;
    MP3ScaleFactors scales;

    Granule() {
        for (int i = 0; i < 576; ++i) {
            xr[0][i] = std::sin(0.37f * static_cast<float>(i)) + 0.1f;
            xr[1][i] = 0.0f;
        }
    }
    // Right channel non-zero on the lines [from, to).
    void RightNonZero(int from, int to) {
        for (int i = from; i < to; ++i)
            xr[1][i] = std::cos(0.11f * static_cast<float>(i)) * 0.5f;
    }
    void Keep() { std::memcpy(original, xr, sizeof xr); }
};

// A failed ASSERT ends only this helper, not the calling test, so later bands are still compared.
void ExpectMidSide(const Granule& g, int from, int to) {
    const float r = std::sqrt(0.5f);
    for (int i = from; i < to; ++i) {
        ASSERT_NEAR(g.xr[0][i], (g.original[0][i] + g.original[1][i]) * r, kTolerance) << i;
        ASSERT_NEAR(g.xr[1][i], (g.original[0][i] - g.original[1][i]) * r, kTolerance) << i;
    }
}

// Both outputs come from the left input alone. Factors 1 and 0 therefore describe a band left
// untouched whose right side was silent.
void ExpectIntensity(const Granule& g, int from, int to, double kl, double kr) {
    for (int i = from; i < to; ++i) {
        ASSERT_NEAR(g.xr[0][i], g.original[0][i] * kl, kTolerance) << i;
        ASSERT_NEAR(g.xr[1][i], g.original[0][i] * kr, kTolerance) << i;
    }
}

// MPEG-1: is_ratio = tan(is_pos * pi / 12); left = ratio / (1 + ratio), right = 1 / (1 + ratio).
void Mpeg1Ratios(int position, double& kl, double& kr) {
    // The tangent has no finite value at position 6, so its limit is set directly: all left.
    // Position 3 has ratio 1 and gives 0.5 to each side. Callers must sort out position 7 first.
    if (position == 6) {
        kl = 1.0;
        kr = 0.0;
        return;
    }
    const double ratio = std::tan(position * M_PI / 12.0);
    kl = ratio / (1.0 + ratio);
    kr = 1.0 / (1.0 + ratio);
}

TEST(Layer3StagesTest, Mpeg1LongBlocksIntensityAboveTheRightChannelsLastBand) {
    const MP3BandTable& bands = MP3Bands(1, 0);
    Granule g;
    // The last lines of band 9 are zero on the right, yet mid/side is expected up to the band's
    // end: the bound is a whole band, not a line.
    g.RightNonZero(0, bands.l[10] - 3); // last non-zero line in band 9
    for (int b = 0; b < 21; ++b)
        g.scales.l[b] = b % 8; // band 15 holds 7, an illegal position
    g.Keep();
    mp3layer3::StereoProcess(g.xr, g.right, g.scales, bands, 1, true, true, 0);
    ExpectMidSide(g, 0, bands.l[10]);
    for (int b = 10; b < 22; ++b) {
        SCOPED_TRACE(b);
        // Band 21 has no position of its own and takes that of band 20, here 20 % 8 = 4. Bands 10
        // to 20 run through all the values 0 to 7.
        const int position = b < 21 ? g.scales.l[b] : g.scales.l[20];
        // An illegal position falls back to mid/side, which is switched on in this call.
        if (position == 7) {
            ExpectMidSide(g, bands.l[b], bands.l[b + 1]);
            continue;
        }
        double kl = 0;
        double kr = 0;
        Mpeg1Ratios(position, kl, kr);
        ExpectIntensity(g, bands.l[b], bands.l[b + 1], kl, kr);
    }
}

TEST(Layer3StagesTest, LsfIntensityPowersOfTheScaleAndIllegalPositions) {
    const MP3BandTable& bands = MP3Bands(0, 0);
    for (int intensityScale = 0; intensityScale < 2; ++intensityScale) {
        SCOPED_TRACE(intensityScale);
        Granule g;
        g.RightNonZero(0, bands.l[6] - 1);
        for (int b = 0; b < 21; ++b) {
            g.scales.l[b] = b % 8;
            g.scales.limitL[b] = 7; // three-bit positions: 7 is illegal
        }
        g.Keep();
        mp3layer3::StereoProcess(g.xr, g.right, g.scales, bands, 0, false, true, intensityScale);
        const double io = intensityScale ? std::pow(2.0, -0.5) : std::pow(2.0, -0.25);
        // Below the bound nothing may change, as mid/side is off, so the comparison is exact.
        for (int i = 0; i < bands.l[6]; ++i) {
            ASSERT_EQ(g.xr[0][i], g.original[0][i]);
            ASSERT_EQ(g.xr[1][i], g.original[1][i]);
        }
        for (int b = 6; b < 22; ++b) {
            SCOPED_TRACE(b);
            const int position = b < 21 ? g.scales.l[b] : g.scales.l[20];
            if (position == 7) {
                // Illegal: left as decoded (no mid/side here).
                ExpectIntensity(g, bands.l[b], bands.l[b + 1], 1.0, 0.0);
                continue;
            }
            double kl = 1.0;
            double kr = 1.0;
            // Odd positions weaken the left side, even ones the right, and 0 copies the left input
            // to both at full level. With intensityScale 1, position 3 gives kl = (2^-0.5)^2 = 0.5
            // and kr = 1.
            if (position & 1)
                kl = std::pow(io, (position + 1) / 2);
            else if (position)
                kr = std::pow(io, position / 2);
            ExpectIntensity(g, bands.l[b], bands.l[b + 1], kl, kr);
        }
    }
}

TEST(Layer3StagesTest, ShortBlocksTakeTheBoundWindowByWindow) {
    const MP3BandTable& bands = MP3Bands(1, 1);
    Granule g;
    g.right.window_switching = 1;
    g.right.block_type = 2;
    // Window 0 non-zero up to band 5, window 1 up to band 1, window 2 silent.
    auto line = [&](int band, int window, int k) {
        // Before reordering, a short band holds all lines of window 0, then those of window 1,
        // then window 2.
        const int width = bands.s[band + 1] - bands.s[band];
        return 3 * bands.s[band] + window * width + k;
    };
    g.xr[1][line(5, 0, 2)] = 0.25f;
    g.xr[1][line(1, 1, 0)] = -0.5f;
    for (int b = 0; b < 12; ++b) {
        // The remainder by 7 keeps all positions legal, so no band above the bound falls back to
        // mid/side.
        for (int w = 0; w < 3; ++w)
            g.scales.s[b][w] = (b + w) % 7;
    }
    g.Keep();
    mp3layer3::StereoProcess(g.xr, g.right, g.scales, bands, 1, true, true, 0);
    // One past the last band with a non-zero right line, per window: 5 gives 6, 1 gives 2, and a
    // silent window gives 0.
    const int bound[3] = {6, 2, 0};
    for (int b = 0; b < 13; ++b) {
        const int width = bands.s[b + 1] - bands.s[b];
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(testing::Message() << "band " << b << " window " << w);
            const int from = line(b, w, 0);
            if (b < bound[w]) {
                ExpectMidSide(g, from, from + width);
            } else {
                double kl = 0;
                double kr = 0;
                // Band 12 has no position of its own and takes that of band 11 in the same window.
                Mpeg1Ratios(g.scales.s[b < 12 ? b : 11][w], kl, kr);
                ExpectIntensity(g, from, from + width, kl, kr);
            }
        }
    }
}

TEST(Layer3StagesTest, MixedBlocksUseIntensityInTheLongPartOnlyWhenTheShortPartIsSilent) {
    const MP3BandTable& bands = MP3Bands(1, 0);
    for (bool shortPartSilent : {true, false}) {
        SCOPED_TRACE(shortPartSilent);
        Granule g;
        g.right.window_switching = 1;
        g.right.block_type = 2;
        g.right.mixed_block = 1;
        g.RightNonZero(0, bands.l[3] - 1); // long band 2
        if (!shortPartSilent)
            g.xr[1][3 * bands.s[4] + 1] = 0.5f; // short band 4, window 0
        for (int b = 0; b < 8; ++b)
            g.scales.l[b] = 2;
        // The short part starts at band 3, since the long bands fill the first 36 lines. Its
        // position differs from the long one, so a mix-up of the two would show.
        for (int b = 3; b < 12; ++b)
            g.scales.s[b][0] = g.scales.s[b][1] = g.scales.s[b][2] = 4;
        g.Keep();
        mp3layer3::StereoProcess(g.xr, g.right, g.scales, bands, 1, true, true, 0);
        ExpectMidSide(g, 0, bands.l[3]);
        double kl = 0;
        double kr = 0;
        Mpeg1Ratios(2, kl, kr);
        // A single non-zero short line puts the bound above the long part, which then stays
        // mid/side throughout. Otherwise the bound is long band 3, and position 2 gives about
        // 0.366 left and 0.634 right. Lines from 36 on are not compared.
        if (shortPartSilent)
            ExpectIntensity(g, bands.l[3], 36, kl, kr);
        else
            ExpectMidSide(g, bands.l[3], 36);
    }
}

TEST(Layer3StagesTest, ReorderRunsFrequencyByFrequencyWithTheWindowsSideBySide) {
    const MP3BandTable& bands = MP3Bands(1, 2);
    for (int mixed = 0; mixed < 2; ++mixed) {
        SCOPED_TRACE(mixed);
        MP3GranuleInfo info;
        info.window_switching = 1;
        info.block_type = 2;
        info.mixed_block = mixed;
        float xr[576];
        // Each line holds its own index, so a value found later tells where it came from.
        for (int i = 0; i < 576; ++i)
            xr[i] = static_cast<float>(i);
        mp3layer3::Reorder(xr, info, bands);
        const int first = mixed ? 3 : 0;
        // In a mixed block the long part must stay in place.
        for (int i = 0; i < 3 * bands.s[first]; ++i)
            ASSERT_EQ(xr[i], static_cast<float>(i));
        for (int b = first; b < 13; ++b) {
            const int width = bands.s[b + 1] - bands.s[b];
            for (int w = 0; w < 3; ++w) {
                for (int k = 0; k < width; ++k) {
                    const int from = 3 * bands.s[b] + w * width + k;
                    const int to = 3 * (bands.s[b] + k) + w;
                    ASSERT_EQ(xr[to], static_cast<float>(from)) << b << " " << w << " " << k;
                }
            }
        }
    }
}

} // namespace
