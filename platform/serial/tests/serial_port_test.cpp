// serial_port_test.cpp: the serial calls on both backends, the computer end of a virtual pair and
// a pseudo-terminal, each opened as "COM5" through the registry: bytes both ways, queue counts,
// purge, exclusive open, event waits woken by data and by a mask change from another thread, and
// the line settings they refuse.
#include "platform/registry/tests/temp_registry.h"
#include "platform/serial/port_names.h"
#include "platform/serial/serial_api.h"
#include "platform/serial/virtual_port.h"

#include <atomic>
#include <chrono>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Polls every 2 ms for up to 5 seconds. The condition is tried before the clock is looked at, so
// one that already holds returns without sleeping. It may run many times and must bear being
// repeated.
bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A failed ClearCommError leaves the zeroed status in place, so the result is then 0 besides the
// recorded test failure.
DWORD InputCount(HANDLE port) {
    COMSTAT status{};
    DWORD errors = 0;
    EXPECT_TRUE(ClearCommError(port, &errors, &status));
    return status.cbInQue;
}

std::string ReadAll(HANDLE port) {
    // An interval of MAXDWORD with zero totals makes a read return at once with whatever is
    // queued. The setting stays on the port afterwards, and one call returns at most 256 bytes, so
    // callers first wait until the expected count is queued.
    COMMTIMEOUTS immediate{MAXDWORD, 0, 0, 0, 0};
    EXPECT_TRUE(SetCommTimeouts(port, &immediate));
    char buffer[256];
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(port, buffer, sizeof buffer, &got, nullptr));
    return std::string(buffer, got);
}

// The far side of the line, whichever backend the port is.
class FarEnd {
public:
    virtual ~FarEnd() = default;
    virtual void Write(const std::string& bytes) = 0;
    virtual std::string Read() = 0;
};

// The pair can be opened by name only between construction and destruction, so this object must
// exist before the port is opened.
class VirtualFar : public FarEnd {
public:
    VirtualFar() : pair(std::make_shared<platform::VirtualSerialPair>()) {
        platform::RegisterVirtualSerialPair("serial-test", pair);
    }
    ~VirtualFar() override { platform::UnregisterVirtualSerialPair("serial-test"); }
    void Write(const std::string& bytes) override { EXPECT_EQ(pair->ModemWrite(bytes, 1s), bytes.size()); }
    std::string Read() override { return pair->ModemRead(); }
    std::string Device() const { return "virtual:serial-test"; }

    std::shared_ptr<platform::VirtualSerialPair> pair;
};

