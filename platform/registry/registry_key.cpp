// registry_key.cpp: lookups and changes of one in-memory key.
#include "platform/registry/registry_key.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace platform {
namespace {

// Finds, adds and removes subkeys by binary search over a vector sorted without regard to ASCII
// case, and finds values by a plain scan, since those stay in the order they were first set. A
// search returns the place where a missing name belongs, and adding inserts exactly there, which
// keeps the order the next search relies on. Removal marks the whole subtree before letting go of
// it, so a handle that still shares one of its keys can tell.
auto LowerBound(const std::vector<std::shared_ptr<RegistryKey>>& subkeys, std::string_view keyName) {
    return std::lower_bound(subkeys.begin(), subkeys.end(), keyName,
                            [](const std::shared_ptr<RegistryKey>& key, std::string_view name) {
                                return CompareNoCase(key->name, name) < 0;
                            });
}

// The parent pointer does not own its key, so it is cleared here: a key kept alive by a handle
// could otherwise point to a parent already freed.
void MarkDeleted(RegistryKey& key) {
    key.deleted = true;
    key.parent = nullptr;
    for (auto& child : key.subkeys) {
        MarkDeleted(*child);
    }
}

} // namespace

// The pointer leads into the vector and holds only until a value is added or removed.
RegistryValue* RegistryKey::FindValue(std::string_view valueName) {
    for (auto& value : values) {
        if (EqualsNoCase(value.name, valueName)) {
            return &value;
        }
    }
    return nullptr;
}

void RegistryKey::SetValue(std::string_view valueName, DWORD type, std::string data) {
    if (RegistryValue* value = FindValue(valueName)) {
        value->type = type;
        value->data = std::move(data);
        return;
    }
    values.push_back({std::string(valueName), type, std::move(data)});
}

bool RegistryKey::RemoveValue(std::string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const RegistryValue& value) { return EqualsNoCase(value.name, valueName); });
    if (it == values.end()) {
        return false;
    }
    values.erase(it);
    return true;
}

std::shared_ptr<RegistryKey> RegistryKey::FindSubkey(std::string_view keyName) const {
    auto it = LowerBound(subkeys, keyName);
    if (it != subkeys.end() && EqualsNoCase((*it)->name, keyName)) {
        return *it;
    }
    return nullptr;
}

std::shared_ptr<RegistryKey> RegistryKey::AddSubkey(std::string keyName) {
    auto it = LowerBound(subkeys, keyName);
    if (it != subkeys.end() && EqualsNoCase((*it)->name, keyName)) {
        return nullptr;
    }
    auto key = std::make_shared<RegistryKey>();
    // The name is moved only after the search and the comparison have read it.
    key->name = std::move(keyName);
    key->parent = this;
    subkeys.insert(it, key);
    return key;
}

bool RegistryKey::RemoveSubkey(std::string_view keyName) {
    auto it = LowerBound(subkeys, keyName);
    if (it == subkeys.end() || !EqualsNoCase((*it)->name, keyName)) {
        return false;
    }
    MarkDeleted(**it);
    subkeys.erase(it);
    return true;
}

// A deleted key also answers 0, because its parent pointer has been cleared.
int RegistryKey::Depth() const {
    int depth = 0;
    for (const RegistryKey* key = parent; key; key = key->parent) {
        ++depth;
    }
    return depth;
}

} // namespace platform
