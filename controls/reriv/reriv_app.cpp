// reriv_app.cpp: the module object.
#include "controls/reriv/reriv_app.h"

#include "controls/reriv/reriv_interface.h"
#include "platform/core/messages.h"

namespace reriv {

// Registers the module's window messages by name and builds its one object. Windows gives equal
// strings the same number for the whole session, so changing a string here cuts the link with code
// that registers the old one.
CRerivApp::CRerivApp()
    : WM_INFOEXECSRT(RegisterWindowMessage("WM_INFOEXECSRT")),
      WM_INFOCONF(RegisterWindowMessage("WM_INFOCONF")),
      WM_INFOCONTENT(RegisterWindowMessage("WM_INFOCONTENT")),
      WM_INFOLIST(RegisterWindowMessage("WM_INFOLIST")),
      WM_INFODIALOG(RegisterWindowMessage("WM_INFODIALOG")),
      WM_INFOTEXT(RegisterWindowMessage("WM_INFOTEXT")), WM_INFOFILE(RegisterWindowMessage("WM_INFOFILE")),
      WM_INFOJPG(RegisterWindowMessage("WM_INFOJPG")), WM_INFOEXIT(RegisterWindowMessage("WM_INFOEXIT")),
      profile_(kRerivModuleName) {}

// The static local is built by the first call, which ModuleStart makes at load.
CRerivApp& TheRerivApp() {
    static CRerivApp app;
    return app;
}

} // namespace reriv