// Holds both sides of the pseudo-terminal. Keeping the slave open here means the master does not
// see a hang-up while the port under test is closed, as between the two opens of one test.
class PtyFar : public FarEnd {
public:
    PtyFar() {
        char name[128];
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        device = name;
    }
    ~PtyFar() override {
        ::close(master);
        ::close(slave);
    }
    void Write(const std::string& bytes) override {
        EXPECT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The master is in blocking mode, so this waits for at least one byte, where the virtual end
    // returns an empty string at once. Call it when output is expected.
    std::string Read() override {
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

    int master = -1;
    int slave = -1;
    std::string device;
};

// The port as the system opens it, "COM5", whose device the registry names.
class SerialBackends : public TempRegistry, public ::testing::WithParamInterface<bool> {
protected:
    // The order matters: the temporary registry must be there before the key is written, and the
    // far end must exist before its device name is stored and opened. The port is opened last.
    void SetUp() override {
        TempRegistry::SetUp();
        std::string device;
        if (GetParam()) {
            auto far = std::make_unique<PtyFar>();
            device = far->device;
            far_ = std::move(far);
        } else {
            auto far = std::make_unique<VirtualFar>();
            device = far->Device();
            far_ = std::move(far);
        }
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
        // The extra byte stores the terminating zero that c_str() supplies.
        ASSERT_EQ(RegSetValueEx(key, "COM5", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                                static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        port_ = Open();
        ASSERT_NE(port_, INVALID_HANDLE_VALUE) << GetLastError();
    }
    // Takes things down in the reverse order of SetUp. A test that closes the port itself must set
    // port_ to INVALID_HANDLE_VALUE or to a new handle, or it would be closed twice.
    void TearDown() override {
        if (port_ != INVALID_HANDLE_VALUE) {
            CloseHandle(port_);
        }
        far_.reset();
        TempRegistry::TearDown();
    }

    static HANDLE Open() {
        return CreateFile("COM5", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OVERLAPPED, nullptr);
    }

    std::unique_ptr<FarEnd> far_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
};

TEST_P(SerialBackends, BytesGoBothWaysAndTheQueuesCountThem) {
    const std::string command = "ATDT 0145\r";
    DWORD written = 0;
    OVERLAPPED overlapped{};
    ASSERT_TRUE(WriteFile(port_, command.data(), static_cast<DWORD>(command.size()), &written, &overlapped));
    EXPECT_EQ(written, command.size());
    DWORD transferred = 0;
    // The write has already reported its 10 bytes; the overlapped result must give the same count.
    EXPECT_TRUE(GetOverlappedResult(port_, &overlapped, &transferred, TRUE));
    EXPECT_EQ(transferred, command.size());
    std::string sent;
    // The bytes may come in several pieces, so each poll appends to what was read before.
    ASSERT_TRUE(Eventually([&] { return (sent += far_->Read()).size() >= command.size(); }));
    EXPECT_EQ(sent, command);

    // The length is given because of the zero inside the text. The visible characters and escapes
    // make 19 bytes, and the 20th is the literal's own terminating zero, so the reply ends in 00
    // FF 00 and checks that binary bytes cross unchanged.
    const std::string reply("\r\nCONNECT 28800\r\n\x00\xFF", 20);
    far_->Write(reply);
    ASSERT_TRUE(Eventually([&] { return InputCount(port_) == reply.size(); }));
    EXPECT_EQ(ReadAll(port_), reply);
    EXPECT_EQ(InputCount(port_), 0u);
    EXPECT_EQ(ReadAll(port_), ""); // an immediate read with nothing waiting returns at once

    far_->Write("junk");
    ASSERT_TRUE(Eventually([&] { return InputCount(port_) == 4; }));
    EXPECT_TRUE(PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR));
    EXPECT_EQ(InputCount(port_), 0u);
}

TEST_P(SerialBackends, AReadWaitsForItsTotalTimeOutAndKeepsWhatCame) {
    // The total is 0 ms for each byte plus 150 ms. Two of the 16 bytes asked for arrive, so the
    // read runs out its time and still succeeds with those two.
    COMMTIMEOUTS timeouts{0, 0, 150, 0, 1000};
    ASSERT_TRUE(SetCommTimeouts(port_, &timeouts));
    far_->Write("OK");
    char buffer[16];
    DWORD got = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ReadFile(port_, buffer, sizeof buffer, &got, nullptr));
    // The bound is 10 ms under the time-out to allow for coarse timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
    EXPECT_EQ(std::string(buffer, got), "OK");
}

TEST_P(SerialBackends, APortIsOpenedOnceAtATime) {
    EXPECT_EQ(Open(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(CloseHandle(port_));
    EXPECT_FALSE(CloseHandle(port_));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD status = 0;
    EXPECT_FALSE(GetCommModemStatus(port_, &status)); // a closed handle stays closed
    // The name can be opened again after the close, and storing the new handle lets TearDown close
    // it.
    port_ = Open();
    EXPECT_NE(port_, INVALID_HANDLE_VALUE);
}

TEST_P(SerialBackends, TheWaitReportsReceivedBytes) {
    ASSERT_TRUE(SetCommMask(port_, 0x1FB));
    std::atomic<DWORD> seen{0};
    std::thread reader([&] {
        DWORD events = 0;
        if (WaitCommEvent(port_, &events, nullptr)) {
            seen = events;
        }
    });
    // Gives the reader time to start waiting. On the virtual pair the result does not depend on
    // it, since a byte already queued satisfies a wait that starts later.
    std::this_thread::sleep_for(20ms);
    far_->Write("x");
    reader.join();
    // `seen` stays 0 if the wait fails, so this catches a failed wait as well as a wrong event.
    EXPECT_EQ(seen.load(), static_cast<DWORD>(EV_RXCHAR));
}

// The reader thread of a line, as the driver runs it: it ends when the user-interface thread clears
// the open flag and changes the mask so that the wait returns.
TEST_P(SerialBackends, AMaskChangeEndsTheReaderThreadsWait) {
    ASSERT_TRUE(SetCommMask(port_, 0x1FB));
    std::atomic<bool> lineOpen{true};
    std::atomic<int> waits{0};
    std::thread reader([&] {
        while (lineOpen) {
            DWORD events = 0;
            if (!WaitCommEvent(port_, &events, nullptr)) {
                ClearCommError(port_, nullptr, nullptr);
            }
            ++waits;
        }
    });
    std::this_thread::sleep_for(30ms);
    // Nothing has happened on the line, so the first wait must still be blocked.
    EXPECT_EQ(waits.load(), 0);
    // Cleared before the mask changes; otherwise the woken reader could find the flag still set
    // and wait again.
    lineOpen = false;
    // As the driver does; repeated, since a loaded machine may not have the reader waiting yet.
    EXPECT_TRUE(Eventually([&] {
        // A wait in progress is ended by the change of mask, while one started during the zero
        // mask fails. Either way the reader counts a wait and then sees the cleared flag.
        EXPECT_TRUE(SetCommMask(port_, 0));
        std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(SetCommMask(port_, 0x1FB));
        return waits.load() >= 1;
    }));
    reader.join();
    EXPECT_GE(waits.load(), 1);
    DWORD events = 0xFFFF;
    ASSERT_TRUE(SetCommMask(port_, 0));
    EXPECT_FALSE(WaitCommEvent(port_, &events, nullptr)); // nothing to wait for
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_P(SerialBackends, ClosingAndPurgingEndBlockedCalls) {
    // All-zero time-outs set no limit, so the read of 8 bytes stays blocked until something ends
    // it.
    COMMTIMEOUTS noTimeouts{};
    ASSERT_TRUE(SetCommTimeouts(port_, &noTimeouts));
    std::atomic<DWORD> readError{0};
    std::atomic<bool> readEnded{false};
    std::thread reader([&] {
        char buffer[8];
        DWORD got = 0;
        if (!ReadFile(port_, buffer, sizeof buffer, &got, nullptr)) {
            readError = GetLastError();
        }
        // Set after readError, so whoever sees the flag also finds the error in its final state.
        readEnded = true;
    });
    // A purge ends only a read already waiting: purge until the reader has been caught waiting.
    EXPECT_TRUE(Eventually([&] {
        EXPECT_TRUE(PurgeComm(port_, PURGE_RXABORT));
        std::this_thread::sleep_for(10ms);
        return readEnded.load();
    }));
    reader.join();
    EXPECT_EQ(readError.load(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));

    ASSERT_TRUE(SetCommMask(port_, EV_RXCHAR));
    std::atomic<DWORD> waitError{0};
    std::thread waiter([&] {
        DWORD events = 0;
        if (!WaitCommEvent(port_, &events, nullptr)) {
            waitError = GetLastError();
        }
    });
    // The waiter must be blocked before the close: a wait begun on a closed handle would fail with
    // a different error from the one expected here.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(CloseHandle(port_));
    port_ = INVALID_HANDLE_VALUE;
    waiter.join();
    EXPECT_EQ(waitError.load(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
}

TEST_P(SerialBackends, LineSettingsAreKeptAndOneAndAHalfStopBitsRefused) {
    // Starting from the current state keeps the fields this test does not set at values the port
    // already holds.
    DCB dcb{};
    ASSERT_TRUE(GetCommState(port_, &dcb));
    for (DWORD speed : std::initializer_list<DWORD>{CBR_14400, 28800, 33600, CBR_56000, CBR_57600, CBR_115200,
                                                    CBR_128000, CBR_256000}) {
        dcb.BaudRate = speed;
        dcb.ByteSize = 7;
        dcb.Parity = SPACEPARITY;
        dcb.StopBits = TWOSTOPBITS;
        ASSERT_TRUE(SetCommState(port_, &dcb)) << speed;
        DCB back{};
        ASSERT_TRUE(GetCommState(port_, &back));
        EXPECT_EQ(back.BaudRate, speed);
        EXPECT_EQ(back.ByteSize, 7);
        EXPECT_EQ(back.Parity, SPACEPARITY);
        EXPECT_EQ(back.StopBits, TWOSTOPBITS);
    }
    // A good speed is paired with the bad stop bits, so the final check can tell whether part of a
    // refused setting slipped through.
    DCB refused = dcb;
    refused.StopBits = ONE5STOPBITS;
    refused.BaudRate = CBR_9600;
    EXPECT_FALSE(SetCommState(port_, &refused));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Byte sizes 4 and 9 lie on either side of the accepted range, and 5 is one past SPACEPARITY,
    // the highest parity value.
    for (auto [byteSize, parity] : {std::pair<BYTE, BYTE>{4, NOPARITY}, {9, NOPARITY}, {8, 5}}) {
        refused = dcb;
        refused.ByteSize = byteSize;
        refused.Parity = parity;
        EXPECT_FALSE(SetCommState(port_, &refused));
    }
    DCB back{};
    ASSERT_TRUE(GetCommState(port_, &back));
    EXPECT_EQ(back.BaudRate, CBR_256000); // nothing of a refused setting was taken
    EXPECT_EQ(back.StopBits, TWOSTOPBITS);
}

// Runs each TEST_P once for each backend; the lambda turns the parameter into the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(, SerialBackends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PseudoTerminal" : "VirtualPair"; });

TEST(SerialNames, AMissingDeviceOrVirtualPairCannotBeOpened) {
    // These names go straight to CreateFile without a registry entry. /dev/null exists but is not
    // a terminal, and it gives the same error as a missing device.
    for (const char* name : {"virtual:nobody", "/nonexistent/ttyS0", "/dev/null"}) {
        EXPECT_EQ(CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << name;
    }
}

} // namespace
