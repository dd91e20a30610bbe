// shape_attr.h: the attribute set and get of the point shapes (40-42), fonts (60-62), texts (70-83),
// animated texts (100-102), effect texts (110-117) and images (400-404), for the attribute dispatch.
#pragma once

#include "zvscore/zvs_types.h"

class CZVMLObj;
struct tagVALUE;

// The setter's result; -1 when the attribute is not one of these or the object has no such field.
int SetShapeAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v);
// False when the attribute is not one of these or the object has no such field.
bool GetShapeAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v);
