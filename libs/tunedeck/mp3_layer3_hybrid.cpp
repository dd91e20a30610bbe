// mp3_layer3_hybrid.cpp: the hybrid filter bank of Layer III: alias reduction, the inverse MDCT
// (one 36-point transform per sub-band for long blocks, three 12-point ones for short blocks) with
// the window of the block type and overlap-add, and frequency inversion.
#include "tunedeck/mp3_layer3.h"

#include <cmath>
#include <cstring>

namespace {

struct HybridTables {
    float aliasCs[8];
    float aliasCa[8];
    // The 18-point DCT-IV, cos(pi/72 (2n + 1)(2k + 1)), stored [k][n]: the 36-point inverse MDCT is
    // this transform unfolded.
    // Rows padded to 20 so that each is five 4-wide vectors.
    float dct4[18][20];
    // The windows of block types 0, 1 and 3 (index 0, 1, 2).
    float window[3][36];
    // cos(pi/24 (2i + 1 + 6)(2k + 1)) times the short window.
    float shortTransform[12][6];

    HybridTables() {
        static const double kAlias[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int i = 0; i < 8; ++i) {
            const double root = std::sqrt(1.0 + kAlias[i] * kAlias[i]);
            aliasCs[i] = static_cast<float>(1.0 / root);
            aliasCa[i] = static_cast<float>(kAlias[i] / root);
        }
        double windows[3][36];
        for (int i = 0; i < 36; ++i)
            windows[0][i] = std::sin(M_PI / 36 * (i + 0.5));
        for (int i = 0; i < 18; ++i)
            windows[1][i] = windows[0][i];
        for (int i = 18; i < 24; ++i)
            windows[1][i] = 1.0;
        for (int i = 24; i < 30; ++i)
            windows[1][i] = std::sin(M_PI / 12 * (i - 18 + 0.5));
        for (int i = 30; i < 36; ++i)
            windows[1][i] = 0.0;
        for (int i = 0; i < 6; ++i)
            windows[2][i] = 0.0;
        for (int i = 6; i < 12; ++i)
            windows[2][i] = std::sin(M_PI / 12 * (i - 6 + 0.5));
        for (int i = 12; i < 18; ++i)
            windows[2][i] = 1.0;
        for (int i = 18; i < 36; ++i)
            windows[2][i] = windows[0][i];
        for (int t = 0; t < 3; ++t) {
            for (int i = 0; i < 36; ++i)
                window[t][i] = static_cast<float>(windows[t][i]);
        }
        for (int k = 0; k < 18; ++k) {
            for (int n = 0; n < 20; ++n)
                dct4[k][n] =
                    n < 18 ? static_cast<float>(std::cos(M_PI / 72 * (2 * n + 1) * (2 * k + 1))) : 0.0f;
        }
        for (int i = 0; i < 12; ++i) {
            for (int k = 0; k < 6; ++k)
                shortTransform[i][k] = static_cast<float>(
                    std::sin(M_PI / 12 * (i + 0.5)) * std::cos(M_PI / 24 * (2 * i + 1 + 6) * (2 * k + 1)));
        }
    }
};

const HybridTables kHybrid;

void AliasReduce(float* xr, int boundaries) {
    for (int sb = 1; sb <= boundaries; ++sb) {
        float* lo = xr + 18 * sb - 1;
        float* hi = xr + 18 * sb;
        for (int i = 0; i < 8; ++i) {
            const float a = lo[-i];
            const float b = hi[i];
            lo[-i] = a * kHybrid.aliasCs[i] - b * kHybrid.aliasCa[i];
            hi[i] = b * kHybrid.aliasCs[i] + a * kHybrid.aliasCa[i];
        }
    }
}

// z[i] = sum X[k] cos(pi/72 (2i + 1 + 18)(2k + 1)) = y[i + 9] for i < 9, -y[26 - i] up to 26 and
// -y[i - 27] after, y being the DCT-IV of X; then the window.
void LongTransform(const float* x, int type, float* z) {
    float y[20] = {};
    for (int k = 0; k < 18; ++k) {
        const float v = x[k];
        const float* c = kHybrid.dct4[k];
        for (int n = 0; n < 20; ++n)
            y[n] += v * c[n];
    }
    const float* w = kHybrid.window[type == 1 ? 1 : type == 3 ? 2 : 0];
    for (int i = 0; i < 9; ++i)
        z[i] = y[i + 9] * w[i];
    for (int i = 9; i < 27; ++i)
        z[i] = -y[26 - i] * w[i];
    for (int i = 27; i < 36; ++i)
        z[i] = -y[i - 27] * w[i];
}

void ShortTransform(const float* x, float* z) {
    std::memset(z, 0, sizeof(float) * 36);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 12; ++i) {
            const float* c = kHybrid.shortTransform[i];
            float sum = 0.0f;
            for (int k = 0; k < 6; ++k)
                sum += x[3 * k + w] * c[k];
            z[6 + 6 * w + i] += sum;
        }
    }
}

} // namespace

// Built for processors with AVX2 and for the rest, giving the same lines (no fused operations).
__attribute__((flatten, target_clones("avx2", "default"))) void CMP3LayerIII::Hybrid(const MP3GranuleInfo& g,
                                                                                     int channel, int lines) {
    float* xr = m_xr[channel];
    const bool shortBlocks = g.window_switching && g.block_type == 2;
    if (shortBlocks)
        lines = 576;
    int active = (lines + 17) / 18;
    if (!shortBlocks) {
        const int boundaries = active < 31 ? active : 31;
        AliasReduce(xr, boundaries);
        active = active < 32 ? active + 1 : 32;
    } else if (g.mixed_block) {
        AliasReduce(xr, 1);
    }
    for (int sb = 0; sb < 32; ++sb) {
        float* overlap = m_overlap[channel][sb];
        float z[36];
        if (sb >= active) {
            for (int ss = 0; ss < 18; ++ss) {
                m_slots[ss][sb] = overlap[ss];
                overlap[ss] = 0.0f;
            }
        } else {
            if (shortBlocks && !(g.mixed_block && sb < 2))
                ShortTransform(xr + 18 * sb, z);
            else
                LongTransform(xr + 18 * sb, shortBlocks ? 0 : g.block_type, z);
            for (int ss = 0; ss < 18; ++ss) {
                m_slots[ss][sb] = z[ss] + overlap[ss];
                overlap[ss] = z[18 + ss];
            }
        }
        if (sb & 1) {
            for (int ss = 1; ss < 18; ss += 2)
                m_slots[ss][sb] = -m_slots[ss][sb];
        }
    }
}
