// mp3_layer3.cpp: side information, scale factors, Huffman decoding, dequantisation and the frame
// loop of the Layer III decoder.
#include "tunedeck/mp3_layer3.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_huffman.h"
#include "tunedeck/mp3_output.h"
#include "tunedeck/mp3_synth.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The largest value a big-value line can carry: 15 plus 13 linbits.
constexpr int kMaxValue = 15 + 8191;

// sign(q) |q|^(4/3) for every value a line can carry, indexed by q + kMaxValue, so that a line
// dequantises with one look-up and one multiplication.
struct PowerTable {
    // 16,413 entries: zero sits at index 8206, with the negative values below it and the positive
    // ones above.
    float value[2 * kMaxValue + 1];
    PowerTable() {
        for (int i = 0; i <= kMaxValue; ++i) {
            const float v = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
            value[kMaxValue + i] = v;
            value[kMaxValue - i] = -v;
        }
    }
    // Points at the middle entry, so a signed value from -kMaxValue to kMaxValue indexes it
    // directly.
    const float* Signed() const { return value + kMaxValue; }
};

const PowerTable kPow43;

// Bit lengths of the MPEG-1 scale factors by scalefac_compress: the first row serves the lower
// bands, the second the upper ones. A value of 11 gives 3 and 1 bits.
const int kSlen[2][16] = {{0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
                          {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3}};

// Pre-emphasis by long band, added to the scale factor when preflag is set.
const int kPretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

// LSF scale-factor counts per partition: [table][long, short, mixed][partition].
const int kLsfCounts[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},       {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}}, {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},     {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}}};

// 2^(q/4) for the exponents a granule can give: a global gain of 0..255 less 210, less eight times
// a sub-block gain of up to 7, less four times a scale factor (up to 31) with its pre-emphasis.
struct QuarterPowers {
    // The bounds leave slack: a short band can go down to 0 - 210 - 8 * 7 - 4 * 31 = -390, and the
    // largest exponent is 255 - 210 = 45.
    static constexpr int kLowest = -420;
    static constexpr int kHighest = 48;
    float value[kHighest - kLowest + 1];
    QuarterPowers() {
        for (int q = kLowest; q <= kHighest; ++q)
            value[q - kLowest] = static_cast<float>(std::exp2(q * 0.25));
    }
};

const QuarterPowers kQuarterPowers;

// 2^(quarters/4), so -8 gives 0.25. An exponent outside the table is computed instead of indexing
// past the array.
inline float Power2Quarter(int quarters) {
    if (quarters < QuarterPowers::kLowest || quarters > QuarterPowers::kHighest)
        return static_cast<float>(std::exp2(quarters * 0.25));
    return kQuarterPowers.value[quarters - QuarterPowers::kLowest];
}

} // namespace

CMP3LayerIII::CMP3LayerIII(CMP3BitStream& stream, CMP3Header& header, CMP3Synth* filter1, CMP3Synth* filter2,
                           CMP3Output& output, int channels)
    : m_stream(stream), m_header(header), m_filter{filter1, filter2}, m_output(output), m_channels(channels) {
    // m_overlap has no initialiser, so this is also what makes the first granule overlap with
    // silence.
    SeekNotice();
}

// After a jump, the kept main data and the overlap belong to the old place in the stream. Frames
// that reach back before the new position make DecodeFrame return false until enough data has
// gathered.
void CMP3LayerIII::SeekNotice() {
    m_reservoir.Reset();
    std::memset(m_overlap, 0, sizeof m_overlap);
}

