// mp3_subband_classes.cpp: reading and dequantising Layer I and II sub-band samples. A sample v of
// a class with L levels stands for (2v - (L - 1)) / L of its scale factor.
#include "tunedeck/mp3_subband_classes.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_crc.h"
#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_synth.h"

namespace {

// `twice` is 2 / levels.
inline float Dequantise(uint32_t v, int levels, float twice) {
    // For 3 levels the codes 0, 1 and 2 give -2/3, 0 and 2/3, symmetric about zero.
    return (static_cast<float>(v) - static_cast<float>(levels - 1) * 0.5f) * twice;
}

// The three samples of every code of the grouped classes (3, 5 and 9 levels in 5, 7 and 10 bits),
// dequantised once; codes past the last group unpack by the same divisions.
struct GroupedSamples {
    // The sizes are 2^5, 2^7 and 2^10, one entry for every value the field can hold.
    float three[32][3];
    float five[128][3];
    float nine[1024][3];
    GroupedSamples() {
        Fill(three, 3);
        Fill(five, 5);
        Fill(nine, 9);
    }
    template <size_t N> static void Fill(float (&table)[N][3], int levels) {
        const uint32_t l = static_cast<uint32_t>(levels);
        for (uint32_t code = 0; code < N; ++code) {
            // The code is a three-digit number in base l with the first sample as its lowest
            // digit: code 5 with 3 levels splits into 2, 1, 0, that is 2/3, 0, -2/3. The last
            // remainder keeps codes 27 to 31 in range too.
            const uint32_t v[3] = {code % l, code / l % l, code / (l * l) % l};
            for (int i = 0; i < 3; ++i)
                table[code][i] = Dequantise(v[i], levels, 2.0f / static_cast<float>(levels));
        }
    }
    const float* Of(int levels, uint32_t code) const {
        // Anything other than 3 or 5 takes the nine-level table, so only grouped classes may be
        // passed.
        return levels == 3 ? three[code & 31] : levels == 5 ? five[code & 127] : nine[code & 1023];
    }
};

const GroupedSamples kGrouped;

// 2 / (2^bits - 1) for the Layer I sample widths 2..15.
struct Layer1Steps {
    // Indexed by sample width; entries 0 and 1 stay 0, since the narrowest sample has 2 bits.
    float twice[16] = {};
    Layer1Steps() {
        for (int bits = 2; bits < 16; ++bits)
            twice[bits] = 2.0f / static_cast<float>((1 << bits) - 1);
    }
};

const Layer1Steps kLayer1Steps;

inline int ReadField(CMP3BitStream& stream, CMP3Crc* crc, int bits) {
    // The checker gets exactly the bits read, in stream order; a null checker skips that and the
    // read stays the same.
    const uint32_t v = stream.GetBits(bits);
    if (crc)
        crc->Feed(v, bits);
    return static_cast<int>(v);
}

// Layer I allocation 15 is forbidden; it is read and then treated as no allocation.
inline int Layer1Allocation(CMP3BitStream& stream, CMP3Crc* crc) {
    // The raw value reaches the checker even when it is 15. Kept as an allocation, 15 would mean
    // 16-bit samples, one past the end of the step table.
    const int a = ReadField(stream, crc, 4);
    return a == 15 ? 0 : a;
}

inline float Layer1Sample(CMP3BitStream& stream, const MP3Layer1Channel& c) {
    // An unallocated channel has no bits in the stream, so nothing may be read for it.
    if (c.allocation == 0)
        return 0.0f;
    // Allocation 3 means 4-bit samples of 15 levels: value 7 gives 0, and 14 gives 14/15 of the
    // scale factor.
    const int bits = c.allocation + 1;
    return Dequantise(stream.GetBits(bits), (1 << bits) - 1, kLayer1Steps.twice[bits]) * c.scale;
}

} // namespace

// Layer I, one channel.

void CMP3SubBandL1::ReadAllocation(CMP3BitStream& stream, const CMP3Header&, CMP3Crc* crc) {
    m_channel[0].allocation = Layer1Allocation(stream, crc);
}

void CMP3SubBandL1::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    // Without an allocation the old factor stays, harmlessly, because Layer1Sample returns 0
    // before using it.
    if (m_channel[0].allocation)
        m_channel[0].scale = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
}

