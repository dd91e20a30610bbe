// mp3_layer3.h: the Layer III decoder of a stream (MPEG-1, and MPEG-2 at the low sampling
// frequencies). Per frame: side information, main data through the bit reservoir, and per granule
// and channel scale factors, Huffman decoding and dequantisation; then stereo processing (mid/side,
// intensity, LSF intensity); then per channel the reordering of short blocks, alias reduction, the
// inverse MDCT with overlap-add, frequency inversion and the synthesis filter.
#pragma once

#include "tunedeck/mp3_reservoir.h"

class CMP3BitStream;
class CMP3Header;
class CMP3Output;
class CMP3Synth;

struct MP3GranuleInfo {
    int part2_3_length = 0;
    int big_values = 0;
    int global_gain = 0;
    int scalefac_compress = 0;
    int window_switching = 0;
    int block_type = 0;
    int mixed_block = 0;
    int table_select[3] = {0, 0, 0};
    int subblock_gain[3] = {0, 0, 0};
    int region0_count = 0;
    int region1_count = 0;
    int preflag = 0;
    int scalefac_scale = 0;
    int count1table_select = 0;
    // Lines where regions 1 and 2 of the big values begin.
    int region1_start = 0;
    int region2_start = 0;
};

struct MP3SideInfo {
    int main_data_begin = 0;
    int private_bits = 0;
    int scfsi[2][4] = {};
    MP3GranuleInfo granule[2][2]; // [granule][channel]
};

// Scale factors of one granule and channel; `limit` holds the largest value each LSF intensity
// position could take (it marks an illegal position).
struct MP3ScaleFactors {
    int l[23] = {};
    int s[13][3] = {};
    int limitL[23] = {};
    int limitS[13] = {};
};

// Scale-factor band boundaries of a sample rate, in lines (long) and lines per window (short).
struct MP3BandTable {
    int l[23];
    int s[14];
};
const MP3BandTable& MP3Bands(int version, int sampleRateIndex);

namespace mp3layer3 {
// The stereo stages, apart so that they can be checked against the standard's formulas. Both work
// on the dequantised lines of a granule in Huffman order; `right` holds the right channel's scale
// factors (the intensity positions).
void StereoProcess(float (&xr)[2][576], const MP3GranuleInfo& right, const MP3ScaleFactors& rightScales,
                   const MP3BandTable& bands, int version, bool midSide, bool intensity, int intensityScale);
// Reorders the short-block lines of a granule so that each sub-band's 18 lines run frequency by
// frequency with the three windows side by side.
void Reorder(float (&xr)[576], const MP3GranuleInfo& info, const MP3BandTable& bands);
} // namespace mp3layer3

class CMP3LayerIII {
public:
    CMP3LayerIII(CMP3BitStream& stream, CMP3Header& header, CMP3Synth* filter1, CMP3Synth* filter2,
                 CMP3Output& output, int channels);

    // Decodes the current frame; false when it gave no output (bad side information, or main data
    // reaching back beyond the reservoir).
    bool DecodeFrame();
    // Empties the reservoir and clears the overlap buffers.
    void SeekNotice();

private:
    bool ReadSideInfo(MP3SideInfo& side);
    void ReadScaleFactors(MP3MainDataReader& reader, int granule, int channel);
    void ReadScaleFactorsLsf(MP3MainDataReader& reader, int channel);
    // Huffman decoding and dequantisation into m_xr[channel]; the count of lines that may be
    // non-zero.
    int DecodeSamples(MP3MainDataReader& reader, const MP3GranuleInfo& info, int channel, int end);
    void Dequantise(const MP3GranuleInfo& info, int channel, int lines);
    void Hybrid(const MP3GranuleInfo& info, int channel, int lines);

    CMP3BitStream& m_stream;
    CMP3Header& m_header;
    CMP3Synth* m_filter[2];
    CMP3Output& m_output;
    int m_channels;
    MP3SideInfo m_side;
    MP3ScaleFactors m_scales[2];
    int m_values[576];
    float m_xr[2][576];
    float m_overlap[2][32][18];
    float m_slots[18][32];
    CMP3Reservoir m_reservoir;
};