// Fields are read in stream order, and a bad one only clears valid: reading goes on, so that the
// stream stands at the main data when DecodeFrame takes BytePosition. The fields add up to whole
// bytes; for MPEG-1 stereo, 9 + 3 + 8 + 4 * 59 = 256 bits, or 32 bytes.
bool CMP3LayerIII::ReadSideInfo(MP3SideInfo& side) {
    CMP3BitStream& s = m_stream;
    const bool mpeg1 = m_header.version == 1;
    const int channels = m_header.Channels();
    bool valid = true;
    if (mpeg1) {
        side.main_data_begin = static_cast<int>(s.GetBits(9));
        side.private_bits = static_cast<int>(s.GetBits(channels == 1 ? 5 : 3));
        for (int ch = 0; ch < channels; ++ch) {
            for (int band = 0; band < 4; ++band)
                side.scfsi[ch][band] = static_cast<int>(s.GetBits(1));
        }
    } else {
        side.main_data_begin = static_cast<int>(s.GetBits(8));
        side.private_bits = static_cast<int>(s.GetBits(channels == 1 ? 1 : 2));
    }
    const MP3BandTable& bands = MP3Bands(m_header.version, m_header.sampleRateIndex);
    const int granules = mpeg1 ? 2 : 1;
    for (int gr = 0; gr < granules; ++gr) {
        for (int ch = 0; ch < channels; ++ch) {
            MP3GranuleInfo& g = side.granule[gr][ch];
            g.part2_3_length = static_cast<int>(s.GetBits(12));
            g.big_values = static_cast<int>(s.GetBits(9));
            g.global_gain = static_cast<int>(s.GetBits(8));
            g.scalefac_compress = static_cast<int>(s.GetBits(mpeg1 ? 4 : 9));
            g.window_switching = static_cast<int>(s.GetBits(1));
            // Both branches take 22 bits, which keeps the side information at a fixed size
            // whatever the block type.
            if (g.window_switching) {
                g.block_type = static_cast<int>(s.GetBits(2));
                g.mixed_block = static_cast<int>(s.GetBits(1));
                g.table_select[0] = static_cast<int>(s.GetBits(5));
                g.table_select[1] = static_cast<int>(s.GetBits(5));
                g.table_select[2] = 0;
                for (int w = 0; w < 3; ++w)
                    g.subblock_gain[w] = static_cast<int>(s.GetBits(3));
                // Window switching with block type 0 is a reserved combination, so the frame is
                // refused.
                if (g.block_type == 0)
                    valid = false;
                g.region0_count = g.block_type == 2 && !g.mixed_block ? 8 : 7;
                g.region1_count = 20 - g.region0_count;
                g.region1_start = g.block_type == 2 ? 36 : bands.l[8];
                // Only two tables are sent in this branch. A start of 576 leaves region 2 empty
                // once DecodeSamples clips it.
                g.region2_start = 576;
            } else {
                g.block_type = 0;
                g.mixed_block = 0;
                for (int t = 0; t < 3; ++t)
                    g.table_select[t] = static_cast<int>(s.GetBits(5));
                g.subblock_gain[0] = g.subblock_gain[1] = g.subblock_gain[2] = 0;
                g.region0_count = static_cast<int>(s.GetBits(4));
                g.region1_count = static_cast<int>(s.GetBits(3));
                // The counts are stored less one, hence + 1 for the first boundary and + 2 for the
                // second. The second can reach 15 + 7 + 2 = 24, while the last index of bands.l is
                // 22.
                const int r1 = g.region0_count + 1;
                const int r2 = g.region0_count + g.region1_count + 2;
                g.region1_start = bands.l[r1 > 22 ? 22 : r1];
                g.region2_start = bands.l[r2 > 22 ? 22 : r2];
            }
            g.preflag = mpeg1 ? static_cast<int>(s.GetBits(1)) : 0;
            g.scalefac_scale = static_cast<int>(s.GetBits(1));
            g.count1table_select = static_cast<int>(s.GetBits(1));
            // big_values counts pairs, and 288 pairs fill the 576 lines.
            if (g.big_values > 288)
                valid = false;
        }
    }
    return valid;
}

