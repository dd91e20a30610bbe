// html.h: CHtml, the keyword control's wrapper of the browser host control: created by its class id
// as a child window, called by the browser control's dispatch ids (menu node, host messages, the
// empty start text and the print, copy and select-all verbs). Its events go to the hosting control.
#pragma once

#include "controls/boardkit/listbase/child_control_wnd.h"

class CHtml : public CChildControlWnd {
public:
    explicit CHtml(EventHandler handler);

    void SetPMenuItem(LPARAM item);
    void CmdLineMsg(const char* text);
    BOOL IsPrintable();
    void Print();
    BOOL IsCopyable();
    void Copy();
    BOOL IsSelAllable();
    void SelAll();
};
