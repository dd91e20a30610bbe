// online_attr.cpp: online resource slots and their stream form (one RID per slot).
#include "zvscore/online_attr.h"

#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

// Holds a fixed row of slots and gives access to them by index, by frame-local id or by global id.
// Init must set the number of slots before anything else is useful, because loading and assignment
// fill existing slots and never add any. Access by index checks the range, and the searches by id
// stop at the first match.
int COnLineAttr::Init(int n) {
    if (n < 0) {
        return -1;
    }
    // Existing slots are all replaced by defaults, so a second call discards their ids and
    // handles, and pointers taken from GetOnLineAttr must be fetched again.
    m_Slots.assign(static_cast<std::size_t>(n), tagZVMLONLINEATTR{});
    return 1;
}

int COnLineAttr::SetOnLineState(int slot, int state) {
    if (!Valid(slot)) {
        return -3;
    }
    m_Slots[slot].state = static_cast<BYTE>(state);
    return 1;
}

// The state is a BYTE, so a real value lies between 0 and 255 and cannot be confused with the
// error -3.
int COnLineAttr::GetOnLineState(int slot) const {
    return Valid(slot) ? m_Slots[slot].state : -3;
}

int COnLineAttr::SetOnLineResourceID(int slot, short rid) {
    if (!Valid(slot)) {
        return -3;
    }
    m_Slots[slot].rid = rid;
    return 1;
}

// A negative result does not always mean a bad index: a slot that was never given an id reports
// -100.
int COnLineAttr::GetOnLineResourceID(int slot) const {
    return Valid(slot) ? m_Slots[slot].rid : -3;
}

int COnLineAttr::SetOnLineResourceGUID(int slot, short gurid) {
    if (!Valid(slot)) {
        return -3;
    }
    m_Slots[slot].gurid = gurid;
    return 1;
}

int COnLineAttr::GetOnLineResourceGUID(int slot) const {
    return Valid(slot) ? m_Slots[slot].gurid : -3;
}

int COnLineAttr::SetOnLineResourceHandle(int slot, long handle) {
    if (!Valid(slot)) {
        return -3;
    }
    m_Slots[slot].handle = handle;
    return 1;
}

// Zero stands both for a bad index and for a slot with no handle yet.
long COnLineAttr::GetOnLineResourceHandle(int slot) const {
    return Valid(slot) ? m_Slots[slot].handle : 0;
}

int COnLineAttr::SetOnLineStateByGURID(short gurid, int state) {
    for (tagZVMLONLINEATTR& s : m_Slots) {
        if (s.gurid == gurid) {
            s.state = static_cast<BYTE>(state);
            return 1;
        }
    }
    return -5;
}

int COnLineAttr::SetOnLineRHndlByGURID(short gurid, long handle) {
    for (tagZVMLONLINEATTR& s : m_Slots) {
        if (s.gurid == gurid) {
            s.handle = handle;
            return 1;
        }
    }
    return -5;
}

long COnLineAttr::GetOnLineResourceHandleByRID(short rid) const {
    for (const tagZVMLONLINEATTR& s : m_Slots) {
        if (s.rid == rid) {
            return s.handle;
        }
    }
    return 0;
}

long COnLineAttr::GetOnLineResourceHandleByGURID(short gurid) const {
    for (const tagZVMLONLINEATTR& s : m_Slots) {
        if (s.gurid == gurid) {
            return s.handle;
        }
    }
    return 0;
}

// The pointer comes from the resource and is not a copy, so it should not be kept beyond the
// resource's life.
const char* COnLineAttr::GetOnLineResourceName(int slot) const {
    if (!Valid(slot)) {
        return nullptr;
    }
    const CResource* resource = ZVSMgr::GetResourceMgr()->SearchResource(m_Slots[slot].gurid);
    return resource != nullptr ? resource->GetResourceName() : nullptr;
}

// No count is written, so the reader must have been initialised with the same number of slots as
// the writer: three slots take three WORDs. State, global id and handle are not part of the stream
// and keep their values on loading. The casts preserve negative ids: -1 travels as 0xFFFF and
// comes back as -1.
int COnLineAttr::Serialization(CZVMLArchive& ar) {
    for (tagZVMLONLINEATTR& s : m_Slots) {
        if (ar.IsLoading()) {
            WORD rid = 0;
            ar >> rid;
            s.rid = static_cast<short>(rid);
        } else {
            ar << static_cast<WORD>(s.rid);
        }
    }
    return 1;
}

// Copies as many slots as both sides have: assigning three slots to two copies the first two, and
// assigning two to three leaves the third as it was. Handles are copied as plain numbers, so both
// objects then refer to the same loaded data.
COnLineAttr& COnLineAttr::operator=(const COnLineAttr& other) {
    for (std::size_t i = 0; i < m_Slots.size() && i < other.m_Slots.size(); ++i) {
        m_Slots[i] = other.m_Slots[i];
    }
    return *this;
}
