// intake_ring.h: the game room reader's intake ring. It starts at 5,120 bytes and, rather than
// overwrite bytes not yet read (a chunk larger than the ring, or bytes arriving while the host's
// message box is open), grows up to 1 MB; bytes beyond that are dropped and counted.
#pragma once

#include <cstddef>
#include <vector>

namespace reriv {

class CIntakeRing {
public:
    static constexpr std::size_t kInitialSize = 5120;
    static constexpr std::size_t kMaxSize = std::size_t{1} << 20;

    CIntakeRing() : m_buffer(kInitialSize) {}

    void Push(const char* bytes, std::size_t count);
    // The oldest unread byte; only while Available() > 0.
    unsigned char Pop();
    std::size_t Available() const { return m_count; }
    std::size_t Capacity() const { return m_buffer.size(); }
    std::size_t Dropped() const { return m_dropped; }

private:
    void Grow(std::size_t needed);

    std::vector<char> m_buffer;
    std::size_t m_read = 0;
    std::size_t m_count = 0;
    std::size_t m_dropped = 0;
};

} // namespace reriv
