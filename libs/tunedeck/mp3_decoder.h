// mp3_decoder.h: decodes the frames a stream reader hands over, whatever their layer: Layer I and
// II through the sub-band objects (a frame whose CRC does not match is dropped), Layer III through
// CMP3LayerIII, which exists while the stream's frames are Layer III. Samples go through one
// synthesis filter per output channel to the output. The playback thread drives it frame by frame;
// tests and benchmarks use DecodeAll.
#pragma once

#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_layer3.h"
#include "tunedeck/mp3_subband.h"
#include "tunedeck/mp3_synth.h"

#include <memory>

class CMP3BitStream;
class CMP3Output;

class CMP3Decoder {
public:
    // `channels`: 1 for a single-channel stream, else 2.
    CMP3Decoder(CMP3BitStream& stream, CMP3Header& header, CMP3Output& output, int channels);
    ~CMP3Decoder();

    // Decodes the frame whose header was read last; false when it gave no output.
    bool DecodeFrame(CMP3Crc* crc);
    // After the reader has moved: the filters start afresh and the reservoir empties.
    void SeekNotice();

    // Reads the first header, then decodes frame after frame to the end of the stream; the count of
    // frames read (decoded or dropped), -1 when the first header is not accepted.
    static int DecodeAll(CMP3BitStream& stream, CMP3Output& output, int* channels = nullptr);

private:
    bool DecodeSubBands(CMP3Crc* crc);

    CMP3BitStream& m_stream;
    CMP3Header& m_header;
    CMP3Output& m_output;
    int m_channels;
    CMP3Synth m_filter1;
    CMP3Synth m_filter2;
    CMP3SubBandPool m_pool;
    std::unique_ptr<CMP3LayerIII> m_layer3;
};
