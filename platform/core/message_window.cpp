// message_window.cpp: the base of every window that receives messages: its handle, and the
// per-window forms of the message and timer functions.
#include "platform/core/core_internal.h"

MessageWindow::MessageWindow() : hwnd_(platform::detail::RegisterWindow(this)) {
    platform::detail::EnsureDispatcher();
}

MessageWindow::~MessageWindow() {
    platform::detail::UnregisterWindow(hwnd_);
    platform::detail::KillWindowTimers(hwnd_);
}

BOOL MessageWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(hwnd_, msg, wParam, lParam);
}

LRESULT MessageWindow::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(hwnd_, msg, wParam, lParam);
}

UINT_PTR MessageWindow::SetTimer(UINT_PTR id, UINT elapseMs) {
    return ::SetTimer(hwnd_, id, elapseMs);
}

BOOL MessageWindow::KillTimer(UINT_PTR id) {
    return ::KillTimer(hwnd_, id);
}
