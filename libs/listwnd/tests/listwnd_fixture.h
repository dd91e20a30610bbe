// listwnd_fixture.h: what the list windows' tests share: an owner window that records the
// messages posted to it and keeps profile values in memory, a registry in a temporary folder,
// delivery of posted messages, and screenshots.
#pragma once

#include "listwnd/profile_events.h"
#include "platform/core/messages.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace listwnd_test {

struct Posted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted&) const = default;
};

class OwnerWindow : public QWidget, public MessageWindow, public CProfileEvents {
public:
    OwnerWindow() { resize(640, 360); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({msg, wParam, lParam});
        return 0;
    }
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override {
        const auto it = profile.find(section + "/" + key);
        return it == profile.end() ? defaultValue : std::atoi(it->second.c_str());
    }
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override {
        const auto it = profile.find(section + "/" + key);
        return it == profile.end() ? defaultValue : it->second;
    }
    void WriteProfileInt(const std::string& section, const std::string& key, int value) override {
        profile[section + "/" + key] = std::to_string(value);
        ++writes;
    }
    void WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override {
        profile[section + "/" + key] = value;
        ++writes;
    }
    // The messages of one kind.
    std::vector<Posted> Of(UINT msg) const {
        std::vector<Posted> found;
        for (const Posted& p : posted) {
            if (p.msg == msg) {
                found.push_back(p);
            }
        }
        return found;
    }

    std::vector<Posted> posted;
    std::map<std::string, std::string> profile;
    int writes = 0;
};

// Delivers everything posted so far (and what that posts in turn).
inline void Pump() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// HKEY_CURRENT_USER and the others in a temporary folder for the life of the object.
class ScopedRegistry {
public:
    ScopedRegistry() {
        setenv("LUMOWIN_REGISTRY_DIR", folder_.path().c_str(), 1);
        platform::ResetRegistryForTests();
    }
    ~ScopedRegistry() {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    void SetString(const char* key, const char* name, const std::string& value) {
        HKEY handle = nullptr;
        RegCreateKey(HKEY_CURRENT_USER, key, &handle);
        RegSetValueEx(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }

private:
    TempFolder folder_;
};

// Saves the widget's picture as <screenshots>/listwnd_<name>.png.
inline void SaveScreenshot(QWidget* widget, const std::string& name) {
    widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/listwnd_" + name + ".png"));
}

} // namespace listwnd_test
