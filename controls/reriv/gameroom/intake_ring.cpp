// intake_ring.cpp: the reader's growing intake ring.
#include "controls/reriv/gameroom/intake_ring.h"

#include <algorithm>

namespace reriv {

// Queues bytes in a circular buffer where m_read marks the oldest unread byte and m_count says how
// many follow it, so the write position is computed and not stored. Push asks Grow for space
// first, cuts off whatever still doesn't fit, and copies the rest in pieces that stop at the
// buffer's end.
void CIntakeRing::Push(const char* bytes, std::size_t count) {
    if (m_count + count > m_buffer.size()) {
        Grow(m_count + count);
    }
    const std::size_t room = m_buffer.size() - m_count;
    if (count > room) {
        m_dropped += count - room;
        count = room;
    }
    std::size_t write = (m_read + m_count) % m_buffer.size();
    while (count > 0) {
        const std::size_t piece = std::min(count, m_buffer.size() - write);
        std::copy_n(bytes, piece, m_buffer.begin() + static_cast<std::ptrdiff_t>(write));
        bytes += piece;
        count -= piece;
        m_count += piece;
        write = (write + piece) % m_buffer.size();
    }
}

unsigned char CIntakeRing::Pop() {
    const auto byte = static_cast<unsigned char>(m_buffer[m_read]);
    m_read = m_read + 1 == m_buffer.size() ? 0 : m_read + 1;
    --m_count;
    return byte;
}

void CIntakeRing::Grow(std::size_t needed) {
    std::size_t size = m_buffer.size();
    while (size < needed && size < kMaxSize) {
        // From 5,120 a need of 6,000 gives 10,240; the step after 655,360 is clamped to 1,048,576.
        size = std::min(size * 2, kMaxSize);
    }
    if (size == m_buffer.size()) {
        return;
    }
    std::vector<char> grown(size);
    for (std::size_t i = 0; i < m_count; ++i) {
        // Unrolls the ring so the oldest byte lands at index 0, which is why m_read can restart
        // there.
        grown[i] = m_buffer[(m_read + i) % m_buffer.size()];
    }
    m_buffer.swap(grown);
    m_read = 0;
}

} // namespace reriv
