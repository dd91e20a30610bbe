// backend_lines_test.cpp: what each backend does with the device under it: the termios settings a
// pseudo-terminal ends up with (read back with tcgetattr, a non-standard speed through termios2),
// and the modem lines and output flow that cross a virtual pair.
#include "platform/serial/serial_api.h"
#include "platform/serial/termios_port.h"
#include "platform/serial/virtual_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

HANDLE OpenDevice(const std::string& device) {
    return CreateFile(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(TermiosBackend, LineSettingsReachTheDevice) {
    int master = -1;
    int slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    const HANDLE port = OpenDevice(name);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    int exclusive = 0;
    EXPECT_EQ(ioctl(slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    DCB dcb{};
    ASSERT_TRUE(GetCommState(port, &dcb));
    dcb.BaudRate = CBR_14400;
    dcb.ByteSize = 7;
    dcb.Parity = MARKPARITY;
    dcb.fParity = 1;
    dcb.StopBits = TWOSTOPBITS;
    dcb.fOutxCtsFlow = 1;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    dcb.fOutX = 1;
    dcb.fInX = 1;
    ASSERT_TRUE(SetCommState(port, &dcb));
    termios settings{};
    ASSERT_EQ(tcgetattr(slave, &settings), 0);
    // The pseudo-terminal driver keeps 8 data bits and clears PARENB whatever is asked; the kind of
    // parity stays.
    EXPECT_EQ(settings.c_cflag & (PARODD | CMSPAR), static_cast<tcflag_t>(PARODD | CMSPAR));
    EXPECT_TRUE(settings.c_cflag & CSTOPB);
    EXPECT_TRUE(settings.c_cflag & CRTSCTS);
    EXPECT_TRUE(settings.c_iflag & INPCK);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), 0u); // raw bytes
    EXPECT_EQ(platform::GetTermiosSpeed(slave), 14400u);

    dcb.BaudRate = CBR_115200;
    dcb.Parity = EVENPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fOutxCtsFlow = 0;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutX = 0;
    dcb.fInX = 0;
    ASSERT_TRUE(SetCommState(port, &dcb));
    ASSERT_EQ(tcgetattr(slave, &settings), 0);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B115200));
    EXPECT_EQ(settings.c_cflag & (PARODD | CMSPAR), 0u);
    EXPECT_FALSE(settings.c_cflag & (CSTOPB | CRTSCTS));
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);

    // A pseudo-terminal has no modem lines: it reports a connected modem, and setting lines works.
    DWORD status = 0;
    ASSERT_TRUE(GetCommModemStatus(port, &status));
    EXPECT_EQ(status, static_cast<DWORD>(MS_RLSD_ON | MS_CTS_ON | MS_DSR_ON));
    EXPECT_TRUE(EscapeCommFunction(port, CLRDTR));
    EXPECT_TRUE(EscapeCommFunction(port, SETRTS));
    EXPECT_FALSE(EscapeCommFunction(port, 99));
    EXPECT_TRUE(CloseHandle(port));
    ::close(master);
    ::close(slave);
}

class VirtualPairLines : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RegisterVirtualSerialPair("lines", pair_);
        port_ = OpenDevice("virtual:lines");
        ASSERT_NE(port_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        CloseHandle(port_);
        platform::UnregisterVirtualSerialPair("lines");
    }

    DWORD Status() {
        DWORD status = 0;
        EXPECT_TRUE(GetCommModemStatus(port_, &status));
        return status;
    }

    std::shared_ptr<platform::VirtualSerialPair> pair_ = std::make_shared<platform::VirtualSerialPair>();
    HANDLE port_ = INVALID_HANDLE_VALUE;
};

TEST_F(VirtualPairLines, EachEndSeesTheOthersLines) {
    EXPECT_TRUE(pair_->ComputerOpen());
    EXPECT_TRUE(pair_->Dtr());
    EXPECT_TRUE(pair_->Rts());
    EXPECT_TRUE(pair_->ModemWait(0ms)); // the open
    EXPECT_FALSE(pair_->ModemWait(0ms));
    ASSERT_TRUE(EscapeCommFunction(port_, CLRDTR));
    EXPECT_TRUE(pair_->ModemWait(0ms));
    EXPECT_FALSE(pair_->Dtr());
    ASSERT_TRUE(EscapeCommFunction(port_, CLRRTS));
    EXPECT_FALSE(pair_->Rts());
    ASSERT_TRUE(EscapeCommFunction(port_, SETDTR));
    EXPECT_TRUE(pair_->Dtr());

    EXPECT_EQ(Status(), static_cast<DWORD>(MS_CTS_ON | MS_DSR_ON));
    pair_->SetCarrier(true);
    pair_->SetRing(true);
    pair_->SetCts(false);
    EXPECT_EQ(Status(), static_cast<DWORD>(MS_RLSD_ON | MS_RING_ON | MS_DSR_ON));

    // Events of the mask only, each once per change.
    ASSERT_TRUE(SetCommMask(port_, EV_RLSD | EV_DSR));
    pair_->SetCarrier(false);
    pair_->SetCts(true);
    pair_->SetDsr(false);
    DWORD events = 0;
    ASSERT_TRUE(WaitCommEvent(port_, &events, nullptr));
    EXPECT_EQ(events, static_cast<DWORD>(EV_RLSD | EV_DSR));

    ASSERT_TRUE(CloseHandle(port_));
    port_ = INVALID_HANDLE_VALUE;
    EXPECT_FALSE(pair_->Dtr()); // closing the port drops DTR, which a modem may take as a hang-up
    EXPECT_FALSE(pair_->ComputerOpen());
    EXPECT_EQ(pair_->ModemWrite("lost", 0ms), 4u);
}

TEST_F(VirtualPairLines, OutputFlowHoldsWritesAndAFullQueueTimesThemOut) {
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port_, &dcb));
    dcb.fOutxCtsFlow = 1;
    dcb.fOutX = 1;
    ASSERT_TRUE(SetCommState(port_, &dcb));
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 50};
    ASSERT_TRUE(SetCommTimeouts(port_, &timeouts));

    pair_->SetCts(false);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(port_, "AT\r", 3, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_COUNTER_TIMEOUT)); // reported, not taken as sent
    EXPECT_EQ(written, 0u);
    COMSTAT status{};
    ASSERT_TRUE(ClearCommError(port_, nullptr, &status));
    EXPECT_TRUE(status.fCtsHold);
    pair_->SetCts(true);

    // XOFF and XON from the modem stop and restart output and are not input.
    EXPECT_EQ(pair_->ModemWrite("\x13", 0ms), 1u);
    EXPECT_FALSE(WriteFile(port_, "AT\r", 3, &written, nullptr));
    EXPECT_EQ(pair_->ModemWrite("\x11", 0ms), 1u);
    EXPECT_TRUE(WriteFile(port_, "AT\r", 3, &written, nullptr));
    EXPECT_EQ(pair_->ModemRead(), "AT\r");
    ASSERT_TRUE(ClearCommError(port_, nullptr, &status));
    EXPECT_EQ(status.cbInQue, 0u);

    // A modem that does not read: the output queue fills, the write times out with what went.
    ASSERT_TRUE(SetupComm(port_, 4096, 16));
    const std::string block(40, 'x');
    EXPECT_FALSE(WriteFile(port_, block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_COUNTER_TIMEOUT));
    EXPECT_EQ(written, 16u);
    ASSERT_TRUE(ClearCommError(port_, nullptr, &status));
    EXPECT_EQ(status.cbOutQue, 16u);
    EXPECT_EQ(pair_->ModemRead(), std::string(16, 'x'));
}

} // namespace
