// profile_record.h: one connection profile in the registry (a subkey "1", "2", ... of the profile
// set, one value per field), and the profile a store without any starts from.
#pragma once

#include "client/connect/connection_records.h"
#include "platform/registry/registry.h"

// Reads subkey n of parent into the record; a missing value leaves its field as it was. False when
// the subkey cannot be opened.
bool ReadConnectionProfile(HKEY parent, int n, CONNECTION_PROFILE& profile);

// Creates subkey n of parent and writes every field: texts as REG_SZ with their zero, numbers as
// DWORDs, the PPP password as a password blob. False when the subkey cannot be created or a value
// could not be stored.
bool WriteConnectionProfile(HKEY parent, int n, const CONNECTION_PROFILE& profile);

// The defaults: the port of the service's modem (else COM1), 56000 bit/s, 8 data bits, 1 stop bit,
// RTS/CTS, the standard modem commands, the service's access number and host.
void MakeDefaultProfile(CONNECTION_PROFILE& profile);
