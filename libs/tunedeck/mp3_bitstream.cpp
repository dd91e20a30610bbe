// mp3_bitstream.cpp: header search, body reads with the online wait, seeking.
#include "tunedeck/mp3_bitstream.h"

#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_play_state.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

// Finds frame headers in a byte source, loads each body into a zero-padded buffer of big-endian
// words for GetBits, and moves between frames. FindHeader leaves the source just past the four
// header bytes, so ReadBody must follow it directly; CMP3Header::ReadHeader keeps that order, and
// the seeks place the source and then go through it too. Positions are counted from m_dataStart,
// which moves past an information frame once one is taken.
const uint32_t CMP3BitStream::kMask[33] = {
    0x0,       0x1,       0x3,        0x7,        0xF,        0x1F,       0x3F,     0x7F,      0xFF,
    0x1FF,     0x3FF,     0x7FF,      0xFFF,      0x1FFF,     0x3FFF,     0x7FFF,   0xFFFF,    0x1FFFF,
    0x3FFFF,   0x7FFFF,   0xFFFFF,    0x1FFFFF,   0x3FFFFF,   0x7FFFFF,   0xFFFFFF, 0x1FFFFFF, 0x3FFFFFF,
    0x7FFFFFF, 0xFFFFFFF, 0x1FFFFFFF, 0x3FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFFu};

CMP3BitStream::CMP3BitStream() = default;

CMP3BitStream::~CMP3BitStream() {
    Close();
}

bool CMP3BitStream::Open(const std::string& path) {
    auto file = std::make_unique<CMP3FileSource>();
    if (!file->Open(path)) {
        Close();
        return false;
    }
    Open(std::move(file));
    return true;
}

void CMP3BitStream::Open(std::unique_ptr<CMP3Source> source) {
    Close();
    m_source = std::move(source);
    m_copy = false;
    // FindHeader counts up before a frame is used, so -1 makes the first frame number 0.
    m_currentFrame = -1;
    m_lastFrame = -1;
    m_frameLength = 0;
    m_word = m_bit = 0;
    m_headerPosition = -1;
    m_infoStart = m_dataStart = 0;
    m_info = {};
}

void CMP3BitStream::Close() {
    if (!m_copy)
        m_source.reset();
}

std::unique_ptr<CMP3BitStream> CMP3BitStream::MakeCopy() const {
    auto copy = std::make_unique<CMP3BitStream>();
    // The source itself is shared, so a read or seek through either reader moves the position of
    // both.
    copy->m_source = m_source;
    std::memcpy(copy->m_buffer, m_buffer, sizeof m_buffer);
    copy->m_frameLength = m_frameLength;
    copy->m_word = m_word;
    copy->m_bit = m_bit;
    std::memcpy(copy->m_sync, m_sync, sizeof m_sync);
    copy->m_singleChannel = m_singleChannel;
    copy->m_currentFrame = m_currentFrame.load();
    copy->m_lastFrame = m_lastFrame;
    copy->m_copy = true;
    copy->m_headerPosition = m_headerPosition;
    copy->m_infoStart = m_infoStart;
    copy->m_dataStart = m_dataStart;
    copy->m_info = m_info;
    copy->m_playState = m_playState;
    return copy;
}

void CMP3BitStream::SetFirstHeader(uint32_t word) {
    m_sync[0] = static_cast<uint8_t>(word >> 24) & 0xFF;
    // The mask drops the layer and protection bits, which may therefore differ in later frames.
    // For a header FF FB 90 64 the kept bytes are FF, F8 and 00, and the mode bits (1) say two
    // channels.
    m_sync[1] = static_cast<uint8_t>(word >> 16) & 0xF8;
    m_sync[2] = static_cast<uint8_t>(word >> 8) & 0x0C;
    m_singleChannel = ((word >> 6) & 3) == MP3_SINGLE_CHANNEL;
}

