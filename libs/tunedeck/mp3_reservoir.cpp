// mp3_reservoir.cpp: appending a frame's main data.
#include "tunedeck/mp3_reservoir.h"

#include "tunedeck/mp3_bitstream.h"

#include <cstring>

bool CMP3Reservoir::Append(const CMP3BitStream& stream, int offset, int slots, int mainDataBegin,
                           int& start) {
    const bool enough = mainDataBegin <= m_size;
    if (slots < 0)
        slots = 0;
    if (offset + slots > stream.BodyLength())
        slots = stream.BodyLength() > offset ? stream.BodyLength() - offset : 0;
    // Only the last 511 bytes can ever be referred back to; they move to the front when the
    // buffer would overflow.
    if (m_size + slots > kSize) {
        const int keep = m_size < 511 ? m_size : 511;
        std::memmove(m_data, m_data + m_size - keep, static_cast<size_t>(keep));
        m_size = keep;
    }
    start = m_size - mainDataBegin;
    for (int i = 0; i < slots; ++i)
        m_data[m_size + i] = stream.BodyByte(offset + i);
    m_size += slots;
    std::memset(m_data + m_size, 0, kPadding);
    return enough;
}
