// driver_messages.h: the window messages, timers and notice targets the driver's protocol code
// uses between itself and the main client, beside those of the service-control contract.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/core/messages.h"

// To the main client (through EventSendMsg).
constexpr LONG WM_ENABLENAVIGATOR = 1051; // wParam 1 disables the navigator, 0 enables it

// To the driver's own window.
constexpr UINT WM_DESTROYDRIVER = 1036;
constexpr UINT WM_LINEFLUSH = 1037;    // the main client's raw bytes wait in RING_LINEOUT
constexpr UINT WM_SOCKETNOTIFY = 1085; // socket notices, and the driver's own socket requests
constexpr UINT WM_LINEHANGUP = 1089;
constexpr UINT WM_SENDNEXT = 1104;
constexpr UINT WM_SHOWPORT = 1108; // wParam the line speed
constexpr UINT WM_CONNECTSTEP = 1116;
constexpr UINT WM_UPLOADNEXT = 1117;
constexpr UINT WM_SENDNEXTBLOCK = 1118;
constexpr UINT WM_HIDEPROGRESS = 1126;

// Timers of the driver's window.
constexpr UINT kAckTimer = 1;
constexpr UINT kAckTimerMs = 500;
constexpr UINT kSwitchWaitTimer = 8; // the host's switch sequence
constexpr UINT kSwitchWaitTimerMs = 20000;
constexpr UINT kSendRetryTimer = 11;
constexpr UINT kSendRetryTimerMs = 100;
constexpr UINT kSocketRetryTimer = 12; // a blocked socket send
constexpr UINT kSocketRetryTimerMs = 10000;

// SendTarget numbers of the main client.
constexpr short kTargetFrame = 2;
constexpr short kTargetService = 3;
constexpr short kTargetMenu = 4;
constexpr short kTargetAdvert = 5;
constexpr short kTargetMemo = 6;
constexpr short kTargetBuddy = 7;
constexpr short kTargetTalk = 8;
