// reriv.h: CReriv, the review control's wrapper of the Go game control: created by its class id as
// a child window and called by the Go control's dispatch ids (host messages, the start text and the
// copy and paste verbs). Its events go to the hosting control.
#pragma once

#include "controls/boardkit/listbase/child_control_wnd.h"

class CReriv : public CChildControlWnd {
public:
    explicit CReriv(EventHandler handler);

    void CmdLineMsg(const char* text);
    BOOL IsCopyable();
    void Copy();
    BOOL IsPasteable();
    void Paste();
};
