// singbox2.h: CSingbox2, the karaoke list's wrapper of the karaoke player control: created by its
// class id as a child window; its one method hands the player the song file's path as a
// pointer-sized value, valid for the call (the player copies it). Its events go to the hosting
// control.
#pragma once

#include "controls/boardkit/listbase/child_control_wnd.h"

class CSingbox2 : public CChildControlWnd {
public:
    explicit CSingbox2(EventHandler handler);

    void CmdLineMsg(const char* path);
};
