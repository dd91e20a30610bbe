// layer1_encoder.cpp: the test encoder of Layer I.
#include "layer1_encoder.h"

#include "tunedeck/mp3_crc.h"
#include "tunedeck/mp3_synth.h"
#include "tunedeck/mp3_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks and stops at "data", so "fmt " has to come first: without it the channel
// count is still 0 and the result is false. Samples are taken as 16-bit without a look at the
// format fields.
bool ReadWav(const std::string& path, Wav& wav) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0)
        return false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size =
            b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | static_cast<uint32_t>(b[at + 7]) << 24;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 16 <= b.size()) {
            wav.channels = b[at + 10] | b[at + 11] << 8;
            wav.rate = static_cast<int>(b[at + 12] | b[at + 13] << 8 | b[at + 14] << 16);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // The size is clipped to the bytes really present, so a cut-off file yields the
            // samples it still has.
            const size_t n = std::min<size_t>(size, b.size() - at - 8) / 2;
            wav.samples.resize(n);
            std::memcpy(wav.samples.data(), &b[at + 8], n * 2);
            return wav.channels > 0;
        }
        // RIFF chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return false;
}

class BitWriter {
public:
    // Writes the low bits of value, highest first, and ignores those above. Put(5, 3) on an empty
    // writer leaves one byte, 0xA0, and the next call continues at its fourth bit.
    void Put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            if (m_bit == 0)
                bytes.push_back(0);
            if ((value >> i) & 1)
                bytes.back() |= static_cast<uint8_t>(0x80 >> m_bit);
            m_bit = (m_bit + 1) & 7;
        }
    }
    std::vector<uint8_t> bytes;

private:
    int m_bit = 0;
};

// The analysis filter bank of one channel.
class Analysis {
public:
    Analysis() {
        // The analysis window is the synthesis window over 32.
        const float* d = CMP3Synth::Window();
        for (int i = 0; i < 512; ++i)
            m_c[i] = d[i] / 32.0;
    }
    // 32 new samples in time order -> 32 sub-band samples.
    void Run(const double* in, double* out) {
        // m_x holds the newest sample first, so the history moves up by 32 and the oldest 32 fall
        // out. The ranges overlap, hence memmove.
        std::memmove(m_x + 32, m_x, sizeof(double) * 480);
        for (int i = 0; i < 32; ++i)
            m_x[31 - i] = in[i];
        double y[64];
        for (int i = 0; i < 64; ++i) {
            y[i] = 0.0;
            for (int j = 0; j < 8; ++j)
                y[i] += m_c[i + 64 * j] * m_x[i + 64 * j];
        }
        for (int k = 0; k < 32; ++k) {
            double s = 0.0;
            for (int i = 0; i < 64; ++i)
                s += std::cos((2 * k + 1) * (i - 16) * M_PI / 64.0) * y[i];
            out[k] = s;
        }
    }

private:
    double m_c[512];
    // Past input of one channel; it starts as silence and must not be shared between channels.
    double m_x[512] = {};
};

// Gives the largest index whose factor 2^(1 - i/3) still covers the peak, since the factors fall
// as i grows. A peak of 0.5 gives 6, silence gives 62, and a peak above 2 gives 0.
int ScaleIndex(double peak) {
    int index = 0;
    for (int i = 0; i < 63; ++i) {
        if (std::pow(2.0, 1.0 - i / 3.0) >= peak)
            index = i;
    }
    return index;
}

// Maps -1..1 to codes of allocation + 1 bits. With allocation 1 there are 3 levels: -1 gives 0, 0
// gives 1, and 1 rounds to 3 and is clamped to 2. The clamp thus keeps the all-ones code out of
// the stream.
uint32_t Quantise(double x, int allocation) {
    const int bits = allocation + 1;
    const int levels = (1 << bits) - 1;
    const long v = std::lround((x * levels + (levels - 1)) / 2.0);
    return static_cast<uint32_t>(std::clamp<long>(v, 0, levels - 1));
}

} // namespace

