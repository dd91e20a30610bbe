// memo_app.cpp: the module object.
#include "controls/memo/memo_app.h"

#include "platform/core/messages.h"

CMemoApp::CMemoApp()
    : WM_INFOMEMO(RegisterWindowMessage("WM_INFOMEMO")), WM_INFOBUDDY(RegisterWindowMessage("WM_INFOBUDDY")),
      WM_INFOTALK(RegisterWindowMessage("WM_INFOTALK")) {}

// The local static is built on the first call, so the message ids exist before CMemoCtrl compares
// them.
CMemoApp& TheMemoApp() {
    static CMemoApp app;
    return app;
}
