// update_e2e_test.cpp: an update package on the member's way: the member logs in through the connect
// dialog, the test host sends the signed package and its control file as downloads, the member
// closes the frame and the client, at its end, starts the patch program; Mendrun2 (a real child
// process, its prompts answered through the environment) applies the package and starts the
// program its control file names for after the patch (a stand-in for the client's program that
// notes its start); the client started again creates the package's component and logs in again.
#include "client/shell/tests/app_fixture.h"

#include "client/installer/tests/insctrl_ids.h"
#include "controls/linkward/host_frame.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"
#include "tests/support/test_paths.h"

#include "client/session/tests/host_road_fixture.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

class UpdateRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
};

TEST_F(UpdateRoadTest, APackageFromTheHostIsAppliedAtTheExitAndTheClientStartsAgainWithIt) {
    const fs::path bin = fs::path(lumo::test::BinaryDir()) / "bin";
    // The package as the host keeps it: signed with a release key of its own, registering the
    // component INSCTRL.OCX and naming the client's program to start after the patch.
    const fs::path made = tmp_ / "host-files";
    fs::create_directories(made);
    ASSERT_EQ(RunChild({(bin / "lumo_sign").string(), "keygen", (tmp_ / "update-key.sec").string(),
                        (tmp_ / "update-key.pub").string()}),
              0);
    fs::create_directories(tmp_ / "package");
    fs::copy_file(bin / "INSCTRL.so", tmp_ / "package" / "INSCTRL.OCX");
    {
        std::ofstream(tmp_ / "package.tim")
            << "[Vesk98Patch]\nDate=199801010000\n[REGISTER]\nOCX=INSCTRL.OCX\n"
               "[POSTEXEC]\nDIR=BIN\nEXEC=VESK98\n";
    }
    ASSERT_EQ(RunChild({(bin / "make_patch_package").string(), (tmp_ / "update-key.sec").string(),
                        (bin / "patch_sfx").string(), (tmp_ / "package").string(),
                        (tmp_ / "package.tim").string(), made.string()}),
              0);

    // The host sends what the package tool made (the package program, its control file and their
    // detached signatures) as downloads.
    std::string script = std::string("[") + kMenuSessionLogin;
    std::size_t files = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(made)) {
        script += R"({"send": "file", "letter": "M", "name": ")" + file.path().filename().string() +
                  R"(", "path": ")" + file.path().string() + R"("},)";
        ++files;
    }
    ASSERT_EQ(files, 4u);
    TestHost host(hostframe::kConnTcp, script + R"({"serve": true}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    StartFor(host);
    ConnectAndWait(host);
    CloseNoticesAsTheyOpen();
    frame_->show();
    const fs::path down = app_->GetProfileString("Path", "DownDir", "");
    // The downloads are complete once the driver has acknowledged the end of each.
    const auto acknowledgedEnds = [&] {
        const std::string& output = host.Output();
        std::size_t ends = 0;
        for (std::size_t at = output.find("b'E***'"); at != std::string::npos;
             at = output.find("b'E***'", at + 1)) {
            ++ends;
        }
        return ends;
    };
    ASSERT_TRUE(PumpUntil([&] { return acknowledgedEnds() >= files; }, 20000)) << host.Diagnostics();
    EXPECT_TRUE(ReadFile(down / "VESK98_PATCH.EXE") == ReadFile(made / "VESK98_PATCH.EXE"));
    EXPECT_TRUE(ReadFile(down / "VESK98_PATCH.TIM") == ReadFile(made / "VESK98_PATCH.TIM"));
    frame_->grab().save(
        QString::fromStdString(lumo::test::ScreenshotDir() + "/update_e2e_package_arrived.png"));

    // The installed patch program, and the client's program as the patch starts it again.
    fs::copy_file(fs::path(lumo::test::StageRoot()) / "BIN" / "Mendrun2", root_ / "BIN" / "Mendrun2");
    const fs::path restarted = tmp_ / "restarted.txt";
    {
        std::ofstream(root_ / "BIN" / "VESK98")
            << "#!/bin/sh\necho started > '" << restarted.string() << "'\n";
    }
    fs::permissions(root_ / "BIN" / "VESK98", fs::perms::owner_all);
    // Signed by the release key, which the package's key pair stands for in this install.
    ASSERT_EQ(RunChild({(bin / "lumo_sign").string(), "sign", (tmp_ / "update-key.sec").string(),
                        (root_ / "BIN" / "VESK98").string()}),
              0);

    // The member closes the frame: the client logs out, ends and starts the patch program.
    noticeCloser_.stop();
    EXPECT_EQ(Stop(), 0);
    ASSERT_THAT(started_, testing::ElementsAre(root_ / "BIN" / "Mendrun2"));
    app_.reset();
    DrainEvents();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;

    const fs::path shown = tmp_ / "prompts.txt";
    EXPECT_EQ(RunChild({started_[0].string()}, {"QT_QPA_PLATFORM=offscreen", "LUMOWIN_PROMPT_REPLIES=",
                                                "LUMOWIN_PROMPT_RECORD=" + shown.string()}),
              0);
    EXPECT_TRUE(ReadFile(root_ / "BIN" / "INSCTRL.OCX") == ReadFile(bin / "INSCTRL.so"))
        << ReadFile(shown) << ReadFile(down / "vesk98patch.log");
    EXPECT_FALSE(fs::exists(down / "VESK98_PATCH.EXE"));
    EXPECT_TRUE(PumpUntil([&] { return ReadFile(restarted) == "started\n"; }, 10000));

    // The client started again reads what the patch program registered, and logs in again.
    platform::ResetRegistryForTests();
    // The host takes the connection on its port again, as the member's profile names it.
    const int port = host.port;
    TestHost again(hostframe::kConnTcp, std::string("[") + kMenuSessionLogin + R"({"serve": true}])",
                   {"--port-range", QString::number(port), QString::number(port)});
    ASSERT_EQ(again.port, port) << again.Diagnostics();
    StartFor(again);
    std::unique_ptr<platform::ComObject> object;
    ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &object), S_OK);
    Variant answer;
    ASSERT_EQ(platform::InvokeMethod(*object, kInsCtrlAnswer, &answer), S_OK);
    LONG value = 0;
    EXPECT_EQ(answer.Get(&value), S_OK);
    EXPECT_EQ(value, kInsCtrlAnswerValue);
    object.reset();
    ConnectAndWait(again);
    frame_->show();
    DrainEvents();
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/update_e2e_restarted.png"));
    started_.clear();
    EXPECT_EQ(Stop(), 0);
    EXPECT_THAT(started_, testing::IsEmpty()) << "no package is left for the patch program";
    app_.reset();
    EXPECT_TRUE(again.Finish(&log)) << log;
}

} // namespace