bool CMP3SubBandL1::ReadSampleData(CMP3BitStream& stream) {
    m_channel[0].sample = Layer1Sample(stream, m_channel[0]);
    // The count runs from Start, so the twelfth call in a frame reports the end.
    return ++m_group == 12;
}

bool CMP3SubBandL1::PutNextSample(int, CMP3Synth* filter1, CMP3Synth*) {
    filter1->InputSample(m_channel[0].sample, m_subBand);
    // A read yields one sample, so it is used up at once and the next read is due.
    return true;
}

// Layer I, two channels.

void CMP3SubBandL1Stereo::ReadAllocation(CMP3BitStream& stream, const CMP3Header&, CMP3Crc* crc) {
    // Separate statements fix the order of the two fields in the stream: first channel, then
    // second.
    m_channel[0].allocation = Layer1Allocation(stream, crc);
    m_channel[1].allocation = Layer1Allocation(stream, crc);
}

void CMP3SubBandL1Stereo::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    for (auto& c : m_channel) {
        if (c.allocation)
            c.scale = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
    }
}

bool CMP3SubBandL1Stereo::ReadSampleData(CMP3BitStream& stream) {
    m_channel[0].sample = Layer1Sample(stream, m_channel[0]);
    m_channel[1].sample = Layer1Sample(stream, m_channel[1]);
    return ++m_group == 12;
}

bool CMP3SubBandL1Stereo::PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) {
    filter1->InputSample(m_channel[0].sample, m_subBand);
    // The second filter is touched only for two output channels. ReadSampleData has consumed the
    // second channel's bits in either case, so the stream position does not depend on the output.
    if (channels == 2)
        filter2->InputSample(m_channel[1].sample, m_subBand);
    return true;
}

// Layer I, intensity stereo: the sample is kept unscaled and each channel scales it.

void CMP3SubBandL1Intensity::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    if (m_channel[0].allocation) {
        // A scale of 1 leaves the shared sample unscaled. The factors of the two outputs go to
        // m_channel[1].scale and m_rightScale, in stream order.
        m_channel[0].scale = 1.0f;
        m_channel[1].scale = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        m_rightScale = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
    }
}

bool CMP3SubBandL1Intensity::PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) {
    const float v = m_channel[0].sample;
    filter1->InputSample(v * m_channel[1].scale, m_subBand);
    if (channels == 2)
        filter2->InputSample(v * m_rightScale, m_subBand);
    return true;
}

// Layer II, one channel.

void CMP3SubBandL2::ReadScales(CMP3BitStream& stream, MP3Layer2Channel& c) {
    if (!c.quant)
        return;
    float* s = c.scale;
    // The selection tells how many factors are sent for the three parts of the frame: three, two,
    // one or two. All three entries are filled in each case, so PutNextSample can index by part
    // alone.
    switch (c.selection) {
    case 0:
        s[0] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        s[1] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        s[2] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        break;
    case 1:
        // Parts 0 and 1 share the first factor.
        s[0] = s[1] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        s[2] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        break;
    case 2:
        s[0] = s[1] = s[2] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        break;
    default:
        // Selection 3: part 0 has its own factor, and parts 1 and 2 share the second.
        s[0] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        s[1] = s[2] = MP3ScaleFactor(static_cast<int>(stream.GetBits(6)));
        break;
    }
}

void CMP3SubBandL2::ReadGroup(CMP3BitStream& stream, MP3Layer2Channel& c) {
    const MP3QuantClass* q = c.quant;
    if (!q) {
        // No bits are read, but the samples are cleared so that those of an earlier frame are not
        // played.
        c.samples[0] = c.samples[1] = c.samples[2] = 0.0f;
        return;
    }
    if (q->grouped) {
        // One field holds all three samples: with 3 levels that takes 5 bits where separate fields
        // would take 6.
        const float* three = kGrouped.Of(q->levels, stream.GetBits(q->bits));
        c.samples[0] = three[0];
        c.samples[1] = three[1];
        c.samples[2] = three[2];
    } else {
        // Ungrouped classes have one field per sample, so a group of the 16-bit class takes 48
        // bits.
        for (float& sample : c.samples)
            sample = Dequantise(stream.GetBits(q->bits), q->levels, q->twice);
    }
}

