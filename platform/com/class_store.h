// class_store.h: the classes of the installed modules, kept in the registry as on Windows:
// HKEY_CLASSES_ROOT\CLSID\{clsid} (default: the class's name) with InprocServer32 (default: the
// module's path) and ProgID (default: the ProgID), and HKEY_CLASSES_ROOT\<ProgID> (default: the
// name) with CLSID (default: {clsid}).
#pragma once

#include "platform/com/guid.h"

#include <string>

namespace platform {

// Every class has a ProgID (E_INVALIDARG without one). REGDB_E_WRITEREGDB when a key or value
// cannot be written.
HRESULT WriteClassEntry(const CLSID& clsid, const std::string& progId, const std::string& name,
                        const std::string& modulePath);
// Removes both keys with everything below them; a key that is not there is no error.
HRESULT RemoveClassEntry(const CLSID& clsid, const std::string& progId);
// The module path of the class; REGDB_E_CLASSNOTREG when the class is not in the store.
HRESULT FindInprocServer(const CLSID& clsid, std::string* modulePath);

} // namespace platform

// CO_E_CLASSSTRING when the ProgID is not registered or names no valid class id.
HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid);
