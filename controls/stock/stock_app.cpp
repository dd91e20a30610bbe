// stock_app.cpp: the module object.
#include "controls/stock/stock_app.h"

#include "platform/core/messages.h"

// Windows gives the same id to each program registering the same string, so these texts must not
// change.
CStockApp::CStockApp()
    : WM_INFOEXECSRT(RegisterWindowMessage("WM_INFOEXECSRT")),
      WM_INFOCONF(RegisterWindowMessage("WM_INFOCONF")), WM_INFOLIST(RegisterWindowMessage("WM_INFOLIST")),
      WM_INFODIALOG(RegisterWindowMessage("WM_INFODIALOG")),
      WM_INFOFILE(RegisterWindowMessage("WM_INFOFILE")) {}

// Built on the first call, which registers the messages; later calls return the same object.
CStockApp& TheStockApp() {
    static CStockApp app;
    return app;
}
