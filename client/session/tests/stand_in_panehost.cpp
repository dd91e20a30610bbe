// stand_in_panehost.cpp: a stand-in of the service-window library for the service manager's tests.
// It exports every bridge function by name and creates trivial windows that record what reaches
// them and answer as the test has set in StandInState (stand_in_panehost.h); no control is hosted.
#include "client/session/tests/stand_in_panehost.h"

#include <QPointer>
#include <string>
#include <vector>

namespace {

// The one state of the module: the bridge functions and the windows read their answers from it at
// the moment of the call, so a test can change an answer between two calls.
StandInState gState;

void Record(std::string call) {
    gState.calls.push_back(std::move(call));
}

// A std::string must not be built from a null pointer, so null is recorded as empty text.
std::string Text(const char* text) {
    return text ? text : "";
}

// The plain window, used for services, notices, terminals and the presentation page. RecvMsg
// records only the message and wParam, so a test cannot see the other two arguments in the call
// list.
class CStandInService final : public CServiceWnd {
public:
    explicit CStandInService(QWidget* parent) : CServiceWnd(parent) {}
    void SetPMenuItem(LPARAM item) override { m_item = item; }
    LPARAM GetPMenuItem() override { return m_item; }
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM, short) override {
        Record("RecvMsg " + std::to_string(msg) + " " + std::to_string(wParam));
        return 0;
    }
    void CmdLineMsg(LPARAM code) override { Record("CmdLineMsg " + std::to_string(code)); }
    BOOL IsExitPossible() override {
        Record("IsExitPossible");
        return gState.exitPossible;
    }
    // The call is recorded before the callback runs, so whatever the callback causes comes later
    // in the list. Nothing touches the window after the callback, which may therefore destroy it.
    void Terminate() override {
        Record("Terminate");
        if (gState.onTerminate) {
            gState.onTerminate();
        }
    }
    void Panic() override { Record("Panic"); }

private:
    LPARAM m_item = 0;
};

// The web window: its command line is the address text.
class CStandInHtml final : public CServiceWnd {
public:
    // CmdLineMsg takes its argument as a pointer to text here, while CStandInService records the
    // same argument as a number. Which class Create makes therefore decides what a caller may
    // pass.
    explicit CStandInHtml(QWidget* parent) : CServiceWnd(parent) {}
    void CmdLineMsg(LPARAM text) override {
        Record("CmdLineMsg " + Text(reinterpret_cast<const char*>(text)));
    }
};

// The top menu handed out is the test's own pointer; the window neither makes nor deletes it.
// UpdateNavi leaves the item out of its record and keeps only the open flag.
class CStandInNavigator final : public CNavigatorProxy {
public:
    explicit CStandInNavigator(QWidget* parent) : CNavigatorProxy(parent) {}
    CMenuItem* GetTopMenu() override {
        Record("GetTopMenu");
        return gState.topMenu;
    }
    void UpdateNavi(CMenuItem*, BOOL open) override { Record("UpdateNavi " + std::to_string(open)); }
};

// These operations only leave a record; ShowMemo and ShowTalk do not change the window's
// visibility.
class CStandInMemo final : public CMemoProxy {
public:
    explicit CStandInMemo(QWidget* parent) : CMemoProxy(parent) {}
    void MemoEnable(BOOL enable) override { Record("MemoEnable " + std::to_string(enable)); }
    void BuddyEnable(BOOL enable) override { Record("BuddyEnable " + std::to_string(enable)); }
    void SetUserID(const char* id) override { Record("SetUserID " + Text(id)); }
    void ShowMemo(BOOL show) override { Record("ShowMemo " + std::to_string(show)); }
    void ShowTalk(BOOL show, const char* id) override {
        Record("ShowTalk " + std::to_string(show) + " " + Text(id));
    }
    void DuringTransferFile(BOOL transferring) override {
        Record("DuringTransferFile " + std::to_string(transferring));
    }
};

// The windows made, watched: one that went with its parent is not deleted again.
std::vector<QPointer<QWidget>> gMade;

// Every window the module makes has to pass through here, because Destroy deletes only what it
// finds in gMade.
template <typename T> T* Made(T* window) {
    gMade.emplace_back(window);
    return window;
}

