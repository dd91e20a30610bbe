// object_mgr.h: CObjectMgr, the factory that turns a type code of the object stream into a new
// object and numbers every object it makes (the first gets id 1).
#pragma once

#include "platform/core/wintypes.h"

class CZVMLObj;

class CObjectMgr {
public:
    // Null for a type code the engine does not know; such a code uses no id.
    CZVMLObj* CreateObject(WORD type);
    // A new object of the same type (with a new id) copied from obj, or null.
    CZVMLObj* CloneObj(CZVMLObj* obj);

private:
    WORD m_wCounter = 0;
};
