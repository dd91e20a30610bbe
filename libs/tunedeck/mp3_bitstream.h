// mp3_bitstream.h: the MPEG audio stream reader. It finds frame headers in a file (or a block of
// memory), reads each frame's body into a buffer of byte-swapped 32-bit words from which the
// decoder takes bits most significant first, counts frames, estimates the frame count and play
// time, and moves to a given frame for seeking. In online mode the file is still being written by a
// download, and a body read that runs short waits for more bytes (CMP3PlayState).
#pragma once

#include "tunedeck/mp3_info_frame.h"
#include "tunedeck/mp3_source.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CMP3Header;
class CMP3Crc;
struct CMP3PlayState;

class CMP3BitStream {
public:
    // The longest body an accepted header gives is 1,725 bytes (Layer II, 384 kbit/s, 32 kHz,
    // padded); one spare word keeps the bit reader's look-ahead inside the buffer.
    static constexpr int kBufferWords = 433;

    CMP3BitStream();
    ~CMP3BitStream();
    CMP3BitStream(const CMP3BitStream&) = delete;
    CMP3BitStream& operator=(const CMP3BitStream&) = delete;

    // Opens an existing file (path as CP949 bytes); false when it cannot be opened.
    bool Open(const std::string& path);
    // Reads from `source` instead of a file.
    void Open(std::unique_ptr<CMP3Source> source);
    // Closes the file; a copy never closes it.
    void Close();
    // A reader over the same file at the same state that never closes it (the information record).
    std::unique_ptr<CMP3BitStream> MakeCopy() const;

    void SetPlayState(CMP3PlayState* state) { m_playState = state; }

    // Passes over ID3v2 tags at the read position by their size fields, so that no tag byte is
    // taken for a frame header (a UTF-16 text's byte-order mark FF FE looks like one).
    void SkipTags();
    // The frame just read was the information frame: its figures are kept, and the audio, frame 0
    // included, begins after it.
    void TakeInfoFrame(const CMP3InfoFrame& info);
    const CMP3InfoFrame& InfoFrame() const { return m_info; }

    // Finds the next header: the initial rule (0xFF, then a byte whose high nibble is 0xF) before
    // the first header is known, the strict rule after. On success `word` is the big-endian header
    // and the frame counters advance.
    bool FindHeader(bool initial, uint32_t& word);
    // Remembers what the strict rule compares: sync, version and sample rate of the first header,
    // and whether it was single channel.
    void SetFirstHeader(uint32_t word);
    // Reads a frame body of `length` bytes (waiting for a download in online mode); false when
    // fewer bytes come.
    bool ReadBody(int length);

    // The next n bits (1..32) of the body, most significant first; zeros past the buffer's end.
    uint32_t GetBits(int n) {
        if (n <= 0 || m_word >= kBufferWords - 1)
            return 0;
        const uint64_t pair = (static_cast<uint64_t>(m_buffer[m_word]) << 32) | m_buffer[m_word + 1];
        const uint32_t value = static_cast<uint32_t>((pair << m_bit) >> 32) >> (32 - n);
        m_bit += n;
        m_word += m_bit >> 5;
        m_bit &= 31;
        return value & kMask[n];
    }
    // Bytes of the body read so far by GetBits, and a byte of the body by its offset.
    int BytePosition() const { return m_word * 4 + (m_bit >> 3); }
    uint8_t BodyByte(int offset) const {
        return static_cast<uint8_t>(m_buffer[offset >> 2] >> (24 - 8 * (offset & 3)));
    }
    int BodyLength() const { return m_frameLength; }

    // Moves to frame n and reads its header and body; false when that fails.
    bool Seek(int frame, CMP3Header& header, CMP3Crc** crc);

    int CurrentFrame() const { return m_currentFrame; }
    int LastFrame() const { return m_lastFrame; }
    // The declared total size in online mode, else the file's length.
    int64_t FileLength() const;
    // Where frame 0 begins: after any tags and the information frame.
    int64_t AudioStart() const { return m_dataStart; }
    // The stream's frame count: the information frame's when it gives one, else the audio's length
    // divided by `frameBytes`.
    int FrameEstimate(int64_t frameBytes) const;
    // Where the next byte is read.
    int64_t Position() const { return m_source ? m_source->Tell() : 0; }

private:
    static const uint32_t kMask[33];
    bool WaitForDownload(long arrived);
    bool PassesStrictRule(const uint8_t b[4]) const;
    // Moves to frame n by the information frame's table, then makes sure of the header it finds
    // by the one that follows it.
    bool SeekByTable(int frame, CMP3Header& header, CMP3Crc** crc);
    bool FollowedByHeader();

    std::shared_ptr<CMP3Source> m_source;
    uint32_t m_buffer[kBufferWords] = {};
    int m_frameLength = 0;
    int m_word = 0;
    int m_bit = 0;
    uint8_t m_sync[3] = {0, 0, 0};
    bool m_singleChannel = false;
    // Read by the player's thread while the decoding thread reads frames.
    std::atomic<int> m_currentFrame{-1};
    int m_lastFrame = -1;
    bool m_copy = false;
    int64_t m_headerPosition = -1; // where the last header found begins
    int64_t m_infoStart = 0;
    int64_t m_dataStart = 0;
    CMP3InfoFrame m_info;
    CMP3PlayState* m_playState = nullptr;
};