// MPEG-1 scale factors. m_scales is not cleared between granules: granule 1 may reuse what granule
// 0 stored there, so granule 0 must be read first.
void CMP3LayerIII::ReadScaleFactors(MP3MainDataReader& r, int granule, int channel) {
    const MP3GranuleInfo& g = m_side.granule[granule][channel];
    MP3ScaleFactors& sf = m_scales[channel];
    const int slen1 = kSlen[0][g.scalefac_compress & 15];
    const int slen2 = kSlen[1][g.scalefac_compress & 15];
    if (g.window_switching && g.block_type == 2) {
        int first = 0;
        // A mixed block has long bands 0 to 7 at the bottom and goes on with short band 3, since
        // the first three short bands would cover the same lines.
        if (g.mixed_block) {
            for (int b = 0; b < 8; ++b)
                sf.l[b] = static_cast<int>(r.Get(slen1));
            first = 3;
        }
        for (int b = first; b < 6; ++b) {
            for (int w = 0; w < 3; ++w)
                sf.s[b][w] = static_cast<int>(r.Get(slen1));
        }
        for (int b = 6; b < 12; ++b) {
            for (int w = 0; w < 3; ++w)
                sf.s[b][w] = static_cast<int>(r.Get(slen2));
        }
        // The top short band has no scale factor in the stream, but Dequantise still reads one for
        // it.
        sf.s[12][0] = sf.s[12][1] = sf.s[12][2] = 0;
        return;
    }
    static const int kParts[5] = {0, 6, 11, 16, 21};
    for (int part = 0; part < 4; ++part) {
        // A band group whose scale factors granule 0 already gave keeps them.
        if (granule == 1 && m_side.scfsi[channel][part])
            continue;
        // The first two groups, bands 0 to 10, use slen1 and the last two, bands 11 to 20, use
        // slen2.
        const int bits = part < 2 ? slen1 : slen2;
        for (int b = kParts[part]; b < kParts[part + 1]; ++b)
            sf.l[b] = static_cast<int>(r.Get(bits));
    }
    sf.l[21] = sf.l[22] = 0;
}

// LSF scale factors: scalefac_compress selects both four bit lengths and a row of kLsfCounts that
// says how many values have each length. It also sets preflag in m_side, so it must run before
// Dequantise.
void CMP3LayerIII::ReadScaleFactorsLsf(MP3MainDataReader& r, int channel) {
    MP3GranuleInfo& g = m_side.granule[0][channel];
    MP3ScaleFactors& sf = m_scales[channel];
    const bool intensityRight =
        channel == 1 && m_header.mode == MP3_JOINT_STEREO && (m_header.modeExtension & 1);
    int slen[4] = {0, 0, 0, 0};
    int table;
    int sfc = g.scalefac_compress;
    g.preflag = 0;
    if (!intensityRight) {
        // A value of 100 gives 100 >> 4 = 6, so lengths 1 and 1, then 4 >> 2 = 1 and 100 & 3 = 0.
        if (sfc < 400) {
            slen[0] = (sfc >> 4) / 5;
            slen[1] = (sfc >> 4) % 5;
            slen[2] = (sfc & 15) >> 2;
            slen[3] = sfc & 3;
            table = 0;
        } else if (sfc < 500) {
            sfc -= 400;
            slen[0] = (sfc >> 2) / 5;
            slen[1] = (sfc >> 2) % 5;
            slen[2] = sfc & 3;
            table = 1;
        } else {
            sfc -= 500;
            slen[0] = sfc / 3;
            slen[1] = sfc % 3;
            // LSF side information has no preflag bit; this range of values implies it.
            g.preflag = 1;
            table = 2;
        }
    } else {
        // For an intensity-coded right channel the low bit is not part of the lengths; DecodeFrame
        // hands it to StereoProcess as the intensity scale. An isc of 100 gives lengths 2, 4 and
        // 4.
        int isc = sfc >> 1;
        if (isc < 180) {
            slen[0] = isc / 36;
            slen[1] = (isc % 36) / 6;
            slen[2] = (isc % 36) % 6;
            table = 3;
        } else if (isc < 244) {
            isc -= 180;
            slen[0] = (isc % 64) >> 4;
            slen[1] = (isc % 16) >> 2;
            slen[2] = isc % 4;
            table = 4;
        } else {
            isc -= 244;
            slen[0] = isc / 3;
            slen[1] = isc % 3;
            table = 5;
        }
    }
    const int kind = g.block_type == 2 && g.window_switching ? (g.mixed_block ? 2 : 1) : 0;
    // The values run band by band (and window by window in short bands).
    int values[40] = {};
    int limits[40] = {};
    int n = 0;
    for (int part = 0; part < 4; ++part) {
        // The counts of a row add up to 21 for long blocks, 36 for short and 33 for mixed (6 long
        // bands and 9 short bands of three windows), so the arrays have room.
        for (int i = 0; i < kLsfCounts[table][kind][part] && n < 39; ++i, ++n) {
            values[n] = static_cast<int>(r.Get(slen[part]));
            // The largest value that fits the length: 7 for 3 bits. It is kept beside the value
            // because the intensity stage needs it to tell an illegal position.
            limits[n] = (1 << slen[part]) - 1;
        }
    }
    // Nothing carries over from an earlier frame, and the top bands, which get no value below,
    // must read as 0.
    sf = MP3ScaleFactors{};
    int at = 0;
    if (kind == 0) {
        for (int b = 0; b < 21 && at < n; ++b, ++at) {
            sf.l[b] = values[at];
            sf.limitL[b] = limits[at];
        }
        return;
    }
    int first = 0;
    // LSF mixed blocks have six long bands, not the eight of MPEG-1, before short band 3.
    if (kind == 2) {
        for (int b = 0; b < 6; ++b, ++at) {
            sf.l[b] = values[at];
            sf.limitL[b] = limits[at];
        }
        first = 3;
    }
    for (int b = first; b < 12; ++b) {
        for (int w = 0; w < 3 && at < n; ++w, ++at) {
            sf.s[b][w] = values[at];
            // One limit per band is enough, because the partitions of short bands hold multiples
            // of three values and so never split a band's windows.
            sf.limitS[b] = limits[at];
        }
    }
}

