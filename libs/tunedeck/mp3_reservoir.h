// mp3_reservoir.h: the Layer III bit reservoir. Each frame's main data is appended; a frame's own
// main data begins main_data_begin bytes before the end of what earlier frames left, so a frame
// decodes only when the reservoir holds those bytes (not so after opening or a seek). Bits are then
// read from a linear copy that ends in zeros, so that no read leaves the buffer.
#pragma once

#include <cstdint>
#include <cstring>

class CMP3BitStream;

class CMP3Reservoir {
public:
    static constexpr int kSize = 4096;

    // Empties the reservoir (opening, seeking).
    void Reset() { m_size = 0; }
    // Appends `slots` bytes of the current frame body from byte `offset`. True when the reservoir
    // held `mainDataBegin` bytes before them; `start` is then where the frame's main data begins.
    bool Append(const CMP3BitStream& stream, int offset, int slots, int mainDataBegin, int& start);

    const uint8_t* Data() const { return m_data; }
    int Size() const { return m_size; }

private:
    static constexpr int kPadding = 16;
    // Room for a full reservoir and the largest frame's main data.
    uint8_t m_data[kSize + 2048 + kPadding] = {};
    int m_size = 0;
};

// Reads bits most significant first from reservoir bytes; past `size` every bit is 0.
class MP3MainDataReader {
public:
    MP3MainDataReader(const uint8_t* data, int size) : m_data(data), m_size(size) {}

    int Position() const { return m_position; }
    void SetPosition(int bit) { m_position = bit; }
    // The next 57 bits (at least) without taking them, most significant first.
    uint64_t Peek64() const {
        const int byte = m_position >> 3;
        uint64_t v = 0;
        if (byte >= 0 && byte + 8 <= m_size) {
            std::memcpy(&v, m_data + byte, 8);
            v = __builtin_bswap64(v);
        } else {
            for (int i = 0; i < 8; ++i) {
                const int at = byte + i;
                v = (v << 8) | (at >= 0 && at < m_size ? m_data[at] : 0);
            }
        }
        return v << (m_position & 7);
    }
    // The next 32 bits without taking them.
    uint32_t Peek() const { return static_cast<uint32_t>(Peek64() >> 32); }
    void Skip(int bits) { m_position += bits; }
    uint32_t Get(int bits) {
        if (bits <= 0)
            return 0;
        const uint32_t v = Peek() >> (32 - bits);
        m_position += bits;
        return v;
    }

private:
    const uint8_t* m_data;
    int m_size;
    int m_position = 0;
};
