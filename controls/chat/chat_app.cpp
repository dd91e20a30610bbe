// chat_app.cpp: the module object.
#include "controls/chat/chat_app.h"

#include "controls/chat/chat_interface.h"
#include "platform/core/messages.h"

// Obtains the nine message numbers by name and builds the module's profile in one object.
// TheChatApp creates it on the first call and returns the same reference afterwards, so its
// callers share one set of numbers and one profile.
CChatApp::CChatApp()
    : WM_INFOEXECSRT(RegisterWindowMessage("WM_INFOEXECSRT")),
      WM_INFOCONF(RegisterWindowMessage("WM_INFOCONF")),
      WM_INFOCONTENT(RegisterWindowMessage("WM_INFOCONTENT")),
      WM_INFOLIST(RegisterWindowMessage("WM_INFOLIST")),
      WM_INFODIALOG(RegisterWindowMessage("WM_INFODIALOG")),
      WM_INFOTEXT(RegisterWindowMessage("WM_INFOTEXT")), WM_INFOFILE(RegisterWindowMessage("WM_INFOFILE")),
      WM_INFOJPG(RegisterWindowMessage("WM_INFOJPG")), WM_INFOEXIT(RegisterWindowMessage("WM_INFOEXIT")),
      profile_(kChatModuleName) {}

CChatApp& TheChatApp() {
    static CChatApp app;
    return app;
}
