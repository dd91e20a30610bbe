// muscroll.h: the interface of the MUSCROLL module, which provides the "MicroScroll" window class: a
// small pair of up and down arrows that reports each click to an associated window. Veskutil loads
// the module at run time and never links it; it finds the two functions below by name. The module
// knows nothing of the message layer: it reaches its associate through the sender its host gives it.
#pragma once

#include "platform/core/messages.h"

#include <cstdint>

class QWidget;

// Messages to the arrow window.
constexpr UINT MSM_SETASSOCIATE = WM_USER + 1; // wParam: the associate's handle (HWND::Id())
constexpr UINT MSM_SETRANGE = WM_USER + 3;     // lParam: low value in the low word, high in the high word

// A click is reported to the associate as WM_VSCROLL with the arrow's code (SB_LINEUP, SB_LINEDOWN)
// in wParam.

extern "C" {
// The host's SendMessage, for a handle given by its id.
using MicroScrollSendProc = LRESULT (*)(std::uint64_t hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Creates an arrow window as a visible child of parent; the class has one style, 1 (arrows stacked).
using MicroScrollCreateProc = QWidget* (*)(QWidget* parent, DWORD style, MicroScrollSendProc send);
// The class's window procedure, for a window made by the create function.
using MicroScrollWndProcType = LRESULT (*)(QWidget* window, UINT msg, WPARAM wParam, LPARAM lParam);
}

inline constexpr const char* kMicroScrollCreateName = "MicroScrollCreate";
inline constexpr const char* kMicroScrollWndProcName = "MicroScrollWndProc";
