// dialup_switch_test.cpp: the driver's PPP switch over the scripted modem, with a line that stands in
// for the serial line: the host's request switches the call to dial-up networking and the end of
// that connection takes it back, and each outcome reaches the main client as WM_PPPSWITCH 3, 4 or 5,
// with the host's handshake on the line whenever the call stays with the host.
#include "window_port.h"

#include "controls/linkward/rings.h"
#include "libs/dialswap/tests/switch_rig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace linktest;
using namespace switchtest;

// The serial line as the switch sees it: the port, and what was asked of it.
class SwitchLine : public PppSwitchLine {
public:
    explicit SwitchLine(HANDLE& port) : port_(port) {}
    void SuspendReader() override { calls += "suspend "; }
    bool ResumeReader() override {
        calls += "resume ";
        return true;
    }
    bool ReopenPort(const CCB&) override {
        calls += "reopen ";
        port_ = CreateFile("COM3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return port_ != INVALID_HANDLE_VALUE;
    }
    HANDLE PortHandle() override { return port_; }
    OVERLAPPED* ReadOverlapped() override { return &read_; }
    OVERLAPPED* WriteOverlapped() override { return &write_; }

    std::string calls;

private:
    HANDLE& port_;
    OVERLAPPED read_{};
    OVERLAPPED write_{};
};

class DriverSwitch : public SwitchRig {
protected:
    void SetUp() override {
        SwitchRig::SetUp();
        AllocRings();
        std::memset(GetCCB(), 0, sizeof(CCB));
        ConnectToHost();
        session.Switch().SetSwitch(&ppp);
        session.Switch().SetLine(&line);
    }
    void TearDown() override {
        FreeRings();
        SwitchRig::TearDown();
    }

    WindowPort port;
    HostSession session{port};
    CSwitchPpp ppp;
    SwitchLine line{port_};
};

TEST_F(DriverSwitch, SwitchesAndComesBackToTheHost) {
    session.HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 3}}));
    EXPECT_EQ(line.calls, "suspend ");
    EXPECT_TRUE(session.Link().State().watchSuspended);

    scripted_.DropLinks();
    ASSERT_TRUE(switchtest::PumpUntil([&] { return !port.window.received.empty(); }, 5000));
    EXPECT_EQ(port.window.Messages(), std::vector<UINT>{WM_PPPSWITCHDONE});
    session.HandleMessage(WM_PPPSWITCHDONE, 0, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 3}, {kTargetService, 4}}));
    EXPECT_EQ(line.calls, "suspend reopen resume ");
    EXPECT_FALSE(session.Link().State().watchSuspended);
    EXPECT_EQ(host_->Received(), "+++\r000000\r");
    EXPECT_TRUE(modem_->Online());
}

// The host's switch request is the letter alone: with nothing in the command ring it is queued,
// taken by the sender and becomes the switch itself.
TEST_F(DriverSwitch, TheLetterAloneFromTheHostStartsTheSwitch) {
    session.HandleMessage(WM_HOSTCOMMAND, 'p', GET_RECORD);
    auto runPosted = [&] {
        while (!port.posted.empty()) {
            const auto posted = port.posted.front();
            port.posted.pop_front();
            session.HandleMessage(posted.msg, posted.wParam, posted.lParam);
        }
    };
    runPosted();
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 3}}));
    EXPECT_EQ(line.calls, "suspend ");
    EXPECT_TRUE(session.Link().State().watchSuspended);
}

TEST_F(DriverSwitch, FailedDialReturnsTheModemToTheHost) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_ConnectDevice, ERROR_LINE_BUSY}});
    session.HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 5}}));
    EXPECT_EQ(line.calls, "suspend reopen resume ");
    EXPECT_FALSE(session.Link().State().watchSuspended);
    EXPECT_EQ(modem_->Commands().back(), "AT&D2O0");
    EXPECT_EQ(host_->Handshakes(), 1);
}

TEST_F(DriverSwitch, WithoutDialupTheReaderGoesOn) {
    platform::SetDialBackend(nullptr);
    setenv("LUMOWIN_DIALUP", "none", 1);
    session.HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 5}}));
    EXPECT_EQ(line.calls, "suspend resume ");
    EXPECT_EQ(host_->Received(), "000000\r");
}

TEST_F(DriverSwitch, NoAnswerLosesTheLine) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_ConnectDevice, ERROR_NO_ANSWER}});
    session.HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 5}}));
    EXPECT_EQ(line.calls, "suspend ");
    EXPECT_EQ(port.Count("Panic"), 1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].starts_with("\xBE\xC8\xB3\xBB|"));
    EXPECT_FALSE(session.Link().State().watchSuspended);
}

} // namespace
