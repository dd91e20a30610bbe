// stand_in_panehost.h: what the service manager's tests share with the stand-in of the
// service-window library (stand_in_panehost.cpp, a module of its own that the tests install in the
// program folder under the library's name): the answers the test sets for its install checks and
// creations, and what it recorded. The test reaches it through the module's export StandInState.
#pragma once

#include "libs/panehost/service_bridge.h"

#include <functional>
#include <string>
#include <vector>

struct StandInState {
    // Install checks: installed, else the cabinet name to request (empty: none).
    BOOL installed = TRUE;
    std::string cab;
    BOOL sendPage = TRUE;
    int pageCode = 1218;
    BOOL pending = FALSE;
    // Creations: whether they succeed and the result words they write.
    BOOL createOk = TRUE;
    BOOL waitFlag = FALSE;
    DWORD frameFlags = 0;
    DWORD exitFlags = 0;
    std::string goName;
    std::string address;
    // The service's answers: IsExitPossible, and what Terminate does (the service ending, say).
    BOOL exitPossible = FALSE;
    std::function<void()> onTerminate;
    // The navigator's top menu.
    CMenuItem* topMenu = nullptr;

    // Every bridge and operation called, in order, as "<name> <arguments>".
    std::vector<std::string> calls;
    // The windows that exist now.
    CServiceWnd* service = nullptr;
    CServiceWnd* presentation = nullptr;
    CNavigatorProxy* navigator = nullptr;
    CMemoProxy* memo = nullptr;
};

// The export StandInStateOf.
using StandInStateFn = StandInState* (*)();
