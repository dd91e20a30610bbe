// registry_values.h: one-call reads and writes of single registry values for our own code, over the
// Win32-style calls of registry.h. Key paths are relative to a hive or an open key.
#pragma once

#include "platform/registry/registry.h"

#include <string>
#include <string_view>

namespace platform {

// The value's type and bytes; false when the key or the value is missing.
bool ReadRegistryValue(HKEY root, const std::string& keyPath, const std::string& name, DWORD& type,
                       std::string& data);
// A REG_SZ or REG_EXPAND_SZ value up to its first zero; the default when the key or value is
// missing or holds another type.
std::string ReadRegistryString(HKEY root, const std::string& keyPath, const std::string& name,
                               std::string_view defaultValue = {});
// A REG_DWORD of four bytes; the default otherwise.
DWORD ReadRegistryDword(HKEY root, const std::string& keyPath, const std::string& name, DWORD defaultValue);

// Create the key when needed. A string is stored as REG_SZ with its terminating zero.
bool WriteRegistryString(HKEY root, const std::string& keyPath, const std::string& name,
                         std::string_view value);
bool WriteRegistryDword(HKEY root, const std::string& keyPath, const std::string& name, DWORD value);

} // namespace platform
