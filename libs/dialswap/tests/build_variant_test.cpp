// build_variant_test.cpp: where the library's two builds differ, compiled once against each: on the
// NT family the later build refuses the switch, and it repairs the modem registry even while the
// dial-up networking program runs, which the earlier build leaves alone.
#include "libs/dialswap/tests/switch_rig.h"
#include "platform/sysinfo/system_identity.h"

#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace switchtest;

// "NT에서는 제공되지 않는 서비스입니다."
const std::string kNotOnNt = "NT\xBF\xA1\xBC\xAD\xB4\xC2 \xC1\xA6\xB0\xF8\xB5\xC7\xC1\xF6 \xBE\xCA\xB4\xC2 "
                             "\xBC\xAD\xBA\xF1\xBD\xBA\xC0\xD4\xB4\xCF\xB4\xD9.";
// "전화접속 네트워크가 설치되어 있지 않습니다."
const std::string kNoDialup =
    "\xC0\xFC\xC8\xAD\xC1\xA2\xBC\xD3 \xB3\xD7\xC6\xAE\xBF\xF6\xC5\xA9\xB0\xA1 "
    "\xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";

#ifdef DIALSWAP_TEST_LATER_BUILD
constexpr bool kLaterBuild = true;
#else
constexpr bool kLaterBuild = false;
#endif

class BuildVariant : public SwitchRig {
protected:
    void SetUp() override {
        SwitchRig::SetUp();
        ConnectToHost();
        // Fast failures: the dial-up functions are not there.
        platform::SetDialBackend(nullptr);
        setenv("LUMOWIN_DIALUP", "none", 1);
    }
    void TearDown() override {
        platform::ResetSystemIdentity();
        SwitchRig::TearDown();
    }
};

TEST_F(BuildVariant, NtFamily) {
    CSwitchPpp ppp;
    platform::SystemIdentity nt;
    nt.platformId = platform::VER_PLATFORM_WIN32_NT;
    platform::SetSystemIdentity(nt);
    EXPECT_EQ(Start(ppp), CSwitchPpp::kNotPossible);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kLaterBuild ? kNotOnNt : kNoDialup});
    EXPECT_EQ(host_->Handshakes(), 1);
}

TEST_F(BuildVariant, RepairWhileTheDialupProgramRuns) {
    const std::filesystem::path program = folder_.path() / "rnaapp.exe";
    std::filesystem::copy_file("/bin/sleep", program);
    QProcess dialer;
    dialer.start(QString::fromStdString(program.string()), {"30"});
    ASSERT_TRUE(dialer.waitForStarted());

    CSwitchPpp ppp;
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kServiceDevice, "DrvBackup", "Modem\\0000");
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kServiceDevice, "Driver", "Modem\\FakeDrv");
    EXPECT_EQ(Start(ppp), CSwitchPpp::kNotPossible);
    EXPECT_EQ(DriverOf(kServiceDevice), kLaterBuild ? "Modem\\0000" : "Modem\\FakeDrv");

    dialer.kill();
    dialer.waitForFinished();
}

} // namespace
