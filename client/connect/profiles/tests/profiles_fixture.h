// profiles_fixture.h: what the profile dialog tests share: an application object whose profile lives
// in a registry under a temporary folder (with the image, script and program folders), the install's page
// pictures in the image folder, a profile list built from short descriptions, and running a modal
// dialog with test steps inside its loop.
#pragma once

#include "client/connect/connection_records.h"
#include "client/connect/profiles/profile_links.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/shell/winapp.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

struct ProfileFields {
    const char* name; // UTF-8
    int network = 0;
    int method = 0;
    const char* outsideLine = "";
    const char* phone = "";
    int comPort = 1;
    int baudRate = 56000;
    const char* address = "";
    int tcpPort = 23;
};

class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
        platform::ResetRegistryForTests();
        app_.SetRegistryKey("Orvane", "LumoWin");
        for (const char* key : {"ImageDir", "ScriptDir", "ExeDir"}) {
            const std::filesystem::path dir = folder_.path() / key;
            std::filesystem::create_directories(dir);
            app_.WriteProfileString("Path", key, dir.string().c_str());
        }
        TheProfileList() = ProfileList{};
        TheLoginList() = LoginList{};
    }
    void TearDown() override {
        TheProfileList() = ProfileList{};
        TheLoginList() = LoginList{};
        TheProfileLinks() = ProfileLinks{};
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    static void Add(const ProfileFields& fields) {
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        SetProfileText(profile->szServiceName, platform::Utf8ToCp949(fields.name));
        profile->nNetwork = fields.network;
        profile->nLoginMethod = fields.method;
        profile->bGui = 1;
        SetProfileText(profile->szOutsideLine, fields.outsideLine);
        SetProfileText(profile->szSelectedPhone, fields.phone);
        profile->nComPort = fields.comPort;
        profile->nBaudRate = fields.baudRate;
        SetProfileText(profile->szHostAddress, fields.address);
        profile->nTcpPort = fields.tcpPort;
        SetProfileText(profile->szDialCommand, "ATDT");
        TheProfileList().profiles.push_back(std::move(profile));
    }

    static CONNECTION_PROFILE& At(int index) {
        return *TheProfileList().profiles[static_cast<std::size_t>(index)];
    }

    // The install's ten page pictures in the image folder.
    void InstallPictures() const {
        const char* files[] = {"iCurrent.bmp", "iType.bmp",  "iMethod.bmp", "iDial.bmp", "iAutoMen.bmp",
                               "iScript.bmp",  "iModem.bmp", "iMode.bmp",   "iPPP.bmp",  "iTcpIp.bmp"};
        for (const char* file : files) {
            std::filesystem::copy_file(std::filesystem::path(lumo::test::StageRoot() + "/IMAGE") / file,
                                       folder_.path() / "ImageDir" / file);
        }
    }

    static void ScreenShot(QWidget& window, const QString& name) {
        const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
        QDir().mkpath(dir);
        EXPECT_TRUE(window.grab().save(dir + "/profiles-" + name + ".png")) << name.toStdString();
    }

    TempFolder folder_;
    CWinApp app_{"lumowin"};
};

// Runs a modal dialog with steps played inside its loop; a dialog the steps do not end is closed
// after a while, so that a fault cannot hang the run.
template <typename Dialog> int RunModal(Dialog& dialog, const std::function<void()>& steps) {
    QTimer::singleShot(0, &dialog, steps);
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    return dialog.DoModal();
}

// Plays steps once the next modal dialog has opened, handing it over.
inline void WhenModal(const std::function<void(QDialog&)>& steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}
