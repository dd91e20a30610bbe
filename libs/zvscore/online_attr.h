// online_attr.h: COnLineAttr, an object's online resource slots: for each picture, text or sound the
// object shows, the fetching state, the frame-local and global resource ids and the loaded handle.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>

class CZVMLArchive;

struct tagZVMLONLINEATTR {
    BYTE state = 0;
    short rid = -100;
    short gurid = -100;
    long handle = 0;
};

class COnLineAttr {
public:
    int Init(int n);
    WORD GetResourceNum() const { return static_cast<WORD>(m_Slots.size()); }
    tagZVMLONLINEATTR* GetOnLineAttr() { return m_Slots.data(); }

    int SetOnLineState(int slot, int state);
    int GetOnLineState(int slot) const;
    int SetOnLineResourceID(int slot, short rid);
    int GetOnLineResourceID(int slot) const;
    int SetOnLineResourceGUID(int slot, short gurid);
    int GetOnLineResourceGUID(int slot) const;
    int SetOnLineResourceHandle(int slot, long handle);
    long GetOnLineResourceHandle(int slot) const;
    int SetOnLineStateByGURID(short gurid, int state);
    int SetOnLineRHndlByGURID(short gurid, long handle);
    long GetOnLineResourceHandleByRID(short rid) const;
    long GetOnLineResourceHandleByGURID(short gurid) const;
    // The name the resource manager holds for the slot's resource; null when there is none.
    const char* GetOnLineResourceName(int slot) const;
    int Serialization(CZVMLArchive& ar);
    COnLineAttr& operator=(const COnLineAttr& other);

private:
    bool Valid(int slot) const { return slot >= 0 && slot < static_cast<int>(m_Slots.size()); }

    std::vector<tagZVMLONLINEATTR> m_Slots;
};
