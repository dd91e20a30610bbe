// hive_store.cpp: loading, saving and setting aside hive files, and the registry's warning channel.
#include "platform/registry/hive_store.h"

#include "platform/files/atomic_file.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/registry.h"

#include <QtGlobal>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// Keeps each hive in memory in step with its file and passes on warnings when that fails.
// HiveStore::Root loads on first use; Load parses the file, and SetAside renames one it cannot use
// and saves an empty hive in its place. Warnings go to a handler shared by the process, or to Qt's
// log when none is set, and this mutex guards that handler. The handler runs with the mutex held,
// so it must not report a warning or replace the handler itself.
std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// An unset variable and an empty one read alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path HomeFolder() {
    std::string home = Env("HOME");
    if (home.empty()) {
        // The password database stands in when HOME is unset; if that has no entry either, the
        // path stays empty.
        if (const passwd* pw = getpwuid(getuid())) {
            home = pw->pw_dir;
        }
    }
    return home;
}

// Local time to the second, 15 characters long. Two calls in one second give the same text, which
// is why SetAside also numbers its names.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

} // namespace

std::filesystem::path RegistryFolder() {
    std::string dir = Env("LUMOWIN_REGISTRY_DIR");
    if (!dir.empty()) {
        return dir;
    }
    std::filesystem::path config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    if (config.empty() || !config.is_absolute()) {
        config = HomeFolder() / ".config";
    }
    return config / "lumowin";
}

void ReportRegistryWarning(const std::string& text) {
    std::lock_guard lock(HandlerMutex());
    if (Handler()) {
        Handler()(text);
    } else {
        qWarning("registry: %s", text.c_str());
    }
}

void SetRegistryWarningHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(HandlerMutex());
    Handler() = std::move(handler);
}

const std::shared_ptr<RegistryKey>& HiveStore::Root() {
    if (!root_) {
        Load();
    }
    return root_;
}

void HiveStore::Load() {
    // Worked out on each load, so after Forget a changed environment takes effect.
    path_ = RegistryFolder() / fileName_;
    root_ = std::make_shared<RegistryKey>();
    saveFailing_ = false;
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
        return;
    }
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path_, bytes)) {
        SetAside("cannot be read");
    } else if (!ParseHive(bytes, *root_, error)) {
        // A failed parse may have filled part of the tree; a fresh root drops it before SetAside
        // saves.
        root_ = std::make_shared<RegistryKey>();
        SetAside("is damaged (" + error + ")");
    }
}

void HiveStore::SetAside(const std::string& why) {
    const std::string stem = path_.string() + ".corrupt-" + Timestamp();
    std::filesystem::path aside = stem;
    std::error_code ec;
    // Renaming onto an existing file would replace it, so taken names are passed over: stem, then
    // stem-2, stem-3 and so on.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        ReportRegistryWarning(path_.string() + " " + why + " and could not be kept aside (" + ec.message() +
                              "); starting with an empty hive");
    } else {
        ReportRegistryWarning(path_.string() + " " + why + "; kept as " + aside.string() +
                              ", starting with an empty hive");
    }
    Save();
}

// Needs a loaded root, so Root must have run since the last Forget. saveFailing_ silences repeats:
// of three failures in a row only the first is reported, and a success arms the warning again.
bool HiveStore::Save() {
    std::string error;
    if (!WriteFileAtomically(path_, SerializeHive(*root_), &error)) {
        if (!saveFailing_) {
            ReportRegistryWarning(error);
        }
        saveFailing_ = true;
        return false;
    }
    saveFailing_ = false;
    return true;
}

} // namespace platform
