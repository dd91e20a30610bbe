// spincontrol.cpp: loading the MUSCROLL module and the arrow window that lives in it.
#include "veskutil/spincontrol.h"

#include "veskutil/muscroll/muscroll.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

// Connects arrow windows to code loaded at run time. LoadMicroScrollModule has to fill g_class
// before Create can make a window, and WindowProc then hands messages to the module's procedure
// through the same slot.
struct MicroScrollClass {
    MicroScrollCreateProc create = nullptr;
    MicroScrollWndProcType windowProc = nullptr;
};

MicroScrollClass g_class;
std::string g_modulePath;

std::string ModulePath() {
    if (!g_modulePath.empty()) {
        return g_modulePath;
    }
    Dl_info info{};
    // The address of a variable in this library makes dladdr report this library's own file, whose
    // folder is then used.
    if (dladdr(&g_class, &info) == 0 || !info.dli_fname) {
        return "MUSCROLL.so";
    }
    return (std::filesystem::path(info.dli_fname).parent_path() / "MUSCROLL.so").string();
}

LRESULT SendToWindow(std::uint64_t hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(HWND::FromId(hwnd), msg, wParam, lParam);
}

} // namespace

void* LoadMicroScrollModule() {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        return nullptr;
    }
    auto create = reinterpret_cast<MicroScrollCreateProc>(dlsym(module, kMicroScrollCreateName));
    auto windowProc = reinterpret_cast<MicroScrollWndProcType>(dlsym(module, kMicroScrollWndProcName));
    // Both functions are required; on failure the slot keeps its earlier contents.
    if (!create || !windowProc) {
        dlclose(module);
        return nullptr;
    }
    g_class = {create, windowProc};
    return module;
}

void FreeMicroScrollModule(void* module) {
    // The slot is emptied first so that it never points into unloaded code.
    g_class = {};
    dlclose(module);
}

void SetMicroScrollModulePath(const std::string& path) {
    g_modulePath = path;
}

BOOL CSpinControl::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id) {
    if (!g_class.create || !parent) {
        return FALSE;
    }
    m_pWnd = g_class.create(parent, style, &SendToWindow);
    if (!m_pWnd) {
        return FALSE;
    }
    m_pWnd->setObjectName(QString::number(id));
    m_pWnd->setGeometry(rect);
    return TRUE;
}

void CSpinControl::DestroyWindow() {
    // The QPointer turns null when the window is deleted, here or by its parent, so a repeated
    // call deletes nothing.
    delete m_pWnd.data();
}

LRESULT CSpinControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return m_pWnd && g_class.windowProc ? g_class.windowProc(m_pWnd, msg, wParam, lParam) : 0;
}
