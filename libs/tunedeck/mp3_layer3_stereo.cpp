// mp3_layer3_stereo.cpp: scale-factor bands, the stereo stages (mid/side, intensity of MPEG-1 and
// of the low sampling frequencies) and the reordering of short blocks.
#include "tunedeck/mp3_layer3.h"

#include <cmath>
#include <cstring>

namespace {

// Band widths in lines (long) and lines per window (short): 44.1, 48, 32, 22.05, 24, 16 kHz.
const int kLongWidths[6][22] = {
    {4, 4, 4, 4, 4, 4, 6, 6, 8, 8, 10, 12, 16, 20, 24, 28, 34, 42, 50, 54, 76, 158},
    {4, 4, 4, 4, 4, 4, 6, 6, 6, 8, 10, 12, 16, 18, 22, 28, 34, 40, 46, 54, 54, 192},
    {4, 4, 4, 4, 4, 4, 6, 6, 8, 10, 12, 16, 20, 24, 30, 38, 46, 56, 68, 84, 102, 26},
    {6, 6, 6, 6, 6, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 38, 46, 52, 60, 68, 58, 54},
    {6, 6, 6, 6, 6, 6, 8, 10, 12, 14, 16, 18, 22, 26, 32, 38, 46, 54, 62, 70, 76, 36},
    {6, 6, 6, 6, 6, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 38, 46, 52, 60, 68, 58, 54}};
// Each row adds up to 192 lines per window, so the three windows together fill the 576 lines of a
// granule. A changed width must keep that sum, or the band edges no longer end at the last line.
const int kShortWidths[6][13] = {
    {4, 4, 4, 4, 6, 8, 10, 12, 14, 18, 22, 30, 56},  {4, 4, 4, 4, 6, 6, 10, 12, 14, 16, 20, 26, 66},
    {4, 4, 4, 4, 6, 8, 12, 16, 20, 26, 34, 42, 12},  {4, 4, 4, 6, 6, 8, 10, 14, 18, 26, 32, 42, 18},
    {4, 4, 4, 6, 8, 10, 12, 14, 18, 24, 32, 44, 12}, {4, 4, 4, 6, 8, 10, 12, 14, 18, 24, 30, 40, 18}};

// Turns the widths into running sums, so that band b covers the half-open range from edge b to
// edge b + 1. The first long row gives 0, 4, 8, 12, 16, 20, 24, 30, 36; the first short row gives
// 0, 4, 8, 12, 16, 22, counted within one window.
struct BandTables {
    MP3BandTable table[6];
    BandTables() {
        for (int t = 0; t < 6; ++t) {
            table[t].l[0] = 0;
            for (int b = 0; b < 22; ++b)
                table[t].l[b + 1] = table[t].l[b] + kLongWidths[t][b];
            table[t].s[0] = 0;
            for (int b = 0; b < 13; ++b)
                table[t].s[b + 1] = table[t].s[b] + kShortWidths[t][b];
        }
    }
};

const BandTables kBands;

// A run of lines that gets one stereo treatment: a long band, or one window of a short band.
struct StereoUnit {
    int from;
    int to;
    int position; // intensity position from the right channel's scale factors
    int limit;    // illegal position (LSF); 7 for MPEG-1
    bool intensity;
};

// The range excludes `to`, and an empty range counts as silent. The comparison with zero is exact,
// so even a tiny value ends the intensity region.
bool AnyNonZero(const float* x, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (x[i] != 0.0f)
            return true;
    }
    return false;
}

// Rebuilds both channels from the left one. In MPEG-1 the two factors add up to 1: position 0 puts
// everything on the right, and position 3 gives tan(pi/4) = 1 and so 0.5 to each side. Position 6
// is set by hand because its tangent is at pi/2, where the quotient has no finite form.
void ApplyIntensity(float (&xr)[2][576], const StereoUnit& u, int version, int intensityScale) {
    float kl;
    float kr;
    if (version == 1) {
        if (u.position == 6) {
            kl = 1.0f;
            kr = 0.0f;
        } else {
            const double t = std::tan(u.position * M_PI / 12.0);
            kl = static_cast<float>(t / (1.0 + t));
            kr = static_cast<float>(1.0 / (1.0 + t));
        }
    } else {
        // An odd position attenuates the left channel, an even one the right, by a growing power
        // of `io`. With the square root of 0.5, position 3 gives left 0.5 and right 1, and
        // position 4 gives left 1 and right 0.5.
        const double io = intensityScale ? std::sqrt(0.5) : std::pow(2.0, -0.25);
        if (u.position == 0) {
            kl = kr = 1.0f;
        } else if (u.position & 1) {
            kl = static_cast<float>(std::pow(io, (u.position + 1) / 2));
            kr = 1.0f;
        } else {
            kl = 1.0f;
            kr = static_cast<float>(std::pow(io, u.position / 2));
        }
    }
    for (int i = u.from; i < u.to; ++i) {
        const float v = xr[0][i];
        xr[0][i] = v * kl;
        xr[1][i] = v * kr;
    }
}

