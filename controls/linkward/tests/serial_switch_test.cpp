// serial_switch_test.cpp: the PPP switch on the session's own serial line, over the scripted modem
// and the scripted dial-up backend: the line's reader stops while the switch holds the call, the
// port is opened again when the call comes back, and the reader then reads the host once more.
#include "window_port.h"

#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"
#include "libs/dialswap/tests/switch_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace linktest;
using namespace switchtest;

class SerialSwitch : public SwitchRig {
protected:
    void SetUp() override {
        SwitchRig::SetUp();
        AllocRings();
        CCB& ccb = *GetCCB();
        std::memset(&ccb, 0, sizeof ccb);
        ccb.cConnType = hostframe::kConnSerial;
        ccb.cComPort = 3;
        ccb.dwBaudRate = 57600;
        ccb.cDataBits = 8;
        session = std::make_unique<HostSession>(port);
        session->Switch().SetSwitch(&ppp);
        // The connect record opens the line; the host's number is dialled through it.
        session->Connection().StartConnect(HostCommand('2', std::string("RESET|", 7)));
        ASSERT_TRUE(Line().IsOpen());
        const std::string dial = "ATD01410\r";
        Line().WriteLine({reinterpret_cast<const BYTE*>(dial.data()), dial.size()});
        ASSERT_TRUE(switchtest::PumpUntil([&] { return modem_->Online(); }, 3000));
        ASSERT_TRUE(switchtest::PumpUntil([&] { return port.Got(SerialLine::DataMessage()); }, 3000));
    }
    void TearDown() override {
        session.reset();
        FreeRings();
        SwitchRig::TearDown();
    }

    SerialLine& Line() { return session->Serial(); }
    // The line's reader is running: what the host sends reaches the terminal ring.
    void ExpectReaderReads() {
        port.routing = 1;
        port.window.received.clear();
        {
            std::lock_guard lock(host_->mutex);
            host_->toComputer += "after";
        }
        ASSERT_TRUE(switchtest::PumpUntil([&] { return port.Got(SerialLine::DataMessage()); }, 3000));
        session->HandleMessage(SerialLine::DataMessage(), 0, 0);
        LONG count = 0;
        const BYTE* bytes = RingGet(RingBySelector(RING_TERMDATA), &count, GET_ALL);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), count), "after");
    }

    WindowPort port;
    CSwitchPpp ppp;
    std::unique_ptr<HostSession> session;
};

TEST_F(SerialSwitch, ReaderStopsForTheSwitchAndReadsAgainAfterIt) {
    session->HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 3}}));
    EXPECT_TRUE(session->Link().State().watchSuspended);
    EXPECT_FALSE(Line().IsOpen());
    // The switch closed the port for the dial.
    EXPECT_FALSE(pair_->ComputerOpen());

    port.window.received.clear();
    scripted_.DropLinks();
    ASSERT_TRUE(switchtest::PumpUntil([&] { return port.Got(WM_PPPSWITCHDONE); }, 5000));
    session->HandleMessage(WM_PPPSWITCHDONE, 0, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 3}, {kTargetService, 4}}));
    EXPECT_FALSE(session->Link().State().watchSuspended);
    EXPECT_TRUE(Line().IsOpen());
    EXPECT_TRUE(pair_->ComputerOpen());
    EXPECT_EQ(pair_->ComputerSettings().BaudRate, 57600u);
    EXPECT_EQ(host_->Received(), "+++\r000000\r");
    EXPECT_TRUE(modem_->Online());
    ExpectReaderReads();
}

TEST_F(SerialSwitch, FailedDialGivesTheLineBackOnANewPort) {
    scripted_.SetScript({{RASCS_OpenPort}, {RASCS_ConnectDevice, ERROR_LINE_BUSY}});
    session->HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 5}}));
    EXPECT_FALSE(session->Link().State().watchSuspended);
    EXPECT_TRUE(Line().IsOpen());
    EXPECT_EQ(modem_->Commands().back(), "AT&D2O0");
    EXPECT_EQ(host_->Handshakes(), 1);
    ExpectReaderReads();
}

TEST_F(SerialSwitch, DeclinedSwitchKeepsThePortAndItsReader) {
    platform::SetDialBackend(nullptr);
    setenv("LUMOWIN_DIALUP", "none", 1);
    const HANDLE before = Line().PortHandle();
    session->HandleMessage(WM_PPPSWITCH, 2, 0);
    EXPECT_EQ(SwitchOutcomes(port), (OutcomeList{{kTargetFrame, 5}}));
    EXPECT_EQ(Line().PortHandle(), before);
    EXPECT_TRUE(Line().IsOpen());
    ExpectReaderReads();
}

} // namespace
