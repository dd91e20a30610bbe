// rings.h: the module-wide rings and connection block of the driver: one set per process, made when
// the module starts and freed when it exits, shared by every driver control.
#pragma once

#include "controls/linkward/ccb.h"
#include "controls/linkward/ringbuff.h"

// Creates the nine rings in selector order, then the connection block (its bytes left as they are:
// the main client writes it before it connects).
void AllocRings();
// Frees them and forgets every pointer.
void FreeRings();
void ResetAllRings();

// The ring of a selector (RING_*), null for any other value and for RING_CCB.
RingBuff* RingBySelector(LONG selector);
// The ring at that address when it is one of the nine, else null.
RingBuff* FindRing(LPARAM address);
CCB* GetCCB();
