// ringbuff.h: the driver's byte rings. A ring's storage is twice its capacity: the first half is the
// circle, the second (from end on, the mirror) receives the wrapped head of a span handed to a
// reader, so that every span reads as one block from read. Readers take spans in place without
// consuming them and consume what they used; writers append after the unread bytes.
//
// One process-wide lock, the ring lock, guards every operation for its whole copy; writers may be
// on the serial reader thread, readers are on the user-interface thread. A span stays valid while
// writers append, until its reader consumes it.
//
// A write that does not fit in the free space is refused whole: the unread bytes stay as they are
// and the refused bytes are counted in `dropped`.
#pragma once

#include "platform/core/wintypes.h"

struct RingBuff {
    DWORD size;      // capacity
    DWORD held;      // written and not yet consumed
    DWORD highWater; // half the capacity
    DWORD reserved;
    BYTE* base;
    BYTE* end;     // base + size; the mirror starts here
    BYTE* write;   // next byte to write, base <= write < end
    BYTE* read;    // next byte to read, base <= read < end
    DWORD dropped; // bytes of refused writes
};

RingBuff* NewRing(DWORD size);
void DeleteRing(RingBuff* ring);

// Appends count bytes; false (and nothing written) when they do not fit.
bool RingPut(RingBuff* ring, const BYTE* data, DWORD count);
// The span chosen by the read option (GET_*), its length in *count; null with *count 0 when there
// is none.
BYTE* RingGet(RingBuff* ring, LONG* count, LONG option);
// Consumes count bytes (at most what is held).
void RingUpdate(RingBuff* ring, LONG count);
// The first *count unread bytes as one span; null with *count 0 when fewer are held or *count <= 0.
BYTE* RingGetWithCount(RingBuff* ring, LONG* count);

// Empties the ring; its bytes stay as they are.
void ResetRing(RingBuff* ring);
// Whether the ring holds at least its high-water mark.
bool IsRingAboveHighWater(RingBuff* ring);
DWORD RingDroppedBytes(RingBuff* ring);
