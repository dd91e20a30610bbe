// login_script_e2e_test.cpp: a TCP/IP login by script against the test host on loopback: the host
// prompts as soon as the line is up, the script (data/scripts/LOGIN.SCR) answers the login and
// password prompts, the host's welcome comes in the same read as its switch sequence, and the
// driver answers the switch and carries framed requests.
#include "client_side.h"
#include "host_process.h"
#include "service_texts.h"
#include "tests/support/test_paths.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using hostframe::kConnTcp;
using linktest::HostRequestRecord;
using linktest::PumpUntil;
using linktest::SendCommand;
using linktest::SendRecord;
using linktest::TestHost;

// "접속 서버에 로그인했습니다"
const std::string kLoggedIn = "\xC1\xA2\xBC\xD3 \xBC\xAD\xB9\xF6\xBF\xA1 \xB7\xCE\xB1\xD7\xC0\xCE"
                              "\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9";
// "Script 파일 수행을 종료하고 로긴을 수행합니다"
const std::string kHandOver =
    "Script \xC6\xC4\xC0\xCF \xBC\xF6\xC7\xE0\xC0\xBB \xC1\xBE\xB7\xE1\xC7\xCF\xB0\xED "
    "\xB7\xCE\xB1\xE4\xC0\xBB \xBC\xF6\xC7\xE0\xC7\xD5\xB4\xCF\xB4\xD9";

class ScriptLoginAgainstTestHost : public ::testing::Test {
protected:
    void SetUp() override { linktest::StartDriver(ctrl_); }
    void TearDown() override { linktest::StopDriver(ctrl_); }

    platform::TestClock clock; // no receive of the script may time out while the host plays
    linktest::RecordingLinkward ctrl_;
    linktest::ServiceTexts texts_;
    platform::PromptRecorder recorder_; // the line-lost box once the host has played its part
};

TEST_F(ScriptLoginAgainstTestHost, ScriptAnswersPromptsThenTheFramedSessionRuns) {
    TestHost host(kConnTcp, R"([
        {"send": "text", "text": "Access server\r\nlogin: "},
        {"expect": "bytes", "hex": "6d656d6265720d"},
        {"send": "text", "text": "Password: "},
        {"expect": "bytes", "hex": "7365637265740d"},
        {"send": "bytes", "hex": "57656c636f6d650d0a1b5b313b3925"},
        {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
        {"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
        {"expect": "control", "type": "A", "four": "G***", "sub": "B"},
        {"expect": "request", "letter": "X", "length": 300}, {"expect": "quiet", "seconds": 0.2}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    CCB* ccb = GetCCB();
    ccb->cConnType = kConnTcp;
    ccb->cLoginMode = 2;
    ccb->cDialTries = 1;
    std::strcpy(ccb->szHostAddress, "127.0.0.1");
    std::snprintf(ccb->szPortNumber, sizeof ccb->szPortNumber, "%d", host.port);
    std::snprintf(ccb->szScriptFile, sizeof ccb->szScriptFile,
                  "%s/controls/linkward/tests/data/scripts/LOGIN.SCR", lumo::test::SourceDir().c_str());
    SendCommand(ctrl_, '2', "RESET|");
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(kTargetFrame, WM_HOSTEVENT, 'A'); }));
    SendCommand(ctrl_, '3', "A");
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(kTargetFrame, WM_HOSTEVENT, '4'); }))
        << "the host's login prompt of the framed session; " << host.Diagnostics() << texts_.Joined();
    EXPECT_TRUE(texts_.Has("MSG|" + kLoggedIn + "|"));
    EXPECT_TRUE(texts_.Has("MSG|" + kHandOver + "|"));
    EXPECT_EQ(ctrl_.Session().Connection().Phase(), 'A');
    EXPECT_FALSE(ctrl_.Session().Script().FileOpen());
    SendRecord(ctrl_, 'X', HostRequestRecord(300));
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

} // namespace