void CMP3BitStream::SkipTags() {
    if (!m_source)
        return;
    for (;;) {
        const int64_t start = m_source->Tell();
        uint8_t tag[10];
        const bool isTag = m_source->Read(tag, 10) == 10 && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3' &&
                           tag[3] != 0xFF && tag[4] != 0xFF &&
                           ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) == 0;
        if (!isTag) {
            m_source->Seek(start);
            return;
        }
        // Each size byte carries seven bits: 00 00 02 01 gives 2 * 128 + 1 = 257, so the next read
        // is at start + 267, or start + 277 with a footer.
        const int64_t size = static_cast<int64_t>(tag[6]) << 21 | tag[7] << 14 | tag[8] << 7 | tag[9];
        const int64_t footer = (tag[5] & 0x10) ? 10 : 0;
        if (!m_source->Seek(start + 10 + size + footer))
            return;
    }
}

void CMP3BitStream::TakeInfoFrame(const CMP3InfoFrame& info) {
    m_info = info;
    // The body must have been read already: the source then stands at the next frame, which
    // becomes frame 0. The table's offsets count from the information frame's own header, hence
    // the second position.
    m_infoStart = m_headerPosition;
    m_dataStart = m_source ? m_source->Tell() : 0;
    m_currentFrame = -1;
    m_lastFrame = -1;
}

int CMP3BitStream::FrameEstimate(int64_t frameBytes) const {
    if (m_info.frames > 0)
        return m_info.frames;
    const int64_t audio = FileLength() - m_dataStart;
    return frameBytes > 0 && audio > 0 ? static_cast<int>(audio / frameBytes) : 0;
}

bool CMP3BitStream::PassesStrictRule(const uint8_t b[4]) const {
    const bool single = ((b[3] >> 6) & 3) == MP3_SINGLE_CHANNEL;
    return b[0] == 0xFF && (b[1] & 0xF8) == m_sync[1] && (b[2] & 0x0C) == m_sync[2] &&
           single == m_singleChannel;
}

