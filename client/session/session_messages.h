// session_messages.h: the window messages that the service manager and its router exchange with the
// frame, the communication driver and the hosted controls, with the numbers the system gives them.
#pragma once

#include "platform/core/messages.h"

// To the frame: a session event from the host or a control (wParam the event character).
constexpr UINT WM_HOSTEVENT = 1030;
// To the driver: frame and send one host command (wParam the service letter).
constexpr UINT WM_HOSTCOMMAND = 1031;
// To the frame, from the driver through the message target: the session runs in terminal mode
// (wParam 1) or a terminal service is to be opened (0).
constexpr UINT WM_TERMINALMODE = 1038;
// To the driver: raw bytes for the line (wParam the count, lParam their address).
constexpr UINT WM_LINEWRITE = 1042;
// To the driver: hang the line up.
constexpr UINT WM_LINEHANGUP = 1089;
// To the frame: the connect dialog's road has ended (wParam 1 logged in, 0 abandoned).
constexpr UINT WM_LOGINDONE = WM_USER + 90;
// To the frame: the status table's notification (lParam its value).
constexpr UINT WM_STATUSNOTIFY = 1050;
// To the memo control: a memo command, delivered even before its first data.
constexpr UINT WM_MEMOCOMMAND = 1092;
// To the advertisement control: the host's answer to a picture request.
constexpr UINT WM_ADSVCDATA = 1094;
// To the driver: forget the state of downloading into the temporary folder.
constexpr UINT WM_CLEARTEMPFLAG = 1099;
