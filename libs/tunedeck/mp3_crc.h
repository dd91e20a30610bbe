// mp3_crc.h: the CRC-16 that protects the header and side data of Layer I and II frames
// (polynomial 0x8005, bits fed most significant first, register starting at 0xFFFF).
#pragma once

#include <cstdint>

class CMP3Crc {
public:
    // Feeds the low `count` bits of `bits`, most significant first.
    void Feed(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            const bool in = (bits >> i) & 1;
            const bool out = (m_register & 0x8000) != 0;
            m_register = static_cast<uint16_t>(m_register << 1);
            if (in != out)
                m_register ^= 0x8005;
        }
    }
    uint16_t Register() const { return m_register; }
    void Restart() { m_register = 0xFFFF; }

private:
    uint16_t m_register = 0xFFFF;
};
