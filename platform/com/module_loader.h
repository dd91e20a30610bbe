// module_loader.h: creating objects by class id. The class store names the module; the loader loads
// it once (dlopen), asks its DllGetClassObject for the class's factory and keeps it loaded until
// CoFreeUnusedLibraries finds that its DllCanUnloadNow allows unloading.
//
// A module carries no platform code: its platform calls are bound as it loads to the program's own
// window table, message queue, clock and registry, so the program holds the whole platform and
// exports it (CMake lumo_com_host); a module calling what the program lacks does not load.
//
// User-interface thread only.
#pragma once

#include "platform/com/dispatch.h"

#include <memory>
#include <string>

// REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND when its module does not
// load, CO_E_ERRORINDLL when the module has no DllGetClassObject, and what that returns otherwise
// (CLASS_E_CLASSNOTAVAILABLE for a class the module does not have). The factory belongs to the
// module.
HRESULT CoGetClassObject(const CLSID& clsid, IClassFactory** factory);
// A new object of the class, through its factory.
HRESULT CoCreateInstance(const CLSID& clsid, std::unique_ptr<platform::ComObject>* object);
// Unloads every loaded module whose DllCanUnloadNow returns S_OK (its exit work runs).
void CoFreeUnusedLibraries();

namespace platform {

// Loads the module at that path and runs its DllRegisterServer or DllUnregisterServer:
// CO_E_DLLNOTFOUND when it does not load, CO_E_ERRORINDLL when it lacks the entry point.
HRESULT RegisterServer(const std::string& modulePath);
HRESULT UnregisterServer(const std::string& modulePath);

// A library the program binds by name: null when it does not load. It stays loaded until
// FreeLibrary, whatever CoFreeUnusedLibraries finds.
void* LoadLibrary(const std::string& modulePath);
// The export of that name; null when the library lacks it.
void* GetProcAddress(void* module, const char* name);
// Unloads it; while a loop runs inside a message handler, only once the loops have unwound
// (platform::RunAfterLoops), as CoFreeUnusedLibraries does.
void FreeLibrary(void* module);

} // namespace platform
