// pump_wait.h: a wait that keeps the window responsive. The modem dialogs pause between modem
// commands this way, so output, typing and other commands are handled meanwhile.
#pragma once

#include "platform/core/wintypes.h"

// Waits ms milliseconds on the process clock's tick count while dispatching every event that
// arrives.
void PumpWait(DWORD ms);
