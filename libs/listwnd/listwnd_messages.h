// listwnd_messages.h: the window messages and command ids by which the list windows talk to the
// control that owns them. wParam is the sender's control id unless said otherwise.
#pragma once

#include "platform/core/wintypes.h"

// The member tried to move past the last row of a list.
constexpr UINT WM_NEEDMOREROWS = 1088;
// Between a modeless box and its owner: wParam 1 new text (to the box) or a tip wanted (lParam its
// number, to the owner); wParam 2 the member closed the box.
constexpr UINT WM_POPUPNOTIFY = 1111;
// Escape (or a right double click in the text viewer).
constexpr UINT WM_VIEWESCAPE = 1122;
// A single right click, after the double-click time.
constexpr UINT WM_VIEWRCLICK = 1123;
// The text viewer asks for the next (lParam 1) or the previous (-1) item.
constexpr UINT WM_VIEWSTEP = 1124;
// To a view: wParam 1 open the find dialog (lParam 1) or find the next match (lParam 2), wParam 2
// close the dialog.
constexpr UINT WM_FINDCOMMAND = 1127;

// WM_COMMAND ids posted to the owner: capture start (Alt+L) and stop (Alt+C), and the switch
// between the large and the small tool bar (a right double click on a tool bar).
constexpr UINT ID_CAPTURE_START = 32777;
constexpr UINT ID_CAPTURE_STOP = 32779;
constexpr UINT ID_TOOLBAR_SWITCH = 32807;
