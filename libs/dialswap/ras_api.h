// ras_api.h: the dial-up functions the PPP-switching library takes at run time, in one table of the
// library. LoadRasApi fills it from the system's dial-up libraries; on a machine without dial-up
// networking it stays empty and the switch reports that. User-interface thread only.
#pragma once

#include "platform/ras/ras.h"

#include <string>
#include <vector>

namespace dialswap {

struct RasApi {
    PFN_RASENUMCONNECTIONSA enumConnections = nullptr;
    PFN_RASGETERRORSTRINGA getErrorString = nullptr;
    PFN_RASHANGUPA hangUp = nullptr;
    PFN_RASDIALA dial = nullptr;
    PFN_RASGETCONNECTSTATUSA getConnectStatus = nullptr;
    PFN_RASGETENTRYPROPERTIESA getEntryProperties = nullptr;
    PFN_RASENUMDEVICESA enumDevices = nullptr;
    PFN_RASSETENTRYPROPERTIESA setEntryProperties = nullptr;
};

// The functions found by the last LoadRasApi (all null before it or after FreeRasApi).
const RasApi& Ras();

// The text RasGetErrorStringA gives for the error, or `fallback` (a printf format taking the
// number as %ld) when it gives none.
std::string RasErrorText(DWORD error, const char* fallback);

// The dial-up connections listed now (empty when they cannot be listed); error receives the
// listing's result.
std::vector<RASCONNA> ListConnections(DWORD& error);

} // namespace dialswap

// 1 when the functions were found; without the entry reader nothing is kept and the result is 0.
BOOL LoadRasApi();
void FreeRasApi();
