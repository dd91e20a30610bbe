// registry.h: the system registry, with the Win32 calls the system's code is written against. Three
// hives (classes root, current user, local machine), each kept in one file of the user's config
// folder and loaded on first use; every change is saved at once (or when its batch ends) and atomically. Keys
// are paths with
// `\` separators whose names compare without regard to ASCII case (CP949-aware) and keep the case
// they were created with. Values keep their exact type and bytes. Safe to call from any thread.
#pragma once

#include "platform/core/win_errors.h"
#include "platform/core/wintypes.h"

#include <functional>
#include <string>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The predefined hives carry the numbers they have on Windows.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

#ifndef REG_NONE
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#endif

// Access masks are accepted and not enforced.
#ifndef KEY_QUERY_VALUE
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F
#endif

#ifndef REG_OPTION_NON_VOLATILE
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2
#endif

// Creates every missing key on the path. A null or empty path opens a new handle to hKey itself.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);
LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
// Closing a predefined hive does nothing.
LONG RegCloseKey(HKEY hKey);

// A null or empty name is the key's default value. With lpData null, *lpcbData receives the size.
// A buffer too small gives ERROR_MORE_DATA and the size needed, and is left untouched. A string is
// returned with exactly the bytes stored: a terminating zero only when it was written with one.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
// Stores exactly cbData bytes under the given type.
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
// Deletes the key with everything below it.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);

// Subkeys enumerate in name order without regard to ASCII case, values in the order they were first
// set. *lpcchName holds the buffer size in, the name's length without its zero out.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LONG RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                     PFILETIME lpftLastWriteTime);

namespace platform {

// Receives the registry's warnings (a hive file set aside, a save that failed). The default, and
// an empty handler, write them with qWarning. It runs with the registry locked: it must not call it.
void SetRegistryWarningHandler(std::function<void(const std::string&)> handler);

// Forgets every hive and open handle, as at a restart: the next call reads the files again, from
// the folder the environment names at that moment.
void ResetRegistryForTests();

// While a batch lives, changes (from any thread) are kept in memory and each changed hive is saved
// once when the last open batch ends: a store of many values costs one save and lands whole.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Ends the batch now; false when a changed hive could not be saved. An inner batch saves
    // nothing and answers true: its outermost batch reports.
    bool Commit();

private:
    bool committed_ = false;
};

} // namespace platform
