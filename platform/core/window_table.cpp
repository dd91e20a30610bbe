// window_table.cpp: the live windows by handle. Handles come from a 64-bit counter and are never
// reused, so a message for a window that is gone finds nothing instead of a stranger.
#include "platform/core/core_internal.h"

#include <mutex>
#include <unordered_map>

namespace platform::detail {
namespace {

std::mutex gMutex;
std::unordered_map<std::uint64_t, MessageWindow*> gWindows;
std::uint64_t gLastId = 0;

MessageWindow* Find(HWND hwnd) {
    std::lock_guard lock(gMutex);
    const auto it = gWindows.find(hwnd.Id());
    return it == gWindows.end() ? nullptr : it->second;
}

} // namespace

HWND RegisterWindow(MessageWindow* window) {
    std::lock_guard lock(gMutex);
    const HWND hwnd = HWND::FromId(++gLastId);
    gWindows.emplace(hwnd.Id(), window);
    return hwnd;
}

void UnregisterWindow(HWND hwnd) {
    std::lock_guard lock(gMutex);
    gWindows.erase(hwnd.Id());
}

bool IsLiveWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

LRESULT DeliverMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Windows are destroyed on this thread only, so the window cannot go between Find and the call.
    MessageWindow* window = Find(hwnd);
    return window ? window->WindowProc(msg, wParam, lParam) : 0;
}

} // namespace platform::detail

BOOL IsWindow(HWND hwnd) {
    return platform::detail::IsLiveWindow(hwnd) ? TRUE : FALSE;
}