void CMP3SubBandL2::ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) {
    const int bits = MP3Layer2AllocationBits(header, m_subBand);
    // Null marks the channel as unallocated, and the selection, scale and sample reads below all
    // go by it. The field width depends on m_subBand, so Start must have run.
    m_channel[0].quant = MP3Layer2Class(header, m_subBand, ReadField(stream, crc, bits));
}

void CMP3SubBandL2::ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) {
    // Only allocated channels have this field, and it counts towards the checksum. ReadScales
    // depends on it, so it must be read first.
    if (m_channel[0].quant)
        m_channel[0].selection = ReadField(stream, crc, 2);
}

void CMP3SubBandL2::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    ReadScales(stream, m_channel[0]);
}

bool CMP3SubBandL2::ReadSampleData(CMP3BitStream& stream) {
    ReadGroup(stream, m_channel[0]);
    // A new group starts again at its first sample.
    m_next = 0;
    return ++m_group == 12;
}

bool CMP3SubBandL2::PutNextSample(int, CMP3Synth* filter1, CMP3Synth*) {
    // m_group already counts the group just read, so groups 1 to 4 use factor 0, 5 to 8 factor 1
    // and 9 to 12 factor 2. A group must have been read before this is called.
    const int part = (m_group - 1) >> 2;
    filter1->InputSample(m_channel[0].samples[m_next] * m_channel[0].scale[part], m_subBand);
    // Three calls empty a group; the third returns true and the next ReadSampleData is due.
    return ++m_next == 3;
}

// Layer II, two channels.

void CMP3SubBandL2Stereo::ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) {
    const int bits = MP3Layer2AllocationBits(header, m_subBand);
    m_channel[0].quant = MP3Layer2Class(header, m_subBand, ReadField(stream, crc, bits));
    m_channel[1].quant = MP3Layer2Class(header, m_subBand, ReadField(stream, crc, bits));
}

void CMP3SubBandL2Stereo::ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) {
    // Each channel is tested by itself, since one may be allocated while the other is not.
    for (auto& c : m_channel) {
        if (c.quant)
            c.selection = ReadField(stream, crc, 2);
    }
}

void CMP3SubBandL2Stereo::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    // All factors of the first channel come before those of the second.
    ReadScales(stream, m_channel[0]);
    ReadScales(stream, m_channel[1]);
}

bool CMP3SubBandL2Stereo::ReadSampleData(CMP3BitStream& stream) {
    // The channels alternate by whole groups of three, not by single samples.
    ReadGroup(stream, m_channel[0]);
    ReadGroup(stream, m_channel[1]);
    m_next = 0;
    return ++m_group == 12;
}

bool CMP3SubBandL2Stereo::PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) {
    // The channels advance together, so one part number and one m_next serve both.
    const int part = (m_group - 1) >> 2;
    filter1->InputSample(m_channel[0].samples[m_next] * m_channel[0].scale[part], m_subBand);
    if (channels == 2)
        filter2->InputSample(m_channel[1].samples[m_next] * m_channel[1].scale[part], m_subBand);
    return ++m_next == 3;
}

// Layer II, intensity stereo: channel 0 holds the shared allocation and samples.

void CMP3SubBandL2Intensity::ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) {
    const int bits = MP3Layer2AllocationBits(header, m_subBand);
    m_channel[0].quant = MP3Layer2Class(header, m_subBand, ReadField(stream, crc, bits));
    // ReadScales skips a channel without a class, so the second channel needs this copy to have
    // its own factors read.
    m_channel[1].quant = m_channel[0].quant;
}

void CMP3SubBandL2Intensity::ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) {
    // One allocation decides for both channels, but each has its own selection.
    if (m_channel[0].quant) {
        m_channel[0].selection = ReadField(stream, crc, 2);
        m_channel[1].selection = ReadField(stream, crc, 2);
    }
}

void CMP3SubBandL2Intensity::ReadScaleFactor(CMP3BitStream& stream, const CMP3Header&) {
    ReadScales(stream, m_channel[0]);
    ReadScales(stream, m_channel[1]);
}

bool CMP3SubBandL2Intensity::PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) {
    const int part = (m_group - 1) >> 2;
    // The sample is taken before scaling because each output multiplies it by its own channel's
    // factor for this part.
    const float v = m_channel[0].samples[m_next];
    filter1->InputSample(v * m_channel[0].scale[part], m_subBand);
    if (channels == 2)
        filter2->InputSample(v * m_channel[1].scale[part], m_subBand);
    return ++m_next == 3;
}