bool CMP3BitStream::FindHeader(bool initial, uint32_t& word) {
    if (!m_source)
        return false;
    uint8_t b[4];
    if (m_source->Read(b, 4) != 4)
        return false;
    for (;;) {
        const bool pass = initial ? b[0] == 0xFF && (b[1] & 0xF0) == 0xF0 : PassesStrictRule(b);
        if (pass)
            break;
        // One byte on: the three newest bytes stay, a fourth is read.
        b[0] = b[1];
        b[1] = b[2];
        b[2] = b[3];
        if (m_source->Read(&b[3], 1) != 1)
            return false;
    }
    m_headerPosition = m_source->Tell() - 4;
    word = (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | b[3];
    ++m_currentFrame;
    // The highest frame number reached; a seek backwards does not lower it, and Seek compares with
    // it to know which frames have recorded padding.
    if (m_lastFrame < m_currentFrame)
        m_lastFrame = m_currentFrame;
    return true;
}

bool CMP3BitStream::ReadBody(int length) {
    // The limit is 1,728 bytes, 432 words, so the last word stays zero for GetBits to read ahead
    // into.
    if (!m_source || length < 0 || length > kBufferWords * 4 - 4)
        return false;
    auto* bytes = reinterpret_cast<uint8_t*>(m_buffer);
    long got = m_source->Read(bytes, length);
    if (got < length && m_playState && m_playState->online) {
        // The wait puts the source back at the body's start, so the whole body is read again,
        // once; a stop during the wait usually shows as a second short read.
        if (!WaitForDownload(got < 0 ? 0 : got))
            return false;
        got = m_source->Read(bytes, length);
    }
    if (got != length)
        return false;
    // Bytes past the body read as zeros, and every word becomes big-endian once.
    std::memset(bytes + length, 0, sizeof m_buffer - static_cast<size_t>(length));
    const int words = (length + 3) / 4;
    // Bytes 12 34 56 78 load as 0x78563412 on a little-endian machine and become 0x12345678. The
    // zero fill must come first, since a length of 5 swaps two words.
    for (int i = 0; i < words; ++i)
        m_buffer[i] = __builtin_bswap32(m_buffer[i]);
    m_frameLength = length;
    m_word = 0;
    m_bit = 0;
    return true;
}

bool CMP3BitStream::WaitForDownload(long arrived) {
    CMP3PlayState& state = *m_playState;
    if (state.setIdlePriority)
        state.setIdlePriority(true);
    const int64_t position = m_source->Tell() - arrived;
    m_source->Seek(position);
    for (;;) {
        if (state.waitPeriod) {
            state.waitPeriod(5000);
        } else {
            // Sleeping in short slices lets a stop end the wait within about 50 ms instead of five
            // seconds.
            for (int slept = 0; slept < 5000 && !state.stop.load(); slept += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const int64_t length = m_source->Length();
        // Near the end fewer than `prebuffer` bytes may remain, so a complete file must end the
        // wait as well.
        if (state.stop.load() || length - position > state.prebuffer || length >= state.totalSize)
            break;
    }
    if (state.setIdlePriority)
        state.setIdlePriority(false);
    return true;
}

int64_t CMP3BitStream::FileLength() const {
    if (m_playState && m_playState->online)
        return m_playState->totalSize;
    return m_source ? m_source->Length() : 0;
}

bool CMP3BitStream::Seek(int frame, CMP3Header& header, CMP3Crc** crc) {
    if (!m_source || frame < 0)
        return false;
    if (m_info.variableRate)
        return SeekByTable(frame, header, crc);
    // At these rates the unpadded length is a whole number of bytes, so multiplying is enough:
    // with a frameLength of 380, frame 100 begins 38,400 bytes after m_dataStart.
    if (header.sampleRateIndex != 0) {
        const int64_t position = m_dataStart + static_cast<int64_t>(frame) * (header.frameLength + 4);
        if (!m_source->Seek(position))
            return false;
        // One less than the target, because FindHeader adds one when it finds the header.
        m_currentFrame = frame - 1;
        return header.ReadHeader(*this, crc);
    }
    const int64_t plain = header.PlainFrameBytes();
    if (frame <= m_lastFrame) {
        // Only the padding of earlier frames counts. With 417 plain bytes and paddings 0, 1, 1,
        // frame 3 begins at 3 * 417 + 2 = 1,253.
        const int64_t position =
            m_dataStart + frame * plain + (frame > 0 ? header.PaddingBefore(frame - 1) : 0);
        if (!m_source->Seek(position))
            return false;
        m_currentFrame = frame - 1;
        return header.ReadHeader(*this, crc);
    }
    // The target has not been downloaded yet. True with nothing moved lets the decoding thread
    // play on, where false would end it.
    if (m_playState && m_playState->online && m_source->Length() < m_dataStart + plain * (frame + 1))
        return true;
    const int64_t position =
        m_dataStart + plain * (m_lastFrame + 1) + (m_lastFrame >= 0 ? header.PaddingBefore(m_lastFrame) : 0);
    if (!m_source->Seek(position))
        return false;
    // Past the known frames, every header from the first unrecorded one is read, so that
    // ReadHeader extends the padding table without a gap.
    m_currentFrame = m_lastFrame;
    while (m_lastFrame < frame) {
        if (!header.ReadHeader(*this, crc))
            return false;
    }
    return true;
}

bool CMP3BitStream::SeekByTable(int frame, CMP3Header& header, CMP3Crc** crc) {
    int64_t position =
        frame == 0 ? m_dataStart
                   : std::max(m_dataStart, m_infoStart + m_info.OffsetOf(frame, FileLength() - m_infoStart));
    // As for a constant rate: a download that has not reached the place yet leaves the reader where it is.
    if (m_playState && m_playState->online && m_source->Length() < position + 4)
        return true;
    // A header found inside a frame's data is passed over: the search goes on one byte after it.
    for (int attempt = 0; attempt < 4096; ++attempt) {
        if (!m_source->Seek(position))
            return false;
        m_currentFrame = frame - 1;
        // Cleared on each attempt to tell two failures apart: still -1 means no header was found
        // and the seek gives up, while a position means a rejected candidate to step past.
        m_headerPosition = -1;
        if (header.ReadHeader(*this, crc) && FollowedByHeader())
            return true;
        if (m_headerPosition < position)
            return false;
        position = m_headerPosition + 1;
    }
    return false;
}

bool CMP3BitStream::FollowedByHeader() {
    const int64_t at = m_source->Tell();
    uint8_t b[4];
    const long got = m_source->Read(b, 4);
    // The position goes back to the end of the body, where the next ReadHeader must begin. Too few
    // bytes for a header count as success, as after the last frame.
    m_source->Seek(at);
    return got < 4 || PassesStrictRule(b);
}