bool EncodeLayer1(const std::string& wavPath, const std::string& out,
                  const std::vector<std::string>& options) {
    Wav wav;
    if (!ReadWav(wavPath, wav) || options.size() < 4)
        return false;
    const std::string mode = options[1];
    const int bitRate = std::stoi(options[2]);
    const bool crc = options[3] == "crc";
    const int extension = options.size() > 4 ? std::stoi(options[4]) : 0;
    int version = -1;
    int rateIndex = -1;
    for (int v = 0; v < 2; ++v) {
        for (int r = 0; r < 3; ++r) {
            if (mp3tables::SampleRate(v, r) == wav.rate) {
                version = v;
                rateIndex = r;
            }
        }
    }
    int rateCode = 0;
    // Codes 0 (free format) and 15 (forbidden) are left out, which lets 0 mean "not found" below.
    for (int i = 1; i < 15; ++i) {
        if (mp3tables::BitRate(version, 1, i) == bitRate)
            rateCode = i;
    }
    if (version < 0 || rateCode == 0)
        return false;
    const int modeCode = mode == "s" ? 0 : mode == "j" ? 1 : mode == "d" ? 2 : 3;
    const int channels = modeCode == 3 ? 1 : 2;
    // First band whose samples both channels share: 4 to 16 for extensions 0 to 3. The value 32
    // means that no band is shared.
    const int bound = modeCode == 1 ? 4 * extension + 4 : 32;

    Analysis analysis[2];
    std::ofstream file(out, std::ios::binary);
    const size_t frames = wav.samples.size() / static_cast<size_t>(wav.channels) / 384;
    long remainder = 0;
    for (size_t f = 0; f < frames; ++f) {
        // Sub-band samples [channel][sample][band].
        double sb[2][12][32];
        for (int s = 0; s < 12; ++s) {
            for (int ch = 0; ch < channels; ++ch) {
                double in[32];
                for (int i = 0; i < 32; ++i) {
                    // The min lets a mono WAV feed both channels; a stereo WAV encoded as mono
                    // uses its first channel only.
                    const size_t at =
                        ((f * 384) + static_cast<size_t>(s * 32 + i)) * static_cast<size_t>(wav.channels) +
                        static_cast<size_t>(std::min(ch, wav.channels - 1));
                    in[i] = wav.samples[at] / 32768.0;
                }
                analysis[ch].Run(in, sb[ch][s]);
            }
        }
        // A slot is 4 bytes. At 44100 Hz and 128 kbit/s a frame needs 34 slots with 36600 left
        // over; the second frame brings the remainder to 73200, so it gets a padding slot and
        // 29100 is carried on.
        const long slots = 12L * bitRate * 1000 / wav.rate;
        remainder += 12L * bitRate * 1000 % wav.rate;
        const int padding = remainder >= wav.rate ? 1 : 0;
        if (padding)
            remainder -= wav.rate;
        const int frameBits = static_cast<int>((slots + padding) * 32);

        // In joint stereo the bands from the bound on carry the mean of both channels.
        int scale[2][32];
        int allocation[2][32] = {};
        for (int band = 0; band < 32; ++band) {
            for (int ch = 0; ch < channels; ++ch) {
                double peak = 0.0;
                for (int s = 0; s < 12; ++s)
                    peak = std::max(peak, std::fabs(sb[ch][s][band]));
                scale[ch][band] = ScaleIndex(peak);
            }
        }
        // Fixed cost before any samples: header, CRC and 4 bits per allocation field. Two separate
        // channels with CRC take 32 + 16 + 256 = 304 bits.
        int used = 32 + (crc ? 16 : 0);
        for (int band = 0; band < 32; ++band)
            used += band < bound ? 4 * channels : 4;
        // Greedy: the loudest band relative to its current resolution gets the next bit per sample.
        for (;;) {
            int bestBand = -1;
            int bestChannel = 0;
            int bestPriority = -1000;
            for (int band = 0; band < 32; ++band) {
                const int owners = band < bound ? channels : 1;
                for (int ch = 0; ch < owners; ++ch) {
                    const int a = allocation[ch][band];
                    if (a >= 14)
                        continue;
                    // The first step buys 2 bits for each of 12 samples plus the scale factors,
                    // two of them in a shared band; later steps add 1 bit per sample. Allocation 3
                    // thus costs 30 + 12 + 12 = 54 bits.
                    const int cost = a == 0 ? (band < bound ? 6 : 6 * channels) + 24 : 12;
                    if (used + cost > frameBits)
                        continue;
                    // Three scale steps halve the level and are worth 6 points, the same as one
                    // allocation step. Low bands win slightly through band / 4. A silent band
                    // scores 2 at most, below the limit of 20, and so gets no bits.
                    const int priority = (63 - scale[ch][band]) * 2 - 6 * a - band / 4;
                    if (priority > bestPriority) {
                        bestPriority = priority;
                        bestBand = band;
                        bestChannel = ch;
                    }
                }
            }
            if (bestBand < 0 || bestPriority < 20)
                break;
            const int a = allocation[bestChannel][bestBand];
            used += a == 0 ? (bestBand < bound ? 6 : 6 * channels) + 24 : 12;
            allocation[bestChannel][bestBand] = a == 0 ? 1 : a + 1;
        }

        BitWriter w;
        const uint32_t header = 0xFFF00000u | static_cast<uint32_t>(version) << 19 | 3u << 17 |
                                (crc ? 0u : 1u) << 16 | static_cast<uint32_t>(rateCode) << 12 |
                                static_cast<uint32_t>(rateIndex) << 10 | static_cast<uint32_t>(padding) << 9 |
                                static_cast<uint32_t>(modeCode) << 6 |
                                static_cast<uint32_t>(extension & 3) << 4;
        w.Put(header, 32);
        CMP3Crc check;
        check.Feed(header & 0xFFFF, 16);
        // Holds the place of the CRC, bytes 4 and 5, until the allocation fields it covers have
        // been fed to check.
        if (crc)
            w.Put(0, 16);
        for (int band = 0; band < 32; ++band) {
            const int owners = band < bound ? channels : 1;
            for (int ch = 0; ch < owners; ++ch) {
                w.Put(static_cast<uint32_t>(allocation[ch][band]), 4);
                check.Feed(static_cast<uint32_t>(allocation[ch][band]), 4);
            }
        }
        if (crc) {
            w.bytes[4] = static_cast<uint8_t>(check.Register() >> 8);
            w.bytes[5] = static_cast<uint8_t>(check.Register());
        }
        double mean[12][32];
        for (int band = bound; band < 32; ++band) {
            for (int s = 0; s < 12; ++s)
                mean[s][band] = channels == 2 ? (sb[0][s][band] + sb[1][s][band]) / 2.0 : sb[0][s][band];
        }
        for (int band = 0; band < 32; ++band) {
            if (band < bound) {
                for (int ch = 0; ch < channels; ++ch) {
                    if (allocation[ch][band])
                        w.Put(static_cast<uint32_t>(scale[ch][band]), 6);
                }
            } else if (allocation[0][band]) {
                // A shared band has one set of samples but keeps a scale factor for each channel.
                // Only joint stereo has such bands, so scale[1] is filled here.
                w.Put(static_cast<uint32_t>(scale[0][band]), 6);
                w.Put(static_cast<uint32_t>(scale[1][band]), 6);
            }
        }
        for (int s = 0; s < 12; ++s) {
            for (int band = 0; band < 32; ++band) {
                if (band < bound) {
                    for (int ch = 0; ch < channels; ++ch) {
                        const int a = allocation[ch][band];
                        if (a) {
                            const double sf = std::pow(2.0, 1.0 - scale[ch][band] / 3.0);
                            w.Put(Quantise(sb[ch][s][band] / sf, a), a + 1);
                        }
                    }
                } else if (allocation[0][band]) {
                    double peak = 0.0;
                    for (int t = 0; t < 12; ++t)
                        peak = std::max(peak, std::fabs(mean[t][band]));
                    // A silent mean would otherwise divide by zero.
                    const double norm = peak > 0.0 ? peak : 1.0;
                    w.Put(Quantise(mean[s][band] / norm, allocation[0][band]), allocation[0][band] + 1);
                }
            }
        }
        // Zero bytes fill what the greedy loop left over, so that the next header starts where the
        // bit rate puts it.
        w.bytes.resize(static_cast<size_t>(frameBits / 8), 0);
        file.write(reinterpret_cast<const char*>(w.bytes.data()),
                   static_cast<std::streamsize>(w.bytes.size()));
    }
    return static_cast<bool>(file);
}