// Compares addresses and never follows the pointer passed in, which may be stale if the parent has
// already deleted the window. In that case its QPointer is null, nothing matches, and only the
// slot is cleared. A null slot is harmless too.
template <typename T> void Destroy(T*& window) {
    for (QPointer<QWidget>& made : gMade) {
        if (made && made.data() == window) {
            delete made.data();
        }
    }
    // Pruning waits until the loop is over, since erasing inside it would upset the iteration. It
    // also drops entries whose windows went with a parent.
    std::erase_if(gMade, [](const QPointer<QWidget>& made) { return made.isNull(); });
    window = nullptr;
}

// The common path of the service, notice, web and terminal bridges. It ends in one of three ways:
// failure, success with a Go name and no window, or success with a new window that becomes the
// current service.
BOOL Create(const char* name, CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result, bool web) {
    Record(std::string(name) + " " + std::to_string(request->type) + " " + request->pageName);
    // Set before the success check, so a failed creation can carry the flag too. It is never
    // cleared here; the caller's value stands otherwise.
    if (gState.waitFlag) {
        result->waitFlag = TRUE;
    }
    if (!gState.createOk) {
        *out = nullptr;
        return FALSE;
    }
    // Written only on success; after a failure the caller's result keeps its earlier words.
    result->frameFlags = gState.frameFlags;
    result->exitFlags = gState.exitFlags;
    result->goName = gState.goName;
    result->address = gState.address;
    // A Go name in place of a window still counts as success, so the caller has to expect TRUE
    // with a null window. gState.service stays as it was.
    if (gState.frameFlags & SRF_GONAME) {
        *out = nullptr;
        return TRUE;
    }
    // The cast gives both branches of the conditional one common type.
    CServiceWnd* window = Made(web ? static_cast<CServiceWnd*>(new CStandInHtml(request->parent))
                                   : new CStandInService(request->parent));
    // The control id becomes the object name, by which the window can be found among its parent's
    // children.
    window->setObjectName(QString::number(request->controlId));
    window->SetPMenuItem(reinterpret_cast<LPARAM>(request->item));
    window->show();
    gState.service = window;
    *out = window;
    return TRUE;
}

// The cabinet name is written only when the check fails; otherwise the caller's string is left
// alone.
BOOL Check(const char* name, std::string* cab) {
    Record(name);
    if (!gState.installed) {
        *cab = gState.cab;
    }
    return gState.installed;
}

// Unloading destroys what still exists, as the library does.
struct Teardown {
    // gTeardown is defined after gState and gMade, so it is destroyed before them and both are
    // still whole here. Moving it above them would break that.
    ~Teardown() {
        Destroy(gState.service);
        Destroy(gState.presentation);
        Destroy(gState.navigator);
        Destroy(gState.memo);
    }
} gTeardown;

} // namespace

extern "C" {

// The C linkage keeps the name unmangled for lookup by name. The pointer leads into the module's
// own data and is valid only while the module stays loaded.
__attribute__((visibility("default"))) StandInState* StandInStateOf() {
    return &gState;
}

__attribute__((visibility("default"))) BOOL CreateServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request,
                                                                SERVICE_RESULT* result) {
    // Requests of type 4 get the web window, every other type the plain one.
    return Create("CreateServiceBridge", out, request, result, request->type == 4);
}

// Destroys the windows held in the state, not the one passed in, which is only set to null.
// Notice, web and terminal windows are kept as the service as well, so this call ends them too.
// The presentation survives unless asked for.
__attribute__((visibility("default"))) void KillSvcBridge(CServiceWnd** out, BOOL alsoPresentation) {
    Record("KillSvcBridge " + std::to_string(alsoPresentation));
    Destroy(gState.service);
    if (alsoPresentation) {
        Destroy(gState.presentation);
    }
    *out = nullptr;
}

__attribute__((visibility("default"))) BOOL
CreateNoticeServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result) {
    return Create("CreateNoticeServiceBridge", out, request, result, false);
}

__attribute__((visibility("default"))) BOOL
CreateZVSHOSTServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result) {
    // Recorded by name alone, without the type and page that Create adds.
    Record("CreateZVSHOSTServiceBridge");
    if (!gState.createOk) {
        *out = nullptr;
        return FALSE;
    }
    // The flags are fixed here: the test's frameFlags, exitFlags and waitFlag have no effect on a
    // presentation.
    result->frameFlags = 0;
    result->exitFlags = SRX_GO;
    // The old presentation goes first, so the state never loses track of one. The current service
    // is left alone.
    Destroy(gState.presentation);
    gState.presentation = Made(new CStandInService(request->parent));
    *out = gState.presentation;
    return TRUE;
}

