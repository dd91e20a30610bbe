// chat_app.h: CChatApp, the chat module's object: made when the module is loaded, it registers the
// nine window messages by which the control hands host data to its own packet handlers and keeps
// the module's own profile (HKEY_CURRENT_USER "Software\Orvane\CHAT").
#pragma once

#include "chatcommon/chat_profile.h"
#include "platform/core/wintypes.h"

class CChatApp {
public:
    CChatApp();

    CChatProfile& Profile() { return profile_; }

    // The registered messages, in the order of their names.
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
CChatApp& TheChatApp();
