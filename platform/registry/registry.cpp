// registry.cpp: the Win32-style registry calls over the three in-memory hives. One mutex guards the
// hives and the handle table; each change is saved before the call returns.
#include "platform/registry/registry.h"

#include "platform/registry/hive_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Answers the Win32 registry calls from key trees held in memory. Nearly every call on a key goes
// through WithOpenKey, which takes the one mutex, turns the handle into an OpenKey with Resolve
// and runs the call's body on it. Bodies that change a tree end in SaveResult, which writes the
// hive at once or, while a RegistryBatch is open, only marks it for the last batch to save. The
// mutex is not recursive, so a body must not call another public registry function.
constexpr std::uintptr_t kFirstPredefined = 0x80000000u;

// What a handle stands for: the key, and the hive to save when it changes. Sharing ownership keeps
// a deleted key's object alive while handles remain, so Resolve can still read its deleted flag.
struct OpenKey {
    HiveStore* hive = nullptr;
    std::shared_ptr<RegistryKey> key;
};

struct Registry {
    std::mutex mutex;
    // The order is fixed by the predefined handles: Resolve uses a handle's distance from
    // kFirstPredefined as the index here.
    std::array<HiveStore, 3> hives{HiveStore("classes_root.hive"), HiveStore("current_user.hive"),
                                   HiveStore("local_machine.hive")};
    std::unordered_map<std::uintptr_t, OpenKey> handles;
    // Starts far below the predefined range, so early handles cannot be taken for a root.
    std::uintptr_t nextHandle = 0x100;
    // While batches are open, changed hives are saved when the last one ends.
    int batches = 0;
    // One mark per hive, at the same index as in hives.
    std::array<bool, 3> unsaved{};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::uintptr_t HandleValue(HKEY hKey) {
    return reinterpret_cast<std::uintptr_t>(hKey);
}

// Three consecutive values count as roots: 0x80000000, 0x80000001 and 0x80000002.
bool IsPredefined(HKEY hKey) {
    std::uintptr_t v = HandleValue(hKey);
    return v >= kFirstPredefined && v < kFirstPredefined + 3;
}

// Finds the key behind a handle; ERROR_SUCCESS or why not.
LONG Resolve(Registry& reg, HKEY hKey, OpenKey& out) {
    if (IsPredefined(hKey)) {
        // 0x80000002 gives index 2, local_machine.hive. Root may read the file here, so the first
        // use of a hive does its loading under the lock.
        HiveStore& hive = reg.hives[HandleValue(hKey) - kFirstPredefined];
        out = {&hive, hive.Root()};
        return ERROR_SUCCESS;
    }
    auto it = reg.handles.find(HandleValue(hKey));
    if (it == reg.handles.end()) {
        return ERROR_INVALID_HANDLE;
    }
    out = it->second;
    // out is filled even for a deleted key, but callers must go by the returned code.
    return out.key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// The counter only moves up and a closed value is not handed out again, so a stale handle fails in
// Resolve instead of reaching some other key. The first handles are 0x100, 0x104 and 0x108.
HKEY NewHandle(Registry& reg, const OpenKey& open) {
    std::uintptr_t value = reg.nextHandle;
    reg.nextHandle += 4;
    reg.handles.emplace(value, open);
    return reinterpret_cast<HKEY>(value);
}

// A key path's names; empty parts (a doubled or trailing backslash) are skipped.
std::vector<std::string_view> SplitPath(LPCSTR path) {
    std::vector<std::string_view> parts;
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        std::size_t cut = rest.find('\\');
        std::string_view part = rest.substr(0, cut);
        if (!part.empty()) {
            parts.push_back(part);
        }
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    return parts;
}

// No parts returns the starting key itself; a missing part ends the walk with null.
std::shared_ptr<RegistryKey> Walk(std::shared_ptr<RegistryKey> key,
                                  const std::vector<std::string_view>& parts) {
    for (std::string_view part : parts) {
        key = key->FindSubkey(part);
        if (!key) {
            break;
        }
    }
    return key;
}

// Called after each change to a tree. Inside a batch the change is only marked and success is
// returned, so a later write failure shows up in RegistryBatch::Commit instead.
LONG SaveResult(Registry& reg, HiveStore& hive) {
    if (reg.batches > 0) {
        // The index comes from pointer distance, so hive must be an element of reg.hives and not a
        // copy.
        reg.unsaved[static_cast<std::size_t>(&hive - reg.hives.data())] = true;
        return ERROR_SUCCESS;
    }
    return hive.Save() ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
}

// Saves the hives a batch changed; false when one could not be saved.
bool SaveUnsaved(Registry& reg) {
    bool saved = true;
    for (std::size_t i = 0; i < reg.hives.size(); ++i) {
        if (std::exchange(reg.unsaved[i], false)) {
            // Save stands left of && so that it still runs after an earlier hive has failed.
            saved = reg.hives[i].Save() && saved;
        }
    }
    return saved;
}

// Null and the empty string name the same value.
std::string_view ValueName(LPCSTR name) {
    return name ? name : "";
}

// Copies a name into a caller's buffer of *size chars counting the zero; the name's length out.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
    if (!buffer || !size) {
        return ERROR_INVALID_PARAMETER;
    }
    // The buffer must also hold the zero: "abc" needs *size of at least 4, and 3 is written back.
    // When it is too small, neither buffer nor size changes.
    if (name.size() >= *size) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Hands out a value's bytes: the size alone when data is null, ERROR_MORE_DATA with the size needed
// when the buffer is too small (the buffer left untouched).
// The caller has checked that a data buffer comes with its size.
LONG CopyData(const RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (type) {
        *type = value.type;
    }
    // Reached only with data null as well, so a caller may ask for the type alone.
    if (!size) {
        return ERROR_SUCCESS;
    }
    const DWORD needed = static_cast<DWORD>(value.data.size());
    // For 10 stored bytes and a buffer of 4, *size becomes 10 and no data is copied; the type has
    // already been written.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data) {
        // Exactly the stored bytes: no zero is added to a string that was stored without one.
        std::memcpy(data, value.data.data(), needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

// Runs body on the key hKey names, under the registry lock; a bad handle's error is returned as is.
template <typename Body> LONG WithOpenKey(HKEY hKey, Body body) {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    // A copy of the table's entry, so a body may move open.key down the tree without changing what
    // the caller's handle means.
    OpenKey open;
    if (LONG rc = Resolve(reg, hKey, open); rc != ERROR_SUCCESS) {
        return rc;
    }
    return body(reg, open);
}

} // namespace

// Drops the trees and handles so that the next use reads the files again. The batch count stays,
// because open RegistryBatch objects will still count it down, and nextHandle stays, so handles
// from before the reset remain invalid.
void ResetRegistryForTests() {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    for (auto& hive : reg.hives) {
        hive.Forget();
    }
    reg.handles.clear();
    // Forgotten hives have no root to write, so their marks must go too, or the end of a batch
    // would save a null tree.
    reg.unsaved = {};
}

// Batches are counted, so they may nest or overlap across threads. The count belongs to the whole
// registry: while it is above zero, changes made outside the batch's own code wait as well.
RegistryBatch::RegistryBatch() {
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    ++reg.batches;
}

// Ends the batch if Commit was not called. A failed save cannot be returned from here, so code
// that needs the result calls Commit first.
RegistryBatch::~RegistryBatch() {
    Commit();
}

bool RegistryBatch::Commit() {
    // A second call, including the destructor's after an explicit Commit, does nothing, so the
    // count goes down once per batch.
    if (std::exchange(committed_, true)) {
        return true;
    }
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    // With two batches open, the first to end takes the count to 1 and returns true without
    // saving; the second takes it to 0 and its result tells whether the marked hives were written.
    return --reg.batches > 0 || SaveUnsaved(reg);
}

} // namespace platform

using namespace platform;

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY phkResult, LPDWORD lpdwDisposition) {
    if (!phkResult) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        const auto parts = SplitPath(lpSubKey);
        // Checked before the first key is added, so a path that is too long leaves nothing half
        // created. ReadKey applies the same kMaxKeyDepth when a hive is loaded.
        if (open.key->Depth() + static_cast<int>(parts.size()) > kMaxKeyDepth) {
            return ERROR_INVALID_PARAMETER;
        }
        bool created = false;
        // Walks down one name at a time and adds what is missing, so creating A\B\C under an empty
        // key makes three keys. open.key ends as the last one, and that is what the new handle
        // names.
        for (std::string_view part : parts) {
            auto child = open.key->FindSubkey(part);
            if (!child) {
                // The name is copied, since part points into the caller's path.
                child = open.key->AddSubkey(std::string(part));
                created = true;
            }
            open.key = std::move(child);
        }
        // One save covers every key added on the way, and opening an existing path writes nothing.
        // If the save fails, no handle or disposition is handed back.
        if (created) {
            if (LONG rc = SaveResult(reg, *open.hive); rc != ERROR_SUCCESS) {
                return rc;
            }
        }
        if (lpdwDisposition) {
            *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        }
        *phkResult = NewHandle(reg, open);
        return ERROR_SUCCESS;
    });
}

LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegCreateKeyEx(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          phkResult, nullptr);
}

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    if (!phkResult) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        // A null or empty path yields no parts, so the caller gets a second handle to the same
        // key, to be closed on its own.
        open.key = Walk(open.key, SplitPath(lpSubKey));
        if (!open.key) {
            return ERROR_FILE_NOT_FOUND;
        }
        *phkResult = NewHandle(reg, open);
        return ERROR_SUCCESS;
    });
}

LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

// Does not go through Resolve, so a handle whose key was deleted can still be closed. Closing a
// predefined root succeeds and changes nothing.
LONG RegCloseKey(HKEY hKey) {
    if (IsPredefined(hKey)) {
        return ERROR_SUCCESS;
    }
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.mutex);
    return reg.handles.erase(HandleValue(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData) {
    // Data without a size would leave CopyData no limit to check against.
    if (lpReserved || (lpData && !lpcbData)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        const RegistryValue* value = open.key->FindValue(ValueName(lpValueName));
        if (!value) {
            return ERROR_FILE_NOT_FOUND;
        }
        return CopyData(*value, lpType, lpData, lpcbData);
    });
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    // Null with a length of 0 is allowed and stores an empty value.
    if (!lpData && cbData > 0) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        // Built from pointer and length, so zeros inside or at the end of the data are kept.
        std::string data =
            lpData ? std::string(reinterpret_cast<const char*>(lpData), cbData) : std::string();
        open.key->SetValue(ValueName(lpValueName), dwType, std::move(data));
        // Saved, or marked in a batch, on each call, even when the value already held the same
        // bytes.
        return SaveResult(reg, *open.hive);
    });
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        if (!open.key->RemoveValue(ValueName(lpValueName))) {
            return ERROR_FILE_NOT_FOUND;
        }
        return SaveResult(reg, *open.hive);
    });
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
    const auto parts = SplitPath(lpSubKey);
    // A path without names would mean the open key itself, which this call does not delete; the
    // check also makes parts.back() and parts.end() - 1 valid below.
    if (parts.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        // Walks to the parent by leaving off the last name: A\B\C is removed from A\B, and a
        // single name from the open key itself.
        auto parent = Walk(open.key, {parts.begin(), parts.end() - 1});
        if (!parent || !parent->RemoveSubkey(parts.back())) {
            return ERROR_FILE_NOT_FOUND;
        }
        return SaveResult(reg, *open.hive);
    });
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    if (lpReserved) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        // The index is a position in the live list, so a caller that adds or removes subkeys
        // between calls may miss or repeat some.
        if (dwIndex >= open.key->subkeys.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        // The name goes first: if its buffer is too small, the class and time outputs stay as they
        // were.
        if (LONG rc = CopyName(open.key->subkeys[dwIndex]->name, lpName, lpcchName); rc != ERROR_SUCCESS) {
            return rc;
        }
        // Keys have no class and no recorded write time here.
        if (lpClass && lpcchClass && *lpcchClass > 0) {
            // Has to come before *lpcchClass is set to 0, since that count says whether there is
            // room for the zero.
            lpClass[0] = '\0';
        }
        if (lpcchClass) {
            *lpcchClass = 0;
        }
        if (lpftLastWriteTime) {
            *lpftLastWriteTime = {};
        }
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName) {
    // The by-value cchName serves as the in-out size; the length written back to it is dropped.
    return RegEnumKeyEx(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (lpReserved || (lpData && !lpcbData)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        if (dwIndex >= open.key->values.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        const RegistryValue& value = open.key->values[dwIndex];
        // On success the caller's name size now holds the length without the zero, even if
        // CopyData then reports ERROR_MORE_DATA. It must be set to the buffer's size again before
        // a retry or the next index.
        if (LONG rc = CopyName(value.name, lpValueName, lpcchValueName); rc != ERROR_SUCCESS) {
            return rc;
        }
        return CopyData(value, lpType, lpData, lpcbData);
    });
}

LONG RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                     LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                     LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                     PFILETIME lpftLastWriteTime) {
    if (lpReserved) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithOpenKey(hKey, [&]([[maybe_unused]] Registry& reg, OpenKey& open) -> LONG {
        const RegistryKey& key = *open.key;
        // The longest lengths, 0 for an empty list. Names are counted without their zero, so a
        // caller adds 1 to size a buffer that CopyName will accept.
        std::size_t maxSubKey = 0, maxValueName = 0, maxValue = 0;
        for (const auto& child : key.subkeys) {
            maxSubKey = std::max(maxSubKey, child->name.size());
        }
        for (const auto& value : key.values) {
            maxValueName = std::max(maxValueName, value.name.size());
            maxValue = std::max(maxValue, value.data.size());
        }
        // Outputs the caller passed as null are skipped.
        auto put = [](LPDWORD out, std::size_t v) {
            if (out) {
                *out = static_cast<DWORD>(v);
            }
        };
        // Reads *lpcchClass as the buffer's size, so it must run before put overwrites it with 0.
        if (lpClass && lpcchClass && *lpcchClass > 0) {
            lpClass[0] = '\0';
        }
        put(lpcchClass, 0);
        put(lpcSubKeys, key.subkeys.size());
        put(lpcbMaxSubKeyLen, maxSubKey);
        put(lpcbMaxClassLen, 0);
        put(lpcValues, key.values.size());
        put(lpcbMaxValueNameLen, maxValueName);
        put(lpcbMaxValueLen, maxValue);
        put(lpcbSecurityDescriptor, 0);
        if (lpftLastWriteTime) {
            *lpftLastWriteTime = {};
        }
        return ERROR_SUCCESS;
    });
}