__attribute__((visibility("default"))) BOOL
CreateHtmlServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result) {
    return Create("CreateHtmlServiceBridge", out, request, result, true);
}

__attribute__((visibility("default"))) BOOL
CreateTerminalServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result) {
    return Create("CreateTerminalServiceBridge", out, request, result, false);
}

__attribute__((visibility("default"))) BOOL CheckExistBridge(int type, CMenuItem*, std::string* cab,
                                                             BOOL* sendPage, int* pageCode, BOOL* pending) {
    // The three page answers are written whether or not the service is installed; only the cabinet
    // name depends on that.
    Record("CheckExistBridge " + std::to_string(type));
    *sendPage = gState.sendPage;
    *pageCode = gState.pageCode;
    *pending = gState.pending;
    if (!gState.installed) {
        *cab = gState.cab;
    }
    return gState.installed;
}

__attribute__((visibility("default"))) BOOL CheckExistNoticeBridge(std::string* cab) {
    return Check("CheckExistNoticeBridge", cab);
}
__attribute__((visibility("default"))) BOOL CheckExistZVSHOSTBridge(std::string* cab) {
    return Check("CheckExistZVSHOSTBridge", cab);
}
__attribute__((visibility("default"))) BOOL CheckExistHtmlBridge(std::string* cab) {
    return Check("CheckExistHtmlBridge", cab);
}
__attribute__((visibility("default"))) BOOL CheckExistTerminalBridge(std::string* cab) {
    return Check("CheckExistTerminalBridge", cab);
}
__attribute__((visibility("default"))) BOOL CheckExistMemoBuddyOcxBridge(std::string* cab) {
    return Check("CheckExistMemoBuddyOcxBridge", cab);
}
__attribute__((visibility("default"))) BOOL CheckExistNavigatorOcxBridge(std::string* cab) {
    return Check("CheckExistNavigatorOcxBridge", cab);
}

__attribute__((visibility("default"))) void DMShowZVSBridge(BOOL show, short frameId) {
    Record("DMShowZVSBridge " + std::to_string(show) + " " + std::to_string(frameId));
}
// This query and the next answer FALSE and leave no record, so they do not show up when a test
// compares the call list.
__attribute__((visibility("default"))) BOOL DMIsShownZVSBridge(short) {
    return FALSE;
}
__attribute__((visibility("default"))) BOOL DMIsOpenableZVSBridge(short) {
    return FALSE;
}
__attribute__((visibility("default"))) void DMOpenZVSBridge(short frameId, BOOL reopen) {
    Record("DMOpenZVSBridge " + std::to_string(frameId) + " " + std::to_string(reopen));
}
__attribute__((visibility("default"))) LONG DMRecvServiceMsgBridge(LONG, WPARAM, LPARAM, short) {
    return 0;
}

// Replaces an earlier messenger and succeeds whatever createOk says. The id appears only in the
// record and is not given to the window.
__attribute__((visibility("default"))) BOOL CreateMemoBuddyOcxBridge(CMemoProxy** out, QWidget* parent,
                                                                     UINT id) {
    Record("CreateMemoBuddyOcxBridge " + std::to_string(id));
    Destroy(gState.memo);
    gState.memo = Made(new CStandInMemo(parent));
    *out = gState.memo;
    return TRUE;
}
// Destroying the messenger leaves no record; a test sees it by gState.memo turning null.
__attribute__((visibility("default"))) void DestroyMemoBuddyOcxBridge(CMemoProxy** out) {
    Destroy(gState.memo);
    *out = nullptr;
}
// Works as the messenger's creation does: the earlier navigator goes first, and createOk is not
// consulted.
__attribute__((visibility("default"))) BOOL CreateNavigatorOcxBridge(CNavigatorProxy** out, QWidget* parent,
                                                                     UINT id) {
    Record("CreateNavigatorOcxBridge " + std::to_string(id));
    Destroy(gState.navigator);
    gState.navigator = Made(new CStandInNavigator(parent));
    *out = gState.navigator;
    return TRUE;
}
__attribute__((visibility("default"))) void DestroyNavigatorOcxBridge(CNavigatorProxy** out) {
    Destroy(gState.navigator);
    *out = nullptr;
}

} // extern "C"
