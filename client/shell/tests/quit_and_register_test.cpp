// quit_and_register_test.cpp: a quit signal closes the client as its close box does, also over an
// open box; the install step registers every control module of a folder but the browser host's two
// builds, and names those that fail.
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/quit_signals.h"
#include "client/shell/tests/app_fixture.h"
#include "platform/com/class_store.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>

namespace {

std::function<void()> gOnQuit;

TEST_F(AppTest, AQuitSignalClosesTheFrameAsItsCloseBoxDoesEvenOverABox) {
    CLumoApp& app = Start();
    CMainFrame* frame = app.GetMainFrame();
    frame->resize(640, 480);
    app.WriteProfileString("MainWnd", "WindowPos", "");
    QPointer<QDialog> box = new QDialog(frame); // the frame owns it
    box->setModal(true);
    box->open();
    DrainEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), box.data());
    InstallQuitSignals([] {
        if (gOnQuit) {
            gOnQuit();
        }
    });
    gOnQuit = [frame] { frame->CloseOnSignal(); };
    std::raise(SIGTERM);
    // The frame may go with its close.
    const QPointer<CMainFrame> watched = frame;
    EXPECT_TRUE(PumpUntil([&] { return !watched || !watched->isVisible(); }));
    gOnQuit = nullptr;
    EXPECT_TRUE(!box || !box->isVisible());
    EXPECT_NE(app.GetProfileString("MainWnd", "WindowPos"), "") << "the placement is saved";
    EXPECT_EQ(app.GetProfileInt("Connect Status", "Status", 7), 0u);
}

TEST_F(AppTest, TheInstallStepRegistersEveryModuleOfTheFolder) {
    EXPECT_TRUE(IsRegServerRequest({"/RegServer"}));
    EXPECT_TRUE(IsRegServerRequest({"x", "-regserver"}));
    EXPECT_FALSE(IsRegServerRequest({"/Embedding", "RegServer"}));

    const fs::path folder = tmp_ / "BIN";
    fs::create_directories(folder);
    fs::copy_file(lumo::test::StagedModule("LINKWARD.so"), folder / "LINKWARD.so");
    std::ofstream(folder / "BROKEN.OCX") << "not a module";
    std::ofstream(folder / "README.txt") << "not one either";
    // The browser host's builds stay for the install check; the copy it made is what registers.
    fs::copy_file(lumo::test::StagedModule("WEBLEAF40.OCX"), folder / "WEBLEAF40.OCX");
    fs::copy_file(lumo::test::StagedModule("WEBLEAF30.OCX"), folder / "WebLeaf30.ocx");
    EXPECT_THAT(RegisterModulesIn(folder), ::testing::ElementsAre("BROKEN.OCX"));
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID("LINKWARD.LinkwardCtrl.1", &clsid), S_OK);
    EXPECT_NE(CLSIDFromProgID("HTML.HtmlCtrl.3", &clsid), S_OK);
    fs::copy_file(folder / "WebLeaf30.ocx", folder / "HTML.OCX");
    EXPECT_THAT(RegisterModulesIn(folder), ::testing::ElementsAre("BROKEN.OCX"));
    ASSERT_EQ(CLSIDFromProgID("HTML.HtmlCtrl.3", &clsid), S_OK);
    std::string module;
    ASSERT_EQ(platform::FindInprocServer(clsid, &module), S_OK);
    EXPECT_EQ(fs::path(module).filename(), "HTML.OCX");
}

} // namespace
