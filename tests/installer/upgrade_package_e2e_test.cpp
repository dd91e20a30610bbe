// upgrade_package_e2e_test.cpp: an update package on its whole way from the host to a control the
// client can create. The driver connects to the test host over loopback and logs in (the client's
// own login packets: one refused, then one accepted), receives a signed package as an upgrade
// download and tells the main client "UPGRADE|"; the install script then installs the package, and
// its control becomes creatable by class id. The test plays the main client's part between them.
#include "client/installer/install_script.h"
#include "client/installer/tests/insctrl_ids.h"
#include "client/installer/tests/installer_fixture.h"
#include "controls/linkward/tests/client_side.h"
#include "controls/linkward/tests/host_process.h"
#include "controls/linkward/tests/service_texts.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/core/clock.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace installertest {
namespace {

using linktest::PumpUntil;
using linktest::SendCommand;
using linktest::TestHost;

// The driver as the main client hosts it: its profile reads served from the client's registry root,
// its events to the main client recorded.
class ClientSideLinkward : public linktest::RecordingLinkward {
public:
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override {
        return platform::ReadRegistryString(
            HKEY_CURRENT_USER, std::string("Software\\Orvane\\LumoWin\\") + section, key, defaultValue);
    }
};

class UpgradeFromTheHost : public InstallerTest {
protected:
    void SetUp() override {
        InstallerTest::SetUp();
        linktest::StartDriver(ctrl_);
    }
    void TearDown() override {
        linktest::StopDriver(ctrl_);
        InstallerTest::TearDown();
    }

    // The package the host holds: the install script, INSCTRL and its signature.
    fs::path HostPackage() {
        const fs::path staging = folder_ / "host";
        WriteFile(staging / "PKG.SOP", "[REGISTER]\nOCX=INSCTRL.OCX\n");
        WriteFile(staging / "INSCTRL.OCX", ModuleBytes(""));
        Sign(staging / "INSCTRL.OCX");
        return MakeCabinet(staging / "PKG.CAB",
                           {staging / "PKG.SOP", staging / "INSCTRL.OCX", staging / "INSCTRL.OCX.sig"});
    }
    // The connect record, its "PORT" answer and the connect command, as the connect dialog gives them.
    void Connect(int port) {
        CCB* ccb = GetCCB();
        ccb->cConnType = hostframe::kConnTcp;
        ccb->cDialTries = 3;
        std::strcpy(ccb->szHostAddress, "127.0.0.1");
        std::snprintf(ccb->szPortNumber, sizeof ccb->szPortNumber, "%d", port);
        SendCommand(ctrl_, '2', "RESET|");
        ASSERT_FALSE(WaitRecord("PORT|").empty());
        SendCommand(ctrl_, '3', "A");
    }
    // A login packet the client's own tests hold it to, sent whole (zeros included) as the login does.
    void SendLogin(const char* fixture) {
        linktest::SendRecord(
            ctrl_, 'B', ReadFile(fs::path(lumo::test::SourcePath("client/connect/tests/data")) / fixture),
            GET_ALL);
    }
    // Waits for a record of the service-data ring that starts with the prefix; the whole record.
    std::string WaitRecord(const std::string& prefix) {
        std::optional<std::string> found;
        PumpUntil([&] {
            found = records_.WithPrefix(prefix);
            return found.has_value();
        });
        return found.value_or("");
    }

