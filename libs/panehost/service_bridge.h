// service_bridge.h: the service-window library's bridge functions, the C exports through which the
// main client creates, checks and destroys service windows, the memo control and the navigator, and
// the request and result records of a creation. The main client binds them by name at run time;
// texts cross as std::string, CP949.
#pragma once

#include "libs/panehost/service_wnd.h"

#include <string>

class CMenuItem;

struct SERVICE_REQUEST {
    int type = 0; // 0 to 7
    std::string pageName;
    CMenuItem* item = nullptr;
    LPARAM arg = 0; // the notice window's argument
    QWidget* parent = nullptr;
    UINT controlId = 0;
};

struct SERVICE_RESULT {
    DWORD frameFlags = 0;
    DWORD exitFlags = 0;
    std::string goName;
    std::string address;
    BOOL waitFlag = FALSE;
};

// How the frame is arranged while the service runs.
enum : DWORD {
    SRF_TOOLBAR = 0x1,
    SRF_HIDENAVIGATOR = 0x10,
    SRF_SERVICEBAR = 0x40,
    SRF_SERVICE2BAR = 0x80,
    SRF_WWWBAR = 0x100,
    SRF_GOHISTORY = 0x1000,
    SRF_LOCKBARS = 0x4000,
    SRF_GONAME = 0x8000,
    SRF_MEMO = 0x10000,
    SRF_BUDDY = 0x20000,
    SRF_FAVORITES = 0x80000,
    SRF_WEBPAGE = 0x100000,
    SRF_WEBADDRESS = 0x200000,
    SRF_CHANNEL = 0x04000000,
    SRF_PAGER = 0x08000000,
};

// Which commands the service allows and how it is left.
enum : DWORD {
    SRX_ASKEXIT = 0x001,
    SRX_MEMO = 0x002,
    SRX_BUDDYID = 0x004,
    SRX_TALK = 0x008,
    SRX_GO = 0x010,
    SRX_INVITE = 0x020,
    SRX_FIRSTMENU = 0x040,
    SRX_TERMINAL = 0x080,
    SRX_OWNGO = 0x100,
    SRX_CHANNEL = 0x200,
    SRX_PAGER = 0x400,
};

extern "C" {
using CreateServiceBridgeFn = BOOL (*)(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);
using KillSvcBridgeFn = void (*)(CServiceWnd** out, BOOL alsoPresentation);
using CheckExistBridgeFn = BOOL (*)(int type, CMenuItem* item, std::string* cab, BOOL* sendPage,
                                    int* pageCode, BOOL* pending);
using CheckExistOneBridgeFn = BOOL (*)(std::string* cab);
using DMShowZVSBridgeFn = void (*)(BOOL show, short frameId);
using DMQueryZVSBridgeFn = BOOL (*)(short frameId);
using DMOpenZVSBridgeFn = void (*)(short frameId, BOOL reopen);
using DMRecvServiceMsgBridgeFn = LONG (*)(LONG msg, WPARAM wParam, LPARAM lParam, short send);
using CreateMemoBuddyOcxBridgeFn = BOOL (*)(CMemoProxy** out, QWidget* parent, UINT id);
using DestroyMemoBuddyOcxBridgeFn = void (*)(CMemoProxy** out);
using CreateNavigatorOcxBridgeFn = BOOL (*)(CNavigatorProxy** out, QWidget* parent, UINT id);
using DestroyNavigatorOcxBridgeFn = void (*)(CNavigatorProxy** out);
}

// The bound exports of a loaded library.
struct ServiceBridges {
    CreateServiceBridgeFn CreateServiceBridge = nullptr;
    KillSvcBridgeFn KillSvcBridge = nullptr;
    CreateServiceBridgeFn CreateNoticeServiceBridge = nullptr;
    CreateServiceBridgeFn CreateZVSHOSTServiceBridge = nullptr;
    CreateServiceBridgeFn CreateHtmlServiceBridge = nullptr;
    CreateServiceBridgeFn CreateTerminalServiceBridge = nullptr;
    CheckExistBridgeFn CheckExistBridge = nullptr;
    CheckExistOneBridgeFn CheckExistNoticeBridge = nullptr;
    CheckExistOneBridgeFn CheckExistZVSHOSTBridge = nullptr;
    CheckExistOneBridgeFn CheckExistHtmlBridge = nullptr;
    CheckExistOneBridgeFn CheckExistTerminalBridge = nullptr;
    DMShowZVSBridgeFn DMShowZVSBridge = nullptr;
    DMQueryZVSBridgeFn DMIsShownZVSBridge = nullptr;
    DMQueryZVSBridgeFn DMIsOpenableZVSBridge = nullptr;
    DMOpenZVSBridgeFn DMOpenZVSBridge = nullptr;
    DMRecvServiceMsgBridgeFn DMRecvServiceMsgBridge = nullptr;
    CreateMemoBuddyOcxBridgeFn CreateMemoBuddyOcxBridge = nullptr;
    DestroyMemoBuddyOcxBridgeFn DestroyMemoBuddyOcxBridge = nullptr;
    CheckExistOneBridgeFn CheckExistMemoBuddyOcxBridge = nullptr;
    CreateNavigatorOcxBridgeFn CreateNavigatorOcxBridge = nullptr;
    DestroyNavigatorOcxBridgeFn DestroyNavigatorOcxBridge = nullptr;
    CheckExistOneBridgeFn CheckExistNavigatorOcxBridge = nullptr;
};
