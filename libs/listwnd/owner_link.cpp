// owner_link.cpp: the owner's handle found up the widget tree, and the double-click time read from
// the registry.
#include "listwnd/owner_link.h"

#include "platform/registry/registry.h"

#include <QWidget>
#include <cstdlib>
#include <string>

namespace listwnd {

HWND OwnerHandle(const QWidget* widget) {
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        if (auto* window = dynamic_cast<MessageWindow*>(parent)) {
            return window->GetSafeHwnd();
        }
    }
    return nullptr;
}

BOOL PostToOwner(const QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND owner = OwnerHandle(widget);
    return owner ? ::PostMessage(owner, msg, wParam, lParam) : FALSE;
}

int ReadDoubleClickTime() {
    constexpr int kDefault = 400;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Mouse", 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_READ, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return kDefault;
    }
    char buffer[16] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer) - 1;
    const LONG result =
        RegQueryValueEx(key, "DoubleClickSpeed", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return kDefault;
    }
    buffer[size < sizeof(buffer) ? size : sizeof(buffer) - 1] = '\0';
    char* end = nullptr;
    const long value = std::strtol(buffer, &end, 10);
    // A number too big for a timer would never let the click through.
    if (end == buffer || value <= 0 || value > 60000) {
        return kDefault;
    }
    return static_cast<int>(value);
}

} // namespace listwnd
