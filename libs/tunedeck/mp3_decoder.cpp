// mp3_decoder.cpp: the per-frame decoding of every layer.
#include "tunedeck/mp3_decoder.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_output.h"

// Turns the frame that ReadHeader has just loaded into samples, through CMP3LayerIII or the
// sub-band objects, both feeding the same two synthesis filters. Each step takes its bits where
// the previous one stopped, so the order of the reads is fixed. After the stream is moved,
// SeekNotice must come before the next frame.
CMP3Decoder::CMP3Decoder(CMP3BitStream& stream, CMP3Header& header, CMP3Output& output, int channels)
    : m_stream(stream), m_header(header), m_output(output), m_channels(channels), m_filter1(0), m_filter2(1) {
}

CMP3Decoder::~CMP3Decoder() = default;

bool CMP3Decoder::DecodeFrame(CMP3Crc* crc) {
    if (m_header.layer != 3) {
        // A later Layer III frame then starts with a new object, holding nothing from before the
        // change.
        m_layer3.reset();
        return DecodeSubBands(crc);
    }
    if (!m_layer3)
        m_layer3 =
            std::make_unique<CMP3LayerIII>(m_stream, m_header, &m_filter1, &m_filter2, m_output, m_channels);
    return m_layer3->DecodeFrame();
}

bool CMP3Decoder::DecodeSubBands(CMP3Crc* crc) {
    const std::vector<CMP3SubBand*>& bands = m_pool.Arrange(m_header);
    for (CMP3SubBand* band : bands)
        band->ReadAllocation(m_stream, m_header, crc);
    if (m_header.layer == 2) {
        for (CMP3SubBand* band : bands)
            band->ReadScaleFactorSelection(m_stream, crc);
    }
    // Only the allocation and selection reads feed the checker, so it is compared here, before any
    // sample reaches the filters.
    if (!m_header.ChecksumOk(crc))
        return false;
    for (CMP3SubBand* band : bands)
        band->ReadScaleFactor(m_stream, m_header);
    bool last = false;
    while (!last) {
        for (CMP3SubBand* band : bands)
            last = band->ReadSampleData(m_stream);
        bool used = false;
        while (!used) {
            // Every band hands over one sample before the filters run; the last band's answer ends
            // the round.
            for (CMP3SubBand* band : bands)
                used = band->PutNextSample(m_channels, &m_filter1, &m_filter2);
            m_filter1.ComputePcmSamples(m_output);
            if (m_channels == 2)
                m_filter2.ComputePcmSamples(m_output);
        }
    }
    m_output.FrameDone();
    return true;
}

void CMP3Decoder::SeekNotice() {
    m_filter1.Reset();
    m_filter2.Reset();
    if (m_layer3)
        m_layer3->SeekNotice();
}

int CMP3Decoder::DecodeAll(CMP3BitStream& stream, CMP3Output& output, int* channels) {
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    if (!header.ReadHeader(stream, &crc))
        return -1;
    const int outputChannels = header.Channels();
    if (channels)
        *channels = outputChannels;
    // The channel count can stay fixed, since the strict rule refuses later headers that differ in
    // being single channel.
    CMP3Decoder decoder(stream, header, output, outputChannels);
    int frames = 0;
    do {
        decoder.DecodeFrame(crc);
        ++frames;
    } while (header.ReadHeader(stream, &crc));
    return frames;
}
