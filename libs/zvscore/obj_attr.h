// obj_attr.h: the object attributes reached by number: setting an attribute of an object from a
// typed value, and reading it into one. The frame fronts both with the object's id.
#pragma once

#include "platform/core/wintypes.h"

class CZVMLObj;
struct tagVALUE;

// Calls the attribute's setter; 1 when the value's type is the attribute's and the object has the
// attribute, 0 when nothing was called.
int SetObjAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v);
// Sets v's type to the attribute's and stores the attribute's value in v (unknown ids leave v).
void GetObjAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v);
