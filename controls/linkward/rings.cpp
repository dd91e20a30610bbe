// rings.cpp: the nine rings of the driver and its connection block. Made at module start-up, before
// any thread of the driver runs, and freed at module exit, after the last control is gone; between
// the two the pointers do not change.
#include "controls/linkward/rings.h"

#include "controls/linkward/linkward_interface.h"

#include <array>

namespace {

struct RingSpec {
    LONG selector;
    DWORD size;
};

constexpr std::array<RingSpec, 9> kRings{{
    {RING_SVCDATA, 24576},
    {RING_HOSTCMD, 8192},
    {RING_TERMDATA, 16384},
    {RING_LINEOUT, 8192},
    {RING_MENUDATA, 8192},
    {RING_ADVDATA, 1024},
    {RING_MEMODATA, 5120},
    {RING_BUDDYDATA, 1024},
    {RING_TALKDATA, 1024},
}};

std::array<RingBuff*, kRings.size()> gRings{};
CCB* gCCB = nullptr;

} // namespace

void AllocRings() {
    for (std::size_t i = 0; i < kRings.size(); ++i) {
        gRings[i] = NewRing(kRings[i].size);
    }
    gCCB = new CCB;
}

void FreeRings() {
    for (RingBuff*& ring : gRings) {
        DeleteRing(ring);
        ring = nullptr;
    }
    delete gCCB;
    gCCB = nullptr;
}

void ResetAllRings() {
    for (RingBuff* ring : gRings) {
        if (ring != nullptr) {
            ResetRing(ring);
        }
    }
}

RingBuff* RingBySelector(LONG selector) {
    for (std::size_t i = 0; i < kRings.size(); ++i) {
        if (kRings[i].selector == selector) {
            return gRings[i];
        }
    }
    return nullptr;
}

RingBuff* FindRing(LPARAM address) {
    for (RingBuff* ring : gRings) {
        if (ring != nullptr && reinterpret_cast<LPARAM>(ring) == address) {
            return ring;
        }
    }
    return nullptr;
}

CCB* GetCCB() {
    return gCCB;
}
