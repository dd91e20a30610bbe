// hive_store.h: one hive and its file. The file is read on first use; an unreadable or damaged file
// is reported, kept aside under a new name and replaced by an empty hive, so that the client always
// starts. Not locked: the registry calls hold their mutex around it.
#pragma once

#include "platform/registry/registry_key.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class HiveStore {
public:
    explicit HiveStore(std::string fileName) : fileName_(std::move(fileName)) {}

    // The hive's root key, read from its file on first use.
    const std::shared_ptr<RegistryKey>& Root();
    // Writes the whole hive atomically; false (reported once until a save succeeds) on failure.
    bool Save();
    // Drops the in-memory hive; the next Root() reads the file again.
    void Forget() { root_.reset(); }

private:
    void Load();
    void SetAside(const std::string& why);

    std::string fileName_;
    std::filesystem::path path_;
    std::shared_ptr<RegistryKey> root_;
    bool saveFailing_ = false;
};

// $LUMOWIN_REGISTRY_DIR, else the user's config folder ($XDG_CONFIG_HOME or ~/.config) + "lumowin".
std::filesystem::path RegistryFolder();

void ReportRegistryWarning(const std::string& text);

} // namespace platform
