// memo_app.h: the memo module's object: made when the module is loaded, it registers the three
// window messages by which the control hands each host channel to its own handler.
#pragma once

#include "platform/core/wintypes.h"

class CMemoApp {
public:
    CMemoApp();

    UINT WM_INFOMEMO;
    UINT WM_INFOBUDDY;
    UINT WM_INFOTALK;
};

// The module's one object, made on first use.
CMemoApp& TheMemoApp();
