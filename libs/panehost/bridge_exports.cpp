// bridge_exports.cpp: the library's exported bridge functions, bound by name by the main client, over
// the one bridge manager that lives while the library is loaded.
#include "libs/panehost/install_checks.h"
#include "libs/panehost/service_bridge_manager.h"
#include "libs/panehost/service_table.h"
#include "platform/com/com_module.h"

namespace {

// Puts plain exported functions in front of one shared manager, so that bridges created through
// one export can be found and destroyed through another. Creating, destroying and frame calls pass
// their arguments and results through unchanged. The install checks need only the manager's
// ExeDir(): they look up a fixed table row through CheckOne(), or call CheckBrowser() or
// CheckExist() directly. Of all the exports, CheckExistBridge() alone adds logic of its own, to
// make its output pointers optional.
panehost::ServiceBridgeManager gManager;

BOOL CheckOne(int row, std::string* cab) {
    return panehost::CheckRow(row, gManager.ExeDir(), cab);
}

} // namespace

using namespace panehost;

// The client looks these functions up by name, so the compiler cannot notice a mismatch: a changed
// name or parameter list here has to be matched there.
LUMOWIN_COM_EXPORT BOOL CreateServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                            SERVICE_RESULT* result) {
    return gManager.CreateServiceBridge(out, request, result);
}

// Takes the address of the caller's pointer, like the create functions, and not the window itself.
LUMOWIN_COM_EXPORT void KillSvcBridge(CServiceWnd** out, BOOL alsoPresentation) {
    gManager.KillSvcBridge(out, alsoPresentation);
}

LUMOWIN_COM_EXPORT BOOL CreateNoticeServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                  SERVICE_RESULT* result) {
    return gManager.CreateNoticeServiceBridge(out, request, result);
}

LUMOWIN_COM_EXPORT BOOL CreateZVSHOSTServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                   SERVICE_RESULT* result) {
    return gManager.CreateZVSHOSTServiceBridge(out, request, result);
}

LUMOWIN_COM_EXPORT BOOL CreateHtmlServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                SERVICE_RESULT* result) {
    return gManager.CreateHtmlServiceBridge(out, request, result);
}

LUMOWIN_COM_EXPORT BOOL CreateTerminalServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                    SERVICE_RESULT* result) {
    return gManager.CreateTerminalServiceBridge(out, request, result);
}

// Callers may pass null for cab, sendPage, pageCode and pending when they do not need them;
// CheckExist() still gets a valid address for each.
LUMOWIN_COM_EXPORT BOOL CheckExistBridge(int type, CMenuItem* item, std::string* cab, BOOL* sendPage,
                                         int* pageCode, BOOL* pending) {
    std::string ignored;
    // These starting values are what the caller sees wherever CheckExist() leaves an output alone:
    // send the page, page code 0, not pending.
    BOOL sendPageValue = TRUE;
    int pageCodeValue = 0;
    BOOL pendingValue = FALSE;
    const BOOL installed = CheckExist(type, item, gManager.ExeDir(), cab ? cab : &ignored, &sendPageValue,
                                      &pageCodeValue, &pendingValue);
    // The outputs are copied whether or not the check succeeded, so a FALSE result comes with
    // filled values as well.
    if (sendPage) {
        *sendPage = sendPageValue;
    }
    if (pageCode) {
        *pageCode = pageCodeValue;
    }
    if (pending) {
        *pending = pendingValue;
    }
    return installed;
}

LUMOWIN_COM_EXPORT BOOL CheckExistNoticeBridge(std::string* cab) {
    return CheckOne(kRowNotice, cab);
}

LUMOWIN_COM_EXPORT BOOL CheckExistZVSHOSTBridge(std::string* cab) {
    return CheckOne(kRowZvshost, cab);
}

LUMOWIN_COM_EXPORT BOOL CheckExistTerminalBridge(std::string* cab) {
    return CheckOne(kRowTerm, cab);
}

// The one check of a single component that uses no table row: CheckBrowser() gets just the folder
// and cab.
LUMOWIN_COM_EXPORT BOOL CheckExistHtmlBridge(std::string* cab) {
    return CheckBrowser(gManager.ExeDir(), cab);
}

LUMOWIN_COM_EXPORT BOOL CheckExistMemoBuddyOcxBridge(std::string* cab) {
    return CheckOne(kRowMemo, cab);
}

LUMOWIN_COM_EXPORT BOOL CheckExistNavigatorOcxBridge(std::string* cab) {
    return CheckOne(kRowNavigator, cab);
}

// Frames are named by a short id in this group of calls; no window pointer crosses the library
// boundary here.
LUMOWIN_COM_EXPORT void DMShowZVSBridge(BOOL show, short frameId) {
    gManager.DMShowZVS(show, frameId);
}

LUMOWIN_COM_EXPORT BOOL DMIsShownZVSBridge(short frameId) {
    return gManager.DMIsShownZVS(frameId);
}

LUMOWIN_COM_EXPORT BOOL DMIsOpenableZVSBridge(short frameId) {
    return gManager.DMIsOpenableZVS(frameId);
}

LUMOWIN_COM_EXPORT void DMOpenZVSBridge(short frameId, BOOL reopen) {
    gManager.DMOpenZVS(frameId, reopen);
}

// The LONG result is the manager's own answer, returned without being interpreted.
LUMOWIN_COM_EXPORT LONG DMRecvServiceMsgBridge(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return gManager.DMRecvServiceMsg(msg, wParam, lParam, send);
}

// Pair this with DestroyMemoBuddyOcxBridge(), which takes the same kind of pointer address; the
// navigator has its own pair with another proxy type, and the two cannot be mixed.
LUMOWIN_COM_EXPORT BOOL CreateMemoBuddyOcxBridge(CMemoProxy** out, QWidget* parent, UINT id) {
    return gManager.CreateMemoBuddyOcxBridge(out, parent, id);
}

LUMOWIN_COM_EXPORT void DestroyMemoBuddyOcxBridge(CMemoProxy** out) {
    gManager.DestroyMemoBuddyOcxBridge(out);
}

LUMOWIN_COM_EXPORT BOOL CreateNavigatorOcxBridge(CNavigatorProxy** out, QWidget* parent, UINT id) {
    return gManager.CreateNavigatorOcxBridge(out, parent, id);
}

LUMOWIN_COM_EXPORT void DestroyNavigatorOcxBridge(CNavigatorProxy** out) {
    gManager.DestroyNavigatorOcxBridge(out);
}
