// mp3_synth.cpp: the synthesis filter. The window comes from its first 257 coefficients, which the
// standard gives as multiples of 1/65536; the rest mirror them.
#include "tunedeck/mp3_synth.h"

#include "tunedeck/mp3_output.h"
#include "tunedeck/mp3_vector.h"

#include <cmath>
#include <cstring>

namespace {

// Turns one value per sub-band into 32 PCM samples of one channel. The coefficients below are
// expanded once, when the program starts, into a constant table shared by the filters, while each
// filter keeps its own inputs and a ring of sixteen past vectors. A computation transforms the
// inputs, stores the result as the newest vector, sums windowed halves of all sixteen and hands
// the sums to the output. The inputs must therefore be set before each computation, which also
// uses them up.
const int kWindowHalf[257] = {
    0,      -1,     -1,     -1,     -1,     -1,     -1,     -2,     -2,     -2,     -2,     -3,     -3,
    -4,     -4,     -5,     -5,     -6,     -7,     -7,     -8,     -9,     -10,    -11,    -13,    -14,
    -16,    -17,    -19,    -21,    -24,    -26,    -29,    -31,    -35,    -38,    -41,    -45,    -49,
    -53,    -58,    -63,    -68,    -73,    -79,    -85,    -91,    -97,    -104,   -111,   -117,   -125,
    -132,   -139,   -147,   -154,   -161,   -169,   -176,   -183,   -190,   -196,   -202,   -208,   213,
    218,    222,    225,    227,    228,    228,    227,    224,    221,    215,    208,    200,    189,
    177,    163,    146,    127,    106,    83,     57,     29,     -2,     -36,    -72,    -111,   -153,
    -197,   -244,   -294,   -347,   -401,   -459,   -519,   -581,   -645,   -711,   -779,   -848,   -919,
    -991,   -1064,  -1137,  -1210,  -1283,  -1356,  -1428,  -1498,  -1567,  -1634,  -1698,  -1759,  -1817,
    -1870,  -1919,  -1962,  -2001,  -2032,  -2057,  -2075,  -2085,  -2087,  -2080,  -2063,  2037,   2000,
    1952,   1893,   1822,   1739,   1644,   1535,   1414,   1280,   1131,   970,    794,    605,    402,
    185,    -45,    -288,   -545,   -814,   -1095,  -1388,  -1692,  -2006,  -2330,  -2663,  -3004,  -3351,
    -3705,  -4063,  -4425,  -4788,  -5153,  -5517,  -5879,  -6237,  -6589,  -6935,  -7271,  -7597,  -7910,
    -8209,  -8491,  -8755,  -8998,  -9219,  -9416,  -9585,  -9727,  -9838,  -9916,  -9959,  -9966,  -9935,
    -9863,  -9750,  -9592,  -9389,  -9139,  -8840,  -8492,  -8092,  -7640,  -7134,  6574,   5959,   5288,
    4561,   3776,   2935,   2037,   1082,   70,     -998,   -2122,  -3300,  -4533,  -5818,  -7154,  -8540,
    -9975,  -11455, -12980, -14548, -16155, -17799, -19478, -21189, -22929, -24694, -26482, -28289, -30112,
    -31947, -33791, -35640, -37489, -39336, -41176, -43006, -44821, -46617, -48390, -50137, -51853, -53534,
    -55178, -56778, -58333, -59838, -61289, -62684, -64019, -65290, -66494, -67629, -68692, -69679, -70590,
    -71420, -72169, -72835, -73415, -73908, -74313, -74630, -74856, -74992, 75038};

struct SynthTables {
    float window[512];
    // 1 / (2 cos((2n+1) pi / 2N)) for N = 32, 16, 8, 4, 2, indexed by log2(N).
    float dctCos[6][16];
    SynthTables() {
        for (int i = 0; i <= 256; ++i) {
            const float v = static_cast<float>(kWindowHalf[i] / 65536.0);
            window[i] = v;
            // Index 0 has no mirror (512 would lie past the end) and 256 is its own. The sign
            // flips except at multiples of 64: entry 1 holds -1/65536 and entry 511 +1/65536,
            // while 64 and 448 both hold 213/65536.
            if (i > 0 && i < 256)
                window[512 - i] = (i & 63) ? -v : v;
        }
        for (int log = 1; log <= 5; ++log) {
            const int n = 1 << log;
            // A row needs n / 2 factors, at most 16 for n = 32. Row 0 is not filled, since the
            // one-point transform uses no factor.
            for (int k = 0; k < n / 2; ++k)
                dctCos[log][k] = static_cast<float>(1.0 / (2.0 * std::cos((2 * k + 1) * M_PI / (2.0 * n))));
        }
    }
};

const SynthTables kTables;

// X[k] = sum x[n] cos((2n+1) k pi / 2N), split into even and odd halves at each level.
template <int N, int Log> struct Dct {
    static inline void Run(const float* x, float* out) {
        float a[N / 2], b[N / 2], ea[N / 2], eb[N / 2];
        for (int n = 0; n < N / 2; ++n) {
            a[n] = x[n] + x[N - 1 - n];
            b[n] = (x[n] - x[N - 1 - n]) * kTables.dctCos[Log][n];
        }
        Dct<N / 2, Log - 1>::Run(a, ea);
        Dct<N / 2, Log - 1>::Run(b, eb);
        for (int k = 0; k < N / 2; ++k)
            out[2 * k] = ea[k];
        // With t = (2n+1) pi / 2N, cos(2kt) + cos((2k+2)t) = 2 cos(t) cos((2k+1)t), so this sum
        // cancels the factor 1 / (2 cos t) put on b. For N = 2 and x = {3, 1}, a is 4 and b is 2 *
        // 0.7071, which gives out = {4, 1.414}.
        for (int k = 0; k < N / 2 - 1; ++k)
            out[2 * k + 1] = eb[k] + eb[k + 1];
        // The neighbour eb[N / 2] would be a sum of cosines at odd multiples of pi / 2, which are
        // zero.
        out[N - 1] = eb[N / 2 - 1];
    }
};

// Ends the recursion: the transform of one value is that value.
template <> struct Dct<1, 0> {
    __attribute__((always_inline)) static inline void Run(const float* x, float* out) { out[0] = x[0]; }
};

} // namespace

