// ringbuff.cpp: the ring algorithms under the ring lock.
#include "controls/linkward/ringbuff.h"

#include "controls/linkward/linkward_interface.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Queues bytes in a circle and lends them out as contiguous spans. RingPut appends, RingGet or
// RingGetWithCount lends a span without consuming it, and RingUpdate then releases what the reader
// used. The mutex is shared by all rings and is not recursive, so code holding it must not call
// another locking function here; the helpers below rely on their caller holding it. NewRing and
// DeleteRing take no lock, so nobody may still be using a ring that is being deleted.
std::mutex gRingLock;

const BYTE* FindNul(const BYTE* from, DWORD count) {
    return static_cast<const BYTE*>(std::memchr(from, 0, count));
}

const BYTE* FindLineEnd(const BYTE* from, DWORD count) {
    return std::find_if(from, from + count, [](BYTE b) { return b == '\r' || b == '\n'; });
}

// Length of the unread bytes through the first one `find` finds, scanning from read and wrapping
// to base; 0 when none of the held bytes matches.
template <typename Find> DWORD SpanThrough(const RingBuff& ring, Find find) {
    // With size 8, read at offset 6 and 5 bytes held, tail is 2 and head is 3; a match at base[1]
    // gives 2 + 1 + 1 = 4.
    const DWORD tail = std::min(ring.held, static_cast<DWORD>(ring.end - ring.read));
    const BYTE* hit = find(ring.read, tail);
    // Both tests are needed: on a miss FindNul returns null, but FindLineEnd returns the end of
    // its range.
    if (hit != nullptr && hit != ring.read + tail) {
        return static_cast<DWORD>(hit - ring.read) + 1;
    }
    const DWORD head = ring.held - tail;
    hit = find(ring.base, head);
    if (hit != nullptr && hit != ring.base + head) {
        return tail + static_cast<DWORD>(hit - ring.base) + 1;
    }
    return 0;
}

// Copies the wrapped head of the span of that length from read into the mirror.
void MirrorHead(RingBuff& ring, DWORD length) {
    // With size 8, read at offset 6 and length 4, two bytes are copied from base to end. A length
    // never exceeds held, so the copy fits the mirror.
    if (ring.read + length > ring.end) {
        std::memcpy(ring.end, ring.base, static_cast<std::size_t>(ring.read + length - ring.end));
    }
}

} // namespace

RingBuff* NewRing(DWORD size) {
    auto* ring = new RingBuff{};
    ring->size = size;
    ring->highWater = size * 5 / 10;
    ring->base = new BYTE[2 * static_cast<std::size_t>(size)];
    ring->end = ring->base + size;
    ring->write = ring->base;
    ring->read = ring->base;
    return ring;
}

void DeleteRing(RingBuff* ring) {
    if (ring != nullptr) {
        delete[] ring->base;
        delete ring;
    }
}

bool RingPut(RingBuff* ring, const BYTE* data, DWORD count) {
    std::lock_guard lock(gRingLock);
    // Comparing with the free space avoids the overflow that held + count could have.
    if (count > ring->size - ring->held) {
        ring->dropped += count;
        return false;
    }
    if (count == 0) {
        return true;
    }
    const DWORD toEnd = static_cast<DWORD>(ring->end - ring->write);
    // An exact fit takes the else branch, which puts write back at base and so keeps it below end.
    if (count < toEnd) {
        std::memcpy(ring->write, data, count);
        ring->write += count;
    } else {
        std::memcpy(ring->write, data, toEnd);
        std::memcpy(ring->base, data + toEnd, count - toEnd);
        ring->write = ring->base + (count - toEnd);
    }
    ring->held += count;
    return true;
}

BYTE* RingGet(RingBuff* ring, LONG* count, LONG option) {
    *count = 0;
    std::lock_guard lock(gRingLock);
    if (ring->held == 0) {
        return nullptr;
    }
    DWORD length = 0;
    switch (option) {
    case GET_ALL:
        length = ring->held;
        break;
    case GET_RECORD:
        length = SpanThrough(*ring, FindNul);
        break;
    case GET_LINE:
        // CR and LF each end a line, so after a line ending in CR LF is consumed through the CR,
        // the LF comes out as a span of its own.
        length = SpanThrough(*ring, FindLineEnd);
        break;
    default:
        // Any other option prefers a span through the first NUL and falls back to everything held.
        length = SpanThrough(*ring, FindNul);
        if (length == 0) {
            length = ring->held;
        }
        break;
    }
    if (length == 0) {
        return nullptr;
    }
    *count = static_cast<LONG>(length);
    MirrorHead(*ring, length);
    return ring->read;
}

void RingUpdate(RingBuff* ring, LONG count) {
    std::lock_guard lock(gRingLock);
    if (count <= 0) {
        return;
    }
    const DWORD consumed = std::min(static_cast<DWORD>(count), ring->held);
    ring->read += consumed;
    ring->held -= consumed;
    // One subtraction is enough, as consumed is at most size: with size 8, offset 6 plus 5 is 11,
    // which becomes 3.
    if (ring->read >= ring->end) {
        ring->read -= ring->size;
    }
}

BYTE* RingGetWithCount(RingBuff* ring, LONG* count) {
    std::lock_guard lock(gRingLock);
    if (*count <= 0 || ring->held < static_cast<DWORD>(*count)) {
        *count = 0;
        return nullptr;
    }
    MirrorHead(*ring, static_cast<DWORD>(*count));
    return ring->read;
}

// Spans lent earlier must not be used after this, as new writes start at base again. The dropped
// count is kept.
void ResetRing(RingBuff* ring) {
    std::lock_guard lock(gRingLock);
    ring->held = 0;
    ring->read = ring->base;
    ring->write = ring->base;
    ring->reserved = 0;
}

bool IsRingAboveHighWater(RingBuff* ring) {
    std::lock_guard lock(gRingLock);
    return ring->held >= ring->highWater;
}

DWORD RingDroppedBytes(RingBuff* ring) {
    std::lock_guard lock(gRingLock);
    return ring->dropped;
}
