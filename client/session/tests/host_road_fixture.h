// host_road_fixture.h: the road every end-to-end session test starts on: the application pointed
// at the test host through its first-start settings, started, and logged in through the connect
// dialog; the host's notice boxes read and closed as they open; the recording modules a test puts
// into the program folder loaded for their state and freed once the application is gone.
#pragma once

#include "client/connect/connect_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/tests/app_fixture.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/tests/host_process.h"
#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What a recording module keeps (libs/panehost/tests/recording_control.h); declared only, since some
// road tests have recording controls of their own by the same names.
struct RecordingState;

class HostRoadTest : public AppTest {
protected:
    void TearDown() override {
        noticeCloser_.stop();
        if (app_) {
            Stop();
            app_.reset();
        }
        FreeLoadedModules();
        unsetenv("LUMOWIN_SERVICE_HOST");
        unsetenv("LUMOWIN_SERVICE_PORT");
        AppTest::TearDown();
    }

    // The install step a fresh install runs (every staged module registers itself), with the
    // recording navigator standing in for the staged one: it registers itself from the program
    // folder when the service-window library checks it.
    void RegisterModulesWithRecordingNavigator() {
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        ASSERT_EQ(platform::UnregisterServer(lumo::test::StagedModule("NAVIGATOR.OCX")), S_OK);
    }
    // A fresh start's LAN profile names the test host; the application starts.
    void StartFor(const linktest::TestHost& host) {
        setenv("LUMOWIN_SERVICE_HOST", "127.0.0.1", 1);
        setenv("LUMOWIN_SERVICE_PORT", std::to_string(host.port).c_str(), 1);
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
    }
    // The member logs in through the connect dialog; the login must be done within 20 s.
    void ConnectAndWait(linktest::TestHost& host) {
        CConnectDlg* dialog = frame_->GetConnectDlg();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>("1196")->setEditText("lumo01");
        dialog->findChild<CTextEdit*>("1197")->SetText("test");
        dialog->findChild<QPushButton*>(QString::number(CConnectDlg::IDC_CONNECT))->click();
        ASSERT_TRUE(PumpUntil([this] { return frame_->GetConnectDlg() == nullptr; }, 20000))
            << host.Diagnostics();
    }
    // The service-window library and the recording navigator in the program folder.
    void InstallLibraryWithRecordingNavigator() {
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        std::filesystem::create_directories(programFolder_);
        std::filesystem::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                                   programFolder_ / install::kServiceWindowLibrary);
        std::filesystem::copy_file(std::filesystem::path(lumo::test::BinaryDir()) / "bin" / "recording" /
                                       "NAVIGATOR.OCX",
                                   programFolder_ / "NAVIGATOR.OCX");
    }
    void CloseNoticesAsTheyOpen() {
        QObject::connect(&noticeCloser_, &QTimer::timeout, [this] {
            if (auto* notice = dynamic_cast<CHostNoticeDlg*>(QApplication::activeModalWidget())) {
                notices_.push_back(platform::Cp949ToUtf8(notice->m_strText));
                notice->reject();
            }
        });
        noticeCloser_.start(10);
    }

    // The state a recording module in the program folder keeps; the module stays loaded until
    // FreeLoadedModules.
    RecordingState& RecordingStateOf(const char* module) {
        void* handle = platform::LoadLibrary((programFolder_ / module).string());
        EXPECT_NE(handle, nullptr);
        loaded_.push_back(handle);
        return *reinterpret_cast<RecordingState* (*)()>(
            platform::GetProcAddress(handle, "RecordingControlState"))();
    }
    // Only once the application, and the controls it made from them, are gone.
    void FreeLoadedModules() {
        for (void* module : loaded_) {
            platform::FreeLibrary(module);
        }
        loaded_.clear();
    }

    CMainFrame* frame_ = nullptr;
    std::filesystem::path programFolder_;
    std::vector<void*> loaded_;
    QTimer noticeCloser_;
    std::vector<std::string> notices_;
};
