// service_library.cpp: loading the service-window library from the program folder and binding its
// bridge functions by name; freeing it when the line has gone.
#include "client/session/service_manager.h"

#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/prompt.h"

#include <filesystem>

namespace {

// Fn is deduced from the slot, and the cast checks nothing: the slot's declared type must match
// the exported function exactly. A missing name leaves the slot null.
template <typename Fn> bool Bind(void* module, const char* name, Fn* slot) {
    *slot = reinterpret_cast<Fn>(platform::GetProcAddress(module, name));
    return *slot != nullptr;
}

// Stops at the first missing export and leaves the slots after it unbound, so the table may be
// used only when the result is true. A bridge added to the table needs its line here as well, or
// it is never bound.
bool BindAll(void* module, ServiceBridges& b) {
    return Bind(module, "CreateServiceBridge", &b.CreateServiceBridge) &&
           Bind(module, "KillSvcBridge", &b.KillSvcBridge) &&
           Bind(module, "CreateNoticeServiceBridge", &b.CreateNoticeServiceBridge) &&
           Bind(module, "CreateZVSHOSTServiceBridge", &b.CreateZVSHOSTServiceBridge) &&
           Bind(module, "CreateHtmlServiceBridge", &b.CreateHtmlServiceBridge) &&
           Bind(module, "CreateTerminalServiceBridge", &b.CreateTerminalServiceBridge) &&
           Bind(module, "CheckExistBridge", &b.CheckExistBridge) &&
           Bind(module, "CheckExistNoticeBridge", &b.CheckExistNoticeBridge) &&
           Bind(module, "CheckExistZVSHOSTBridge", &b.CheckExistZVSHOSTBridge) &&
           Bind(module, "CheckExistHtmlBridge", &b.CheckExistHtmlBridge) &&
           Bind(module, "CheckExistTerminalBridge", &b.CheckExistTerminalBridge) &&
           Bind(module, "DMShowZVSBridge", &b.DMShowZVSBridge) &&
           Bind(module, "DMIsShownZVSBridge", &b.DMIsShownZVSBridge) &&
           Bind(module, "DMIsOpenableZVSBridge", &b.DMIsOpenableZVSBridge) &&
           Bind(module, "DMOpenZVSBridge", &b.DMOpenZVSBridge) &&
           Bind(module, "DMRecvServiceMsgBridge", &b.DMRecvServiceMsgBridge) &&
           Bind(module, "CreateMemoBuddyOcxBridge", &b.CreateMemoBuddyOcxBridge) &&
           Bind(module, "DestroyMemoBuddyOcxBridge", &b.DestroyMemoBuddyOcxBridge) &&
           Bind(module, "CheckExistMemoBuddyOcxBridge", &b.CheckExistMemoBuddyOcxBridge) &&
           Bind(module, "CreateNavigatorOcxBridge", &b.CreateNavigatorOcxBridge) &&
           Bind(module, "DestroyNavigatorOcxBridge", &b.DestroyNavigatorOcxBridge) &&
           Bind(module, "CheckExistNavigatorOcxBridge", &b.CheckExistNavigatorOcxBridge);
}

} // namespace

std::string CServiceManager::ProgramFolder() {
    return AfxGetApp()->GetProfileString("Path", "ExeDir");
}

BOOL CServiceManager::LoadServiceWndDll() {
    // A repeated call keeps the loaded library and its bindings.
    if (m_hServiceDll) {
        return TRUE;
    }
    const std::filesystem::path path =
        std::filesystem::path(ProgramFolder()) / install::kServiceWindowLibrary;
    // With an error code the file test answers false instead of throwing, for instance when the
    // folder cannot be read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        platform::AfxMessageBox("Service Window Dll not found");
        return FALSE;
    }
    void* module = platform::LoadLibrary(path.string());
    // A library without every bridge is as unusable as one that does not load.
    ServiceBridges bridges;
    // The bindings go into a local table first, so a partly bound one never replaces m_bridges. A
    // module that loaded but lacks an export is unloaded again before the message is shown.
    if (!module || !BindAll(module, bridges)) {
        if (module) {
            platform::FreeLibrary(module);
        }
        platform::AfxMessageBox("Failed to load Service Window Dll");
        return FALSE;
    }
    // Set only after all bridges are bound. The other methods test just this handle before they
    // call a bridge, so a set handle has to mean a complete table.
    m_hServiceDll = module;
    m_bridges = bridges;
    m_pfnRecvServiceMsgBridge = bridges.DMRecvServiceMsgBridge;
    return TRUE;
}

// Needs the library still loaded, because the windows are destroyed through its bridges; without
// it there is nothing to do.
void CServiceManager::DestroyServiceWindows() {
    if (!m_hServiceDll) {
        return;
    }
    // The library's own order, while every control module is still whole (a list control tells
    // the presentation window of its end).
    if (m_pServiceWnd) {
        m_bridges.KillSvcBridge(&m_pServiceWnd, TRUE);
    }
    if (m_pNavigator) {
        m_bridges.DestroyNavigatorOcxBridge(&m_pNavigator);
    }
    if (m_pMemo) {
        m_bridges.DestroyMemoBuddyOcxBridge(&m_pMemo);
    }
    // Cleared here whatever the bridges left in the pointers, so a later call finds no window to
    // destroy twice.
    m_pServiceWnd = nullptr;
    m_pNavigator = nullptr;
    m_pMemo = nullptr;
    // The menu nodes went with the navigator's tree.
    m_pCurrentItem = nullptr;
    m_pExecutingItem = nullptr;
    // The frame holds copies of the navigator and memo pointers, which would otherwise outlive
    // their controls.
    if (CMainFrame* frame = MainFrame()) {
        frame->m_pNavigatorWnd = nullptr;
        frame->m_pMemoWnd = nullptr;
    }
}

void CServiceManager::FreeServiceWndDll() {
    if (!m_hServiceDll) {
        return;
    }
    // Nothing may point into the library once it is unloaded.
    DestroyServiceWindows();
    // This pointer is a second copy of one bridge, so clearing the table alone would leave it
    // pointing into the unloaded library.
    m_pfnRecvServiceMsgBridge = nullptr;
    m_bridges = {};
    platform::FreeLibrary(m_hServiceDll);
    // Back to null, so the next LoadServiceWndDll loads and binds afresh.
    m_hServiceDll = nullptr;
}
