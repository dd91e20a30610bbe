// reriv_app.h: CRerivApp, the Go module's object: made when the module is loaded, it registers the
// nine window messages by which the lobby hands host deliveries to its own handlers and keeps the
// module's own profile (HKEY_CURRENT_USER "Software\Orvane\reriv").
#pragma once

#include "chatcommon/chat_profile.h"
#include "platform/core/wintypes.h"

namespace reriv {

class CRerivApp {
public:
    CRerivApp();

    CChatProfile& Profile() { return profile_; }

    UINT WM_INFOEXECSRT;
    UINT WM_INFOCONF;
    UINT WM_INFOCONTENT;
    UINT WM_INFOLIST;
    UINT WM_INFODIALOG;
    UINT WM_INFOTEXT;
    UINT WM_INFOFILE;
    UINT WM_INFOJPG;
    UINT WM_INFOEXIT;

private:
    CChatProfile profile_;
};

// The module's one object, made on first use.
CRerivApp& TheRerivApp();

} // namespace reriv
