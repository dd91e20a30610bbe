// default_services.h: the connection store a first start writes (two saved logins, a dial-up and a
// LAN connection profile) and the lookup of the service's standard modem in the machine's modem
// driver entries, whose port the dial-up profile uses.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// Writes the store under HKEY_CURRENT_USER at servicesKey, and the service's standard modem on
// COM1 among the modem driver entries when there is none. The environment settings
// LUMOWIN_SERVICE_HOST and LUMOWIN_SERVICE_PORT, when set, give the LAN profile its host and port
// and make it the selected profile. Returns 0.
int WriteDefaultServices(const std::string& servicesKey);

// The "AttachedTo" text (such as "COM3") of the first modem driver entry under HKEY_LOCAL_MACHINE
// whose description is the service's standard modem; FALSE when there is none.
BOOL FindStandardModemPort(std::string& port);
