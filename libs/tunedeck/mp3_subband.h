// mp3_subband.h: the sub-band objects that decode a Layer I or Layer II frame, one object per
// sub-band of the frame. Which class serves a sub-band depends on the layer and the mode: one
// channel, two channels, or (in joint stereo from the intensity-stereo bound on) one set of samples
// that both channels share with a scale factor each. Objects come from a pool that each stream keeps,
// so that a frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CMP3BitStream;
class CMP3Crc;
class CMP3Header;
class CMP3Synth;

class CMP3SubBand {
public:
    virtual ~CMP3SubBand() = default;
    // Reads the allocation of every channel and feeds it to the CRC checker (when there is one).
    virtual void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) = 0;
    // Reads the scale factors of every allocated channel.
    virtual void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) = 0;
    // Reads the next sample (Layer I) or group of three samples (Layer II); true at the frame's
    // twelfth.
    virtual bool ReadSampleData(CMP3BitStream& stream) = 0;
    // Hands the next sample of each channel, dequantised and scaled, to its filter; true when the
    // current group is used up.
    virtual bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) = 0;
    // Layer II: reads the scale-factor selection of every allocated channel.
    virtual void ReadScaleFactorSelection(CMP3BitStream& /*stream*/, CMP3Crc* /*crc*/) {}

    void Start(int subBand) {
        m_subBand = subBand;
        m_group = 0;
    }

protected:
    int m_subBand = 0;
    int m_group = 0; // sample groups read in this frame
};

// One quantisation class of the Layer II tables.
struct MP3QuantClass {
    int levels;
    int bits; // bits of one sample, or of a group of three when grouped
    bool grouped;
    float twice; // 2 / levels
};

// The class chosen by `allocation` in sub-band `subBand` of the table for `header`, and the width
// of the allocation field; null for allocation 0.
const MP3QuantClass* MP3Layer2Class(const CMP3Header& header, int subBand, int allocation);
int MP3Layer2AllocationBits(const CMP3Header& header, int subBand);
// The scale factor of index 0..62 (2^(1 - index/3)); 0 for 63.
float MP3ScaleFactor(int index);

class CMP3SubBandPool {
public:
    CMP3SubBandPool();
    ~CMP3SubBandPool();
    // The objects for a frame with this header, one per sub-band, started afresh.
    const std::vector<CMP3SubBand*>& Arrange(const CMP3Header& header);

private:
    std::vector<std::unique_ptr<CMP3SubBand>> m_objects[6];
    std::vector<CMP3SubBand*> m_frame;
};
