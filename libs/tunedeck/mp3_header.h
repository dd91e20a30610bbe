// mp3_header.h: the frame header of an MPEG audio stream. Reading a header finds it in the stream
// (CMP3BitStream), checks it, parses its fields, reads the frame body and prepares the CRC check;
// the header also keeps the padding table by which 44.1 kHz (and 22.05 kHz) streams seek, and gives
// the frame-count and play-time estimates.
#pragma once

#include "tunedeck/mp3_crc.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMP3BitStream;

enum MP3Mode { MP3_STEREO = 0, MP3_JOINT_STEREO = 1, MP3_DUAL_CHANNEL = 2, MP3_SINGLE_CHANNEL = 3 };

class CMP3Header {
public:
    // Finds and reads the next frame. `crc` receives the CRC checker for a protected frame and
    // null otherwise. False when the header is not accepted (for a later frame: the stream ends).
    bool ReadHeader(CMP3BitStream& stream, CMP3Crc** crc);

    // True when no checker was handed out or its register equals the frame's checksum; the
    // register starts again either way.
    bool ChecksumOk(CMP3Crc* crc) const;

    int layer = 0;
    int protection = 1; // 0: the frame carries a CRC
    int bitRateIndex = 0;
    int padding = 0;
    int modeExtension = 0;
    int version = 1; // 1 MPEG-1, 0 MPEG-2 LSF
    int mode = 0;
    int sampleRateIndex = 0;
    int subBands = 0;
    int intensityBound = 0;
    int copyright = 0;
    int original = 0;
    bool firstHeaderRead = false;
    uint16_t checksum = 0;
    int frameLength = 0; // bytes after the four header bytes
    int mainDataSlots = 0;

    int Channels() const { return mode == MP3_SINGLE_CHANNEL ? 1 : 2; }
    int SampleRate() const;
    int BitRate() const; // kbit/s
    float MillisecondsPerFrame() const;
    // Bytes of a frame without padding, header included.
    int PlainFrameBytes() const { return frameLength - padding + 4; }
    int MaximumFrames(const CMP3BitStream& stream) const;
    int MinimumFrames(const CMP3BitStream& stream) const;
    float TotalMilliseconds(const CMP3BitStream& stream) const;

    // Padding bytes of frames 0..frame together; 0 past the table's end.
    int32_t PaddingBefore(int frame) const;

private:
    bool Parse(uint32_t word);
    void RecordPadding(int frame, int lastFrame);

    std::unique_ptr<CMP3Crc> m_crc;
    std::vector<int32_t> m_paddingTable;
};
