// mp3_subband_classes.h: the six sub-band classes of Layers I and II (see mp3_subband.h).
#pragma once

#include "tunedeck/mp3_subband.h"

// A channel's Layer I state: allocation, scale factor and the current sample.
struct MP3Layer1Channel {
    int allocation = 0;
    float scale = 0.0f;
    float sample = 0.0f;
};

class CMP3SubBandL1 : public CMP3SubBand {
public:
    void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) override;
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool ReadSampleData(CMP3BitStream& stream) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;

protected:
    MP3Layer1Channel m_channel[2];
};

class CMP3SubBandL1Stereo : public CMP3SubBandL1 {
public:
    void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) override;
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool ReadSampleData(CMP3BitStream& stream) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;
};

// One allocation and one sample, two scale factors.
class CMP3SubBandL1Intensity : public CMP3SubBandL1 {
public:
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;

private:
    float m_rightScale = 0.0f;
};

// A channel's Layer II state: class, selection, three scale factors, the current group.
struct MP3Layer2Channel {
    const MP3QuantClass* quant = nullptr;
    int selection = 0;
    float scale[3] = {0.0f, 0.0f, 0.0f};
    float samples[3] = {0.0f, 0.0f, 0.0f};
};

class CMP3SubBandL2 : public CMP3SubBand {
public:
    void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) override;
    void ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) override;
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool ReadSampleData(CMP3BitStream& stream) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;

protected:
    static void ReadScales(CMP3BitStream& stream, MP3Layer2Channel& channel);
    static void ReadGroup(CMP3BitStream& stream, MP3Layer2Channel& channel);
    MP3Layer2Channel m_channel[2];
    int m_next = 0; // next sample of the group
};

class CMP3SubBandL2Stereo : public CMP3SubBandL2 {
public:
    void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) override;
    void ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) override;
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool ReadSampleData(CMP3BitStream& stream) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;
};

// One allocation and one set of samples, a selection and scale factors per channel.
class CMP3SubBandL2Intensity : public CMP3SubBandL2 {
public:
    void ReadAllocation(CMP3BitStream& stream, const CMP3Header& header, CMP3Crc* crc) override;
    void ReadScaleFactorSelection(CMP3BitStream& stream, CMP3Crc* crc) override;
    void ReadScaleFactor(CMP3BitStream& stream, const CMP3Header& header) override;
    bool PutNextSample(int channels, CMP3Synth* filter1, CMP3Synth* filter2) override;
};