    platform::TestClock clock_; // the driver's timers move only when a test says so
    ClientSideLinkward ctrl_;
    linktest::ServiceTexts records_;
};

TEST_F(UpgradeFromTheHost, LoggedInClientInstallsTheDownloadedPackage) {
    const fs::path package = HostPackage();
    TestHost host(hostframe::kConnTcp, R"([
        {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
        {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
        {"login": {"system_info": true, "attempts": [
            {"member_id": "lumo01", "password": "s3cret!", "answer": "C"},
            {"member_id": "GUEST", "password": "", "answer": "A", "group": "01"}]}},
        {"send": "file", "letter": "M", "name": ">>>PKG.CAB", "path": ")" +
                                           package.string() + R"("},
        {"expect": "quiet", "seconds": 0.3}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    Connect(host.port);

    // The host asks for the login with the system information; the first packet is refused.
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(2, WM_HOSTEVENT, '4'); })) << host.Diagnostics();
    EXPECT_EQ(ctrl_.SentWith(2, WM_HOSTEVENT, '4')[0].lParam, 'A');
    SendLogin("login_packet_type3.bin");
    EXPECT_EQ(WaitRecord("C"), "C|");
    ASSERT_EQ(ctrl_.SentWith(2, WM_HOSTEVENT, 'C').size(), 1u);
    EXPECT_EQ(ctrl_.SentWith(2, WM_HOSTEVENT, 'C')[0].lParam, (3 << 16) | 'G')
        << "the record's length and its sub-code";
    SendLogin("login_packet_type2.bin");
    EXPECT_EQ(WaitRecord("A"), "A01|");

    const std::string notice = WaitRecord("UPGRADE|");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    const fs::path arrived = Folder("TEMP") / "PKG.CAB";
    ASSERT_EQ(notice, "UPGRADE|" + arrived.string() + "|");
    EXPECT_TRUE(ReadFile(arrived) == ReadFile(package));

    // The main client's part: the arrived cabinet's name to the install script.
    {
        CInstallScript script(arrived.filename().string());
        EXPECT_EQ(script.Run(), 1);
    }
    std::string registered;
    ASSERT_EQ(platform::FindInprocServer(kClsidInsCtrl, &registered), S_OK);
    EXPECT_EQ(registered, (Folder("BIN") / "INSCTRL.OCX").string());
    std::unique_ptr<platform::ComObject> object;
    ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &object), S_OK);
    Variant answer;
    ASSERT_EQ(platform::InvokeMethod(*object, kInsCtrlAnswer, &answer), S_OK);
    LONG value = 0;
    EXPECT_EQ(answer.Get(&value), S_OK);
    EXPECT_EQ(value, kInsCtrlAnswerValue);
}

// The same way for a patch package: the host sends the package program and its control file, each
// with its signature, into the download folder; the client's exit starts Mendrun2 (a real child
// process, its question answered through the environment), which applies the package; the class is
// then creatable.
TEST_F(UpgradeFromTheHost, PatchPackageFromTheHostIsAppliedByMendrun2) {
    const fs::path bin = fs::path(lumo::test::BinaryDir()) / "bin";
    const fs::path staging = folder_ / "host";
    // The package's own release key pair; its public half becomes the install's key.
    ASSERT_EQ(RunTool({(bin / "lumo_sign").string(), "keygen", (folder_ / "release.sec").string(),
                       (folder_ / "update-key.pub").string()}),
              0);
    WriteFile(staging / "files" / "INSCTRL.OCX", ModuleBytes(""));
    WriteFile(staging / "control.tim", "[Vesk98Patch]\nDate=199801010000\n[REGISTER]\nOCX=INSCTRL.OCX\n");
    ASSERT_EQ(RunTool({(bin / "make_patch_package").string(), (folder_ / "release.sec").string(),
                       (bin / "patch_sfx").string(), (staging / "files").string(),
                       (staging / "control.tim").string(), staging.string()}),
              0);
    std::string sends;
    for (const char* name :
         {"VESK98_PATCH.EXE", "VESK98_PATCH.EXE.sig", "VESK98_PATCH.TIM", "VESK98_PATCH.TIM.sig"}) {
        sends += std::string(R"({"send": "file", "letter": "M", "name": ")") + name + R"(", "path": ")" +
                 (staging / name).string() + R"("},)";
    }
    TestHost host(hostframe::kConnTcp, R"([
        {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
        {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
        {"login": {"system_info": true, "attempts": [
            {"member_id": "lumo01", "password": "s3cret!", "answer": "C"},
            {"member_id": "GUEST", "password": "", "answer": "A", "group": "01"}]}},)" +
                                           sends + R"(
        {"expect": "quiet", "seconds": 0.3}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    Connect(host.port);
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(2, WM_HOSTEVENT, '4'); })) << host.Diagnostics();
    SendLogin("login_packet_type3.bin");
    EXPECT_EQ(WaitRecord("C"), "C|");
    SendLogin("login_packet_type2.bin");
    EXPECT_EQ(WaitRecord("A"), "A01|");
    const fs::path arrived = Folder("DOWN") / "VESK98_PATCH.TIM.sig";
    ASSERT_TRUE(PumpUntil([&] { return ReadFile(arrived) == ReadFile(staging / "VESK98_PATCH.TIM.sig"); }))
        << host.Diagnostics();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;

    // The member quits: the client starts the patch program, which applies the package.
    const fs::path patcher = fs::path(lumo::test::StageRoot()) / "BIN" / "Mendrun2";
    setenv("LUMOWIN_PROMPT_REPLIES", "", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int status = RunTool({patcher.string()});
    unsetenv("LUMOWIN_PROMPT_REPLIES");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(Folder("DOWN") / "VESK98_PATCH.EXE"));

    // The next start reads what the patch program wrote.
    platform::ResetRegistryForTests();
    std::unique_ptr<platform::ComObject> object;
    ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &object), S_OK);
}

} // namespace
} // namespace installertest
