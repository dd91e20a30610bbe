// settings_fixture.h: what the settings tests share: an application object whose profile lives in
// a registry under a temporary folder, and a way to show a window as the active one, so that focus
// and the title tip behave as they do for the member.
#pragma once

#include "client/shell/winapp.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
        platform::ResetRegistryForTests();
        app_.SetRegistryKey("Orvane", "LumoWin");
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    // A profile string, or "<missing>" when there is no such value.
    std::string Profile(const std::string& section, const std::string& key) const {
        return app_.GetProfileString(section, key, "<missing>");
    }

    TempFolder folder_;
    CWinApp app_{"lumowin"};
};

inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
