// registry_key.h: one key of a hive in memory, the tree that the registry calls work on and that a
// hive file stores. Subkeys are kept sorted by name without regard to ASCII case, which is the order
// they enumerate in; values keep the order they were first set in.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::string data;
};

struct RegistryKey {
    std::string name; // as created
    RegistryKey* parent = nullptr;
    bool deleted = false; // detached from its hive; handles still open on it see ERROR_KEY_DELETED
    std::vector<RegistryValue> values;
    std::vector<std::shared_ptr<RegistryKey>> subkeys;

    RegistryValue* FindValue(std::string_view valueName);
    // Replaces the type and bytes of an existing value (its name keeps its case) or appends one.
    void SetValue(std::string_view valueName, DWORD type, std::string data);
    bool RemoveValue(std::string_view valueName);

    std::shared_ptr<RegistryKey> FindSubkey(std::string_view keyName) const;
    // Null when a subkey of that name exists already.
    std::shared_ptr<RegistryKey> AddSubkey(std::string keyName);
    // Detaches the subkey and marks it and everything below it deleted.
    bool RemoveSubkey(std::string_view keyName);

    // Levels above this key; a hive's root is at depth 0.
    int Depth() const;
};

// The deepest a key may lie below its hive's root, as on Windows.
constexpr int kMaxKeyDepth = 512;

} // namespace platform
