// Tests of the exported serial link over a pseudo-terminal pair (both ways, through the port class
// and its timed reads) and of its idle step, which runs one pending window message.
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_com_win32.h"
#include "controls/term/core/term_codes.h"

#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_names.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <string>
#include <unistd.h>

namespace term {
namespace {

// Notes the number of each WM_USER message and the nesting counter at that moment. The counter has
// to be read inside the handler, since it is back at 0 once the idle step returns.
class Recorder : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_USER) {
            seen.push_back(static_cast<int>(wParam));
            nesting.push_back(SRComWin32::NestedIdleSteps());
        }
        return 0;
    }
    std::vector<int> seen;
    std::vector<int> nesting;
};

// COM7 leads to the slave side of a fresh pseudo-terminal; the test holds the master side.
class ComWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the first key is created, so that the COM7 entry goes into the fixture's
        // temporary folder.
        setenv("LUMOWIN_REGISTRY_DIR", registryFolder_.path().c_str(), 1);
        platform::ResetRegistryForTests();
        char name[128];
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
        // The size of a REG_SZ value includes its closing zero, hence the + 1.
        ASSERT_EQ(RegSetValueEx(key, "COM7", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                                static_cast<DWORD>(std::strlen(name) + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void TearDown() override {
        ::close(master_);
        ::close(slave_);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    // Returns what has arrived after about three seconds if count is not reached, so a shortfall
    // shows as a failed comparison. The last read may bring more than count.
    std::string ReadMaster(std::size_t count) {
        std::string out;
        const DWORD start = GetTickCount();
        // The unsigned difference stays right even when the tick count wraps past zero between the
        // two calls.
        while (out.size() < count && GetTickCount() - start < 3000) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                out.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return out;
    }

    TempFolder registryFolder_;
    int master_ = -1;
    int slave_ = -1;
};

TEST_F(ComWin32, CarriesBytesBothWays) {
    SRComWin32 link(7, 4096, 4096);
    ASSERT_EQ(link.Status(), 0);
    EXPECT_EQ(link.PortNumber(), 7);
    EXPECT_EQ(link.OpenPort(), 1);
    GFLineFormat format{9600, 'E', 7, 2};
    EXPECT_EQ(link.SetLineFormat(format), 0);
    GFLineFormat back;
    link.GetLineFormat(back);
    EXPECT_EQ(back.baudRate, 9600);
    EXPECT_EQ(back.parity, 'E');
    EXPECT_EQ(back.dataBits, 7);
    EXPECT_EQ(back.stopBits, 2);
    // Back to eight data bits before the transfer, since bytes such as 0x80 and 0xFF do not fit
    // into seven.
    EXPECT_EQ(link.SetLineFormat({19200, 'N', 8, 1}), 0);

    GFSerial port(&link);
    EXPECT_EQ(port.ReadChar(0), kNoData);
    port.WriteText("hello\x80\xFF", GFSerial::kNoTerminator);
    EXPECT_EQ(port.WriteChar('!'), 0);
    // Five letters, two top-bit bytes and the "!" make eight.
    EXPECT_EQ(ReadMaster(8), "hello\x80\xFF!");

    const std::string reply = "world\x01\xFE";
    ASSERT_EQ(::write(master_, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
    std::string got;
    for (int c = port.ReadChar(2000); c >= 0 && got.size() < reply.size(); c = port.ReadChar(2000)) {
        got.push_back(static_cast<char>(c));
        // Leaves before the loop's step, which would otherwise wait two more seconds for a byte
        // that is not coming.
        if (got.size() == reply.size()) {
            break;
        }
    }
    EXPECT_EQ(got, reply);

    ASSERT_EQ(::write(master_, "abc", 3), 3);
    ASSERT_EQ(port.ReadChar(2000), 'a');
    const DWORD start = GetTickCount();
    // Reading "a" proves only that the first byte has arrived, so the count is polled until the
    // other two are in.
    while (port.InputCount() < 2 && GetTickCount() - start < 2000) {
    }
    EXPECT_EQ(port.InputCount(), 2);
    char buffer[8];
    // A block read returns what is waiting and does not hold out for the full eight bytes.
    EXPECT_EQ(port.ReadBuffer(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");

    link.ClosePort();
    // A closed link gives the link error, not the kNoData of a time-out.
    EXPECT_EQ(port.ReadChar(100), kLinkError);
    EXPECT_EQ(port.WriteChar('x'), kLinkError);
}

TEST_F(ComWin32, AMissingPortReportsItsStatus) {
    SRComWin32 link(8, 4096, 4096); // /dev/ttyS7 does not answer here, or is not ours to open
    if (link.Status() == 0) {
        GTEST_SKIP() << "this machine has a port 8";
    }
    // OpenPort returns 0 for failure and 1 for success, the reverse of Status, where 0 means that
    // the port is open.
    EXPECT_EQ(link.OpenPort(), 0);
    EXPECT_EQ(link.ReadChar(), kLinkError);
}

// While a read waits, each idle step runs one pending message, with the nesting counter raised.
TEST_F(ComWin32, WaitingKeepsWindowsAnswering) {
    SRComWin32 link(7, 4096, 4096);
    ASSERT_EQ(link.Status(), 0);
    Recorder window;
    window.PostMessage(WM_USER, 1);
    window.PostMessage(WM_USER, 2);
    GFSerial port(&link);
    // A time-out of 0 runs no idle step, so both messages must still be queued afterwards.
    EXPECT_EQ(port.ReadChar(0), kNoData);
    EXPECT_TRUE(window.seen.empty());
    EXPECT_EQ(port.ReadChar(50), kNoData);
    EXPECT_EQ(window.seen, (std::vector<int>{1, 2}));
    // Both ran at depth 1, so the second was not handled from within the first.
    EXPECT_EQ(window.nesting, (std::vector<int>{1, 1}));
    EXPECT_EQ(SRComWin32::NestedIdleSteps(), 0);
}

} // namespace
} // namespace term