// Both inputs are read before either is written, since the pair is replaced in place. The factor
// of 1/sqrt(2) keeps the energy of the pair: m = 1, s = 0 becomes about 0.707 on each side.
void ApplyMidSide(float (&xr)[2][576], int from, int to) {
    const float r = static_cast<float>(std::sqrt(0.5));
    for (int i = from; i < to; ++i) {
        const float m = xr[0][i];
        const float s = xr[1][i];
        xr[0][i] = (m + s) * r;
        xr[1][i] = (m - s) * r;
    }
}

} // namespace

// An index outside 0 to 2 falls back to the first rate of its version. Version 1 uses rows 0 to 2
// and other versions rows 3 to 5, so version 2 with index 1 picks row 4. The reference stays valid
// for the whole run.
const MP3BandTable& MP3Bands(int version, int sampleRateIndex) {
    const int index = (sampleRateIndex < 0 || sampleRateIndex > 2) ? 0 : sampleRateIndex;
    return kBands.table[version == 1 ? index : 3 + index];
}

namespace mp3layer3 {

// Splits the spectrum into units, marks those that carry intensity, then treats each unit once. It
// must run before Reorder, because a short unit is taken as a contiguous run of one window.
void StereoProcess(float (&xr)[2][576], const MP3GranuleInfo& right, const MP3ScaleFactors& sf,
                   const MP3BandTable& bands, int version, bool midSide, bool intensity, int intensityScale) {
    StereoUnit units[22 + 39];
    int count = 0;
    const float* r = xr[1];
    const bool shortBlocks = right.window_switching && right.block_type == 2;
    const int illegalMpeg1 = 7;
    // The topmost band (long 21, short 12) has no entry of its own here and borrows the values of
    // the band below it.
    auto longLimit = [&](int b) { return version == 1 ? illegalMpeg1 : sf.limitL[b < 21 ? b : 20]; };
    auto shortLimit = [&](int b) { return version == 1 ? illegalMpeg1 : sf.limitS[b < 12 ? b : 11]; };

    int longBands = 22;
    int firstShort = 13;
    if (shortBlocks) {
        longBands = 0;
        firstShort = 0;
        // Counts the long bands that fit in the first 36 lines: 8 for the MPEG-1 rows, 6 for the
        // others. Short band 3 starts at 3 * 12 = 36 in all rows, so the two parts meet without a
        // gap.
        if (right.mixed_block) {
            while (bands.l[longBands + 1] <= 36)
                ++longBands;
            firstShort = 3;
        }
    }
    // Short part: per window, intensity above the highest band where the right channel is non-zero.
    bool shortNonZero = false;
    int shortStart = count;
    for (int b = firstShort; b < 13; ++b) {
        const int width = bands.s[b + 1] - bands.s[b];
        for (int w = 0; w < 3; ++w) {
            const int from = 3 * bands.s[b] + w * width;
            const int position = sf.s[b < 12 ? b : 11][w];
            units[count++] = {from, from + width, position, shortLimit(b), false};
        }
    }
    if (intensity) {
        for (int w = 0; w < 3; ++w) {
            bool above = true;
            // Units lie in the order window 0, 1, 2 within each band, so a step of 3 stays in one
            // window. With 39 units, window 0 starts at 36 and goes down to 0. Once a non-zero
            // band is met, the lower bands of that window keep normal stereo.
            for (int u = count - 1 - (2 - w); u >= shortStart; u -= 3) {
                if (above && AnyNonZero(r, units[u].from, units[u].to)) {
                    above = false;
                    shortNonZero = true;
                }
                units[u].intensity = above;
            }
        }
    }
    // Long part: intensity above the highest non-zero band, and in a mixed block only when the short
    // part of the right channel is silent.
    StereoUnit longUnits[22];
    for (int b = 0; b < longBands; ++b) {
        const int position = sf.l[b < 21 ? b : 20];
        longUnits[b] = {bands.l[b], bands.l[b + 1], position, longLimit(b), false};
    }
    if (intensity && !shortNonZero) {
        for (int b = longBands - 1; b >= 0; --b) {
            if (AnyNonZero(r, longUnits[b].from, longUnits[b].to))
                break;
            longUnits[b].intensity = true;
        }
    }
    for (int b = 0; b < longBands; ++b)
        units[count++] = longUnits[b];

    for (int u = 0; u < count; ++u) {
        const StereoUnit& unit = units[u];
        // An illegal position means no intensity for this unit, which then gets mid/side if that
        // is on and otherwise stays as it is. MPEG-1 rejects 7 and above; the low sampling
        // frequencies reject just the one value equal to the band's limit.
        const bool legal = version == 1 ? unit.position < unit.limit : unit.position != unit.limit;
        if (unit.intensity && legal)
            ApplyIntensity(xr, unit, version, intensityScale);
        else if (midSide)
            ApplyMidSide(xr, unit.from, unit.to);
    }
}

void Reorder(float (&xr)[576], const MP3GranuleInfo& info, const MP3BandTable& bands) {
    float tmp[576];
    const int first = info.mixed_block ? 3 : 0;
    for (int b = first; b < 13; ++b) {
        const int width = bands.s[b + 1] - bands.s[b];
        const int base = 3 * bands.s[b];
        for (int w = 0; w < 3; ++w) {
            for (int k = 0; k < width; ++k)
                tmp[3 * k + w] = xr[base + w * width + k];
        }
        std::memcpy(xr + base, tmp, sizeof(float) * static_cast<size_t>(3 * width));
    }
}

} // namespace mp3layer3
