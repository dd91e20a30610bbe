// registry_values.cpp: single-value helpers; each opens and closes its key.
#include "platform/registry/registry_values.h"

#include <cstring>

namespace platform {
namespace {

// Reads and writes one value per call, opening the key, doing the work and closing it again on
// each path that opened it. Reads share one routine that fetches type and bytes, and the typed
// readers then check both and fall back to the caller's default. Writes share one that creates the
// key first, so a failed store can still leave a new, empty key behind.
bool WriteValue(HKEY root, const std::string& keyPath, const std::string& name, DWORD type, const void* data,
                DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
        return false;
    }
    LONG rc = RegSetValueEx(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

} // namespace

bool ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& name, DWORD& type,
                       std::string& data) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD size = 0;
    LONG rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size);
    // Another thread may change the value between the two calls: ask again while it grows.
    while (rc == ERROR_SUCCESS) {
        data.resize(size);
        // The size goes in as the buffer's capacity and comes back as the value's length. If 10
        // bytes have grown to 20 since the first call, this gives ERROR_MORE_DATA with 20, and the
        // next pass has room.
        rc = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size);
        if (rc != ERROR_MORE_DATA) {
            // The value may have shrunk since its size was asked.
            data.resize(size);
            break;
        }
        rc = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

std::string ReadRegistryString(HKEY root, const std::string& keyPath, const std::string& name,
                               std::string_view defaultValue) {
    DWORD type = REG_NONE;
    std::string data;
    if (!ReadRegistryValue(root, keyPath, name, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::string(defaultValue);
    }
    // Without a zero, find gives npos and the whole string is returned.
    return data.substr(0, data.find('\0'));
}

DWORD ReadRegistryDword(HKEY root, const std::string& keyPath, const std::string& name, DWORD defaultValue) {
    DWORD type = REG_NONE;
    std::string data;
    // The size check keeps the copy below from reading past a shorter value.
    if (!ReadRegistryValue(root, keyPath, name, type, data) || type != REG_DWORD ||
        data.size() != sizeof(DWORD)) {
        return defaultValue;
    }
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

bool WriteRegistryString(HKEY root, const std::string& keyPath, const std::string& name,
                         std::string_view value) {
    // The copy guarantees a zero after the text, which a string_view does not; "abc" is stored as
    // 4 bytes.
    std::string data(value);
    return WriteValue(root, keyPath, name, REG_SZ, data.c_str(), static_cast<DWORD>(data.size() + 1));
}

bool WriteRegistryDword(HKEY root, const std::string& keyPath, const std::string& name, DWORD value) {
    return WriteValue(root, keyPath, name, REG_DWORD, &value, sizeof value);
}

} // namespace platform
