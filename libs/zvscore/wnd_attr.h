// wnd_attr.h: the attribute set and get of the window objects (130-200): window object flags, buttons,
// the scroll base, text panes, fields, edit boxes and list boxes, for the attribute dispatch.
#pragma once

#include "zvscore/zvs_types.h"

class CZVMLObj;
struct tagVALUE;

// The setter's result; -1 when the attribute is not one of these or the object has no such field.
int SetWndAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v);
// False when the attribute is not one of these or the object has no such field.
bool GetWndAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v);
