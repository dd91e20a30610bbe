// favorite_test_support.h: what the favourites tests share: an application object whose profile
// lives in a registry under a temporary folder with the program folder beside it, the program's
// pictures, and screenshots.
#pragma once

#include "client/shell/resource_strings.h"
#include "client/shell/winapp.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

// Gives a favourites test a registry, a program folder and an application object of its own under
// a temporary folder. SetUp names the registry folder before it resets the registry and writes the
// first profile value, and TearDown resets once more before the variable goes. The free functions
// beside it read a file's raw bytes and save a picture of a widget.
class FavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
        platform::ResetRegistryForTests();
        app_.SetRegistryKey("Orvane", "LumoWin");
        SetResourceFolder(std::filesystem::path(lumo::test::StageRoot()) / "BIN" / "res");
        std::filesystem::create_directories(ExeDir());
        app_.WriteProfileString("Path", "ExeDir", ExeDir().c_str());
        app_.WriteProfileString("Path", "SysDir", folder_.path().c_str());
        app_.WriteProfileString("Favorite", "FavoriteFileName", "Favorite.Fav");
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    std::filesystem::path ExeDir() const { return folder_.path() / "BIN"; }
    std::filesystem::path MemberFile() const { return ExeDir() / "Favorite.Fav"; }

    // Declared before app_, so it is destroyed after the application object.
    TempFolder folder_;
    CWinApp app_{"lumowin"};
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::string bytes;
    // A file that can't be opened gives an empty string, the same result as an empty file.
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

inline void SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    // grab() renders the widget itself, so it need not be on the screen.
    widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}
