// session_messages.h: the window messages that the service manager and its router exchange with the
// frame, the communication driver and the hosted controls: those of the service-control contract,
// and the main client's own.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/core/messages.h"

// To the driver: hang the line up.
constexpr UINT WM_LINEHANGUP = 1089;
// To the frame: the connect dialog's road has ended (wParam 1 logged in, 0 abandoned).
constexpr UINT WM_LOGINDONE = WM_USER + 90;
// To the frame: a service window has reported its end; it goes once its own code has returned
// (wParam: the manager's count of service windows made when the end was reported).
constexpr UINT WM_SERVICEENDED = WM_USER + 91;
// To the frame: the status table's notification (lParam its value).
constexpr UINT WM_STATUSNOTIFY = 1050;