// The arrays have no initializers in the class, so Reset gives them their first values.
CMP3Synth::CMP3Synth(int channel) : m_channel(channel) {
    Reset();
}

const float* CMP3Synth::Window() {
    return kTables.window;
}

// Replaces whatever InputSample has set; `inputs` must hold 32 floats.
void CMP3Synth::SetInputs(const float* inputs) {
    std::memcpy(m_input, inputs, sizeof m_input);
}

// Without this, up to fifteen older vectors would still sound in the samples after a seek.
void CMP3Synth::Reset() {
    std::memset(m_vectors, 0, sizeof m_vectors);
    std::memset(m_input, 0, sizeof m_input);
    m_position = 0;
}

// Built twice, for processors with AVX2 and for the rest: the same operations in the same order, so
// both give the same samples.
__attribute__((flatten, target_clones("avx2", "default"))) void
CMP3Synth::ComputePcmSamples(CMP3Output& output) {
    float x[32];
    Dct<32, 5>::Run(m_input, x);
    // Steps back one slot, from 0 to 15, so the oldest vector is overwritten and slot m_position +
    // t holds the one from t computations ago.
    m_position = (m_position + 15) & 15;
    float* v = m_vectors[m_position];
    // The vector is X[16] to X[79] of the transform, of which only X[0] to X[31] are computed. The
    // cosine's symmetry gives the rest: X[32] is 0, X[33] is -X[31], X[64] is -X[0] and X[79] is
    // -X[15].
    for (int i = 0; i < 16; ++i)
        v[i] = x[i + 16];
    v[16] = 0.0f;
    for (int i = 17; i < 48; ++i)
        v[i] = -x[48 - i];
    for (int i = 48; i < 64; ++i)
        v[i] = -x[i - 48];

    // Sixteen taps per sample: even vectors take their first half, odd ones their second; the 32
    // sums stay in four eight-wide registers across the taps.
    const float* window = kTables.window;
    Vec8 sum[4] = {};
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) {
        const float* v = m_vectors[(m_position + t) & 15] + ((t & 1) ? 32 : 0);
        const float* w = window + 32 * t;
        for (int q = 0; q < 4; ++q) {
            Vec8 a, b;
            Load8(a, v + 8 * q);
            Load8(b, w + 8 * q);
            sum[q] += a * b;
        }
    }
    float out[32];
    std::memcpy(out, sum, sizeof out);
    output.Append(m_channel, out, 32);
    // A sub-band that gets no value before the next computation then counts as silent instead of
    // repeating its last one.
    std::memset(m_input, 0, sizeof m_input);
}