// Decodes into m_values and returns the line after the last decoded quadruple, or the end of the
// pairs if there is none. Lines below that may still be zero; those from it on are.
int CMP3LayerIII::DecodeSamples(MP3MainDataReader& r, const MP3GranuleInfo& g, int channel, int end) {
    int* out = m_values;
    const int bigEnd = g.big_values * 2 > 576 ? 576 : g.big_values * 2;
    // Region starts are clipped to the end of the pairs, so a region beyond it is empty. With 20
    // pairs and starts of 36 and 576, the regions are 0 to 36, 36 to 40 and nothing.
    const int region1 = g.region1_start < bigEnd ? g.region1_start : bigEnd;
    const int region2 = g.region2_start < bigEnd ? g.region2_start : bigEnd;
    mp3huffman::DecodePairs(r, g.table_select[0], out, 0, region1);
    mp3huffman::DecodePairs(r, g.table_select[1], out, region1, region2);
    mp3huffman::DecodePairs(r, g.table_select[2], out, region2, bigEnd);
    int i = mp3huffman::DecodeQuads(r, g.count1table_select, out, bigEnd, end);
    const int lines = i;
    for (; i < 576; ++i)
        out[i] = 0;
    (void)channel;
    return lines;
}

// Each line becomes sign(v) |v|^(4/3) times a gain shared by its band or window. With a global
// gain of 210, shift 2 and scale factor 3, the gain is 2^(-6/4), about 0.354, so a value of 8
// gives 16 * 0.354, about 5.66.
void CMP3LayerIII::Dequantise(const MP3GranuleInfo& g, int channel, int lines) {
    const MP3BandTable& bands = MP3Bands(m_header.version, m_header.sampleRateIndex);
    const MP3ScaleFactors& sf = m_scales[channel];
    float* xr = m_xr[channel];
    const int* v = m_values;
    // Exponents are in quarters of a power of two: a scale-factor step divides by the square root
    // of 2, or by 2 when scalefac_scale is set.
    const int shift = g.scalefac_scale ? 4 : 2;
    const int base = g.global_gain - 210;
    // Huffman values never exceed kMaxValue (15 plus at most 13 linbits).
    const float* power = kPow43.Signed();
    auto scale = [&](int from, int to, float gain) {
        if (to > lines)
            to = lines;
        for (int i = from; i < to; ++i)
            xr[i] = power[v[i]] * gain;
    };
    // m_xr still holds the previous granule, and the bands below stop at lines, so the rest has to
    // be cleared here.
    std::memset(xr + lines, 0, sizeof(float) * static_cast<size_t>(576 - lines));
    const bool shortBlocks = g.window_switching && g.block_type == 2;
    int longBands = 22;
    int firstShort = 13;
    if (shortBlocks) {
        longBands = 0;
        firstShort = 0;
        if (g.mixed_block) {
            while (bands.l[longBands + 1] <= 36)
                ++longBands;
            firstShort = 3;
        }
    }
    for (int b = 0; b < longBands && bands.l[b] < lines; ++b) {
        const int pre = g.preflag ? kPretab[b] : 0;
        scale(bands.l[b], bands.l[b + 1], Power2Quarter(base - shift * (sf.l[b] + pre)));
    }
    for (int b = firstShort; b < 13; ++b) {
        const int width = bands.s[b + 1] - bands.s[b];
        const int start = 3 * bands.s[b];
        if (start >= lines)
            break;
        for (int w = 0; w < 3; ++w) {
            const int from = start + w * width;
            // One step of sub-block gain is 8 quarters, a division by 4 for that window alone.
            scale(from, from + width, Power2Quarter(base - 8 * g.subblock_gain[w] - shift * sf.s[b][w]));
        }
    }
}

