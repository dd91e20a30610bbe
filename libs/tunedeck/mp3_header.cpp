// mp3_header.cpp: header checks and parse, the CRC start, the padding table and the estimates.
#include "tunedeck/mp3_header.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_tables.h"

// Turns the next header into fields, a loaded body and, for a protected frame, a CRC checker. The
// order matters: the first header fixes version and sample rate, Parse derives the frame length
// from them, ReadBody needs that length, and only a loaded body can show an information frame or
// give the checksum. Padding is recorded last, under the stream's frame number, for
// CMP3BitStream::Seek to use.
bool CMP3Header::ReadHeader(CMP3BitStream& stream, CMP3Crc** crc) {
    if (crc)
        *crc = nullptr;
    uint32_t word = 0;
    if (!firstHeaderRead)
        stream.SkipTags();
    if (!stream.FindHeader(!firstHeaderRead, word))
        return false;
    if (!firstHeaderRead) {
        const int rateIndex = (word >> 10) & 3;
        if (rateIndex == 3)
            return false;
        // Parse leaves these two alone: the strict rule lets no later header through with another
        // version or rate.
        version = (word >> 19) & 1;
        sampleRateIndex = rateIndex;
        stream.SetFirstHeader(word);
        firstHeaderRead = true;
    }
    if (!Parse(word))
        return false;
    if (!stream.ReadBody(frameLength))
        return false;
    CMP3InfoFrame info;
    // TakeInfoFrame makes the next frame number 0 again, hence the test of the present flag as
    // well.
    if (stream.CurrentFrame() == 0 && !stream.InfoFrame().present &&
        CMP3InfoFrame::Parse(stream, *this, info)) {
        // Not audio: the stream, and its frame numbers, begin with the frame after it.
        stream.TakeInfoFrame(info);
        m_paddingTable.clear();
        return ReadHeader(stream, crc);
    }
    if (protection == 0) {
        // The checksum is the first 16 bits of the body; taking it leaves GetBits at the side
        // data.
        checksum = static_cast<uint16_t>(stream.GetBits(16));
        if (!m_crc)
            m_crc = std::make_unique<CMP3Crc>();
        // Layer III frames are never compared, so the register starts afresh with every header.
        m_crc->Restart();
        // The CRC covers the header's last two bytes: for FF FA 90 64 that is 0x9064.
        m_crc->Feed(word & 0xFFFF, 16);
        if (crc)
            *crc = m_crc.get();
    }
    if (sampleRateIndex == 0)
        RecordPadding(stream.CurrentFrame(), stream.LastFrame());
    return true;
}

bool CMP3Header::Parse(uint32_t word) {
    const int layerBits = (word >> 17) & 3;
    if (layerBits == 0)
        return false;
    const int rateIndex = (word >> 12) & 15;
    // Index 0 (free format) names no bit rate to compute a length from, and 15 is not allowed.
    if (rateIndex == 0 || rateIndex == 15)
        return false;
    layer = 4 - layerBits;
    protection = (word >> 16) & 1;
    bitRateIndex = rateIndex;
    padding = (word >> 9) & 1;
    mode = (word >> 6) & 3;
    modeExtension = (word >> 4) & 3;
    intensityBound = mode == MP3_JOINT_STEREO ? modeExtension * 4 + 4 : 0;
    copyright = (word >> 3) & 1;
    original = (word >> 2) & 1;

    if (layer == 1) {
        subBands = 32;
    } else if (version == 0) {
        // Layer II at the low rates has one allocation table of 30 sub-bands.
        subBands = 30;
    } else {
        int channelIndex = rateIndex;
        // The limits go by the rate per channel: index 8 (128 kbit/s) for two channels becomes 4
        // (64 kbit/s), giving 27 sub-bands. Index 4 would become 0, so it is set to 1 (32 kbit/s).
        if (mode != MP3_SINGLE_CHANNEL)
            channelIndex = rateIndex == 4 ? 1 : rateIndex - 4;
        if (channelIndex == 1 || channelIndex == 2)
            subBands = sampleRateIndex == 2 ? 12 : 8;
        else if (sampleRateIndex == 1 || (channelIndex >= 3 && channelIndex <= 5))
            subBands = 27;
        else
            subBands = 30;
    }
    if (intensityBound > subBands)
        intensityBound = subBands;

    const int rate = SampleRate();
    const int bits = BitRate() * 1000;
    if (layer == 1) {
        frameLength = (12 * bits / rate + padding) * 4 - 4;
        mainDataSlots = 0;
    } else {
        // Layer III at the low rates carries 576 samples a frame, half of Layer II's 1,152.
        int bytes = 144 * bits / rate;
        if (version == 0 && layer == 3)
            bytes /= 2;
        // 128 kbit/s at 44.1 kHz gives 417.96, cut to 417; a padded frame then has 414 bytes after
        // its header. In MPEG-1 stereo without a CRC, 382 of them are main data.
        frameLength = bytes + padding - 4;
        if (layer == 3) {
            const bool single = mode == MP3_SINGLE_CHANNEL;
            const int side = version == 1 ? (single ? 17 : 32) : (single ? 9 : 17);
            mainDataSlots = frameLength - side - (protection == 0 ? 2 : 0);
            if (mainDataSlots < 0)
                return false;
        } else {
            mainDataSlots = 0;
        }
    }
    return frameLength > 0;
}

void CMP3Header::RecordPadding(int frame, int lastFrame) {
    // Frames read again after a seek backwards are in the table already, so only the newest frame
    // is recorded.
    if (frame != lastFrame || frame < 0)
        return;
    const size_t index = static_cast<size_t>(frame);
    const int32_t before = frame > 0 && index - 1 < m_paddingTable.size() ? m_paddingTable[index - 1] : 0;
    // Entries are running totals: paddings 0, 1, 1 are stored as 0, 1, 2.
    if (index == m_paddingTable.size())
        m_paddingTable.push_back(before + padding);
    else if (index < m_paddingTable.size())
        m_paddingTable[index] = before + padding;
}

int32_t CMP3Header::PaddingBefore(int frame) const {
    if (frame < 0 || static_cast<size_t>(frame) >= m_paddingTable.size())
        return 0;
    return m_paddingTable[static_cast<size_t>(frame)];
}

bool CMP3Header::ChecksumOk(CMP3Crc* crc) const {
    if (!crc)
        return true;
    const bool ok = crc->Register() == checksum;
    crc->Restart();
    return ok;
}

int CMP3Header::SampleRate() const {
    return mp3tables::SampleRate(version, sampleRateIndex);
}

int CMP3Header::BitRate() const {
    return mp3tables::BitRate(version, layer, bitRateIndex);
}

float CMP3Header::MillisecondsPerFrame() const {
    return mp3tables::MillisecondsPerFrame(layer, sampleRateIndex);
}

int CMP3Header::MaximumFrames(const CMP3BitStream& stream) const {
    return stream.FrameEstimate(PlainFrameBytes());
}

// Counts every frame as padded, where MaximumFrames counts none: 4,170,000 bytes of audio at 417
// plain bytes give 9,976 and 10,000. Both are equal when the information frame gives the count.
int CMP3Header::MinimumFrames(const CMP3BitStream& stream) const {
    return stream.FrameEstimate(PlainFrameBytes() + 1);
}

float CMP3Header::TotalMilliseconds(const CMP3BitStream& stream) const {
    return MillisecondsPerFrame() * static_cast<float>(MaximumFrames(stream));
}