bool CMP3LayerIII::DecodeFrame() {
    const bool valid = ReadSideInfo(m_side);
    int start = 0;
    // Append comes before the check of valid, so a frame with bad side information still passes
    // its main data on, which later frames may reach back to.
    const bool held = m_reservoir.Append(m_stream, m_stream.BytePosition(), m_header.mainDataSlots,
                                         m_side.main_data_begin, start);
    if (!valid || !held)
        return false;

    const int channels = m_header.Channels();
    const int granules = m_header.version == 1 ? 2 : 1;
    const MP3BandTable& bands = MP3Bands(m_header.version, m_header.sampleRateIndex);
    const bool joint = m_header.mode == MP3_JOINT_STEREO;
    const bool midSide = joint && (m_header.modeExtension & 2);
    const bool intensity = joint && (m_header.modeExtension & 1);
    MP3MainDataReader reader(m_reservoir.Data(), m_reservoir.Size());
    // Append gives start in bytes, while the reader and part2_3_length count bits.
    int position = start * 8;
    for (int gr = 0; gr < granules; ++gr) {
        int lines[2] = {0, 0};
        for (int ch = 0; ch < channels; ++ch) {
            const MP3GranuleInfo& g = m_side.granule[gr][ch];
            // Each part begins where the lengths say, not where the last read stopped, so padding
            // bits or an overrun in one channel do not shift the next.
            reader.SetPosition(position);
            const int end = position + g.part2_3_length;
            if (m_header.version == 1)
                ReadScaleFactors(reader, gr, ch);
            else
                ReadScaleFactorsLsf(reader, ch);
            lines[ch] = DecodeSamples(reader, g, ch, end);
            // m_values serves both channels, so a channel must be dequantised before the next one
            // is decoded.
            Dequantise(g, ch, lines[ch]);
            position = end;
        }
        // Stereo processing needs both channels dequantised and still in Huffman order, hence
        // after the loop above and before Reorder.
        if (channels == 2 && (midSide || intensity)) {
            mp3layer3::StereoProcess(m_xr, m_side.granule[gr][1], m_scales[1], bands, m_header.version,
                                     midSide, intensity, m_side.granule[gr][1].scalefac_compress & 1);
            // Either channel may now have content above its own count, so Hybrid must take in all
            // the lines.
            lines[0] = lines[1] = 576;
        }
        // A second channel that is not wanted has still been decoded above, since stereo
        // processing and the bit position depend on it.
        for (int ch = 0; ch < channels && ch < m_channels; ++ch) {
            const MP3GranuleInfo& g = m_side.granule[gr][ch];
            if (g.window_switching && g.block_type == 2)
                mp3layer3::Reorder(m_xr[ch], g, bands);
            Hybrid(g, ch, lines[ch]);
            CMP3Synth* filter = m_filter[ch];
            // Eighteen slots of 32 sub-band samples make up the 576 of a granule. m_slots is
            // shared, so it is used up before the next channel's turn.
            for (int ss = 0; ss < 18; ++ss) {
                filter->SetInputs(m_slots[ss]);
                filter->ComputePcmSamples(m_output);
            }
        }
    }
    // Reached once per decoded frame, after its last granule; a frame refused above does not get
    // here.
    m_output.FrameDone();
    return true;
}
