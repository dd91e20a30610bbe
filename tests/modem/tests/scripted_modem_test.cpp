// scripted_modem_test.cpp: the scripted modem through the computer end of a virtual pair, as a
// dialer sees it: each dial reply, echo, the escape with its guard time on the test clock, DTR
// drops under AT&D2 and AT&D1, and the relay to a byte sink and to the Python test host.
#include "platform/core/clock.h"
#include "platform/serial/serial_api.h"
#include "tests/modem/scripted_modem.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using lumotest::DialOutcome;

// Plays the dialer: the tests write command or data bytes to the computer end of the virtual pair
// with Send and check the replies, the carrier line and the modem's own state. The modem works on
// its own thread, so its answer to a write has to be waited for with Expect, Quiet or a polling
// loop. Take gathers what was read in received_, from which Expect removes what it matched. The
// CRC and frame helpers build the exact bytes for the last test, where a Python process is the far
// end.
class ModemLine : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RegisterVirtualSerialPair("modem-test", pair_);
        OpenPort();
    }
    void OpenPort() {
        port_ = CreateFile("virtual:modem-test", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
        ASSERT_NE(port_, INVALID_HANDLE_VALUE);
        // MAXDWORD with two zero read totals makes ReadFile return at once with the bytes already
        // there, perhaps none, so Take does not block; a write may take up to 1000 ms.
        COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 1000};
        ASSERT_TRUE(SetCommTimeouts(port_, &timeouts));
    }
    void TearDown() override {
        // The modem goes first, while the pair it works on is still open and registered.
        modem_.reset();
        CloseHandle(port_);
        platform::UnregisterVirtualSerialPair("modem-test");
    }

    void Send(const std::string& bytes) {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    }

    std::string Take() {
        char buffer[512];
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(port_, buffer, sizeof buffer, &got, nullptr));
        received_.append(buffer, got);
        return received_;
    }

    // Waits until `text` has come from the modem; what came up to its end is consumed.
    bool Expect(const std::string& text, std::chrono::milliseconds within = 3s) {
        // Real time, so a test that holds the process clock with TestClock still times out here.
        const auto deadline = std::chrono::steady_clock::now() + within;
        for (;;) {
            const std::size_t at = Take().find(text);
            if (at != std::string::npos) {
                // Text before the match goes too, such as an echoed command; text after it stays
                // for the next call.
                received_.erase(0, at + text.size());
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
        }
    }

    // What comes within a short while.
    std::string Quiet(std::chrono::milliseconds wait = 100ms) {
        std::this_thread::sleep_for(wait);
        // Nothing is consumed, so an empty result also shows that no earlier reply was left over.
        return Take();
    }

    bool Carrier() {
        DWORD status = 0;
        EXPECT_TRUE(GetCommModemStatus(port_, &status));
        return (status & MS_RLSD_ON) != 0;
    }

    std::shared_ptr<platform::VirtualSerialPair> pair_ = std::make_shared<platform::VirtualSerialPair>();
    // Declared after pair_, since members are initialised in order and the modem is built from the
    // pair.
    std::unique_ptr<lumotest::ScriptedModem> modem_ = std::make_unique<lumotest::ScriptedModem>(pair_);
    HANDLE port_ = INVALID_HANDLE_VALUE;
    std::string received_;
};

TEST_F(ModemLine, EachNumberGetsItsReply) {
    struct Case {
        const char* number;
        lumotest::DialReply reply;
        const char* text;
    };
    const Case cases[] = {
        {"0145", {DialOutcome::Connect, 33600}, "\r\nCONNECT 33600\r\n"},
        {"1", {DialOutcome::Busy}, "\r\nBUSY\r\n"},
        {"2", {DialOutcome::NoCarrier}, "\r\nNO CARRIER\r\n"},
        {"3", {DialOutcome::NoDialTone}, "\r\nNO DIAL"},
        {"4", {DialOutcome::NoAnswer}, "\r\nNO ANSWER\r\n"},
        {"5", {DialOutcome::Ring}, "\r\nRING\r\n"},
        {"6", {DialOutcome::Error}, "\r\nERROR\r\n"},
        {"7", {DialOutcome::Ok}, "\r\nOK\r\n"},
    };
    for (const Case& c : cases) {
        modem_->SetReply(c.number, c.reply);
    }
    modem_->SetReply("8", {DialOutcome::Silence});

    Send("ATZ\r");
    ASSERT_TRUE(Expect("ATZ\r\r\nOK\r\n")); // echoed, then answered
    Send("ATE0\r");
    ASSERT_TRUE(Expect("\r\nOK\r\n"));
    for (const Case& c : cases) {
        Send(std::string("ATDT ") + c.number + "\r");
        ASSERT_TRUE(Expect(c.text)) << c.number << ": " << received_;
        // DCD is read right after the reply text, so the modem must raise it before it sends
        // CONNECT.
        EXPECT_EQ(Carrier(), c.reply.outcome == DialOutcome::Connect) << c.number;
        if (c.reply.outcome == DialOutcome::Connect) {
            // While the call is up the next ATDT would be relayed as data, so the call is ended
            // first.
            modem_->HangUpRemote();
            ASSERT_TRUE(Expect("\r\nNO CARRIER\r\n"));
            EXPECT_FALSE(Carrier());
        }
    }
    Send("atdp8\r");
    EXPECT_EQ(Quiet(), "");
    EXPECT_EQ(modem_->Dialed(), (std::vector<std::string>{"0145", "1", "2", "3", "4", "5", "6", "7", "8"}));
    Send("ATX3V1\r");
    EXPECT_TRUE(Expect("\r\nOK\r\n")); // any other command
    // The comma is part of the number: 9,0145 is not the 0145 of the table.
    Send("ATDT9,0145\r");
    EXPECT_TRUE(Expect("\r\nCONNECT 28800\r\n")); // the default reply
}

TEST_F(ModemLine, TheEscapeNeedsItsGuardTimeAndKeepsTheCall) {
    platform::TestClock clock;
    Send("ATDT0145\r");
    ASSERT_TRUE(Expect("CONNECT 28800\r\n"));

    // Without a second of silence before it, "+++" is data.
    Send("+");
    // These 20 ms are real time, for the modem's thread to take the byte; the guard time is moved
    // by clock.Advance.
    Quiet(20ms);
    Send("+");
    Quiet(20ms);
    Send("+");
    Quiet(20ms);
    clock.Advance(1500);
    EXPECT_EQ(Quiet(), "");
    EXPECT_TRUE(modem_->Online());

    clock.Advance(1000);
    for (int i = 0; i < 3; ++i) {
        Send("+");
        Quiet(20ms);
        // Gaps of 200 ms are shorter than the guard time and do not break the sequence; the last
        // one also counts toward the silence after it, 200 + 799 = 999.
        clock.Advance(200);
    }
    clock.Advance(799); // 999 ms after the third '+'
    EXPECT_EQ(Quiet(), "");
    clock.Advance(1);
    ASSERT_TRUE(Expect("\r\nOK\r\n"));
    EXPECT_TRUE(Carrier());
    EXPECT_FALSE(modem_->Online());

    Send("ATO0\r");
    ASSERT_TRUE(Expect("ATO0\r\r\nCONNECT 28800\r\n"));
    EXPECT_TRUE(modem_->Online());
    clock.Advance(1000);
    Send("+");
    Quiet(20ms);
    Send("+");
    Quiet(20ms);
    Send("+");
    Quiet(20ms);
    clock.Advance(1000);
    ASSERT_TRUE(Expect("\r\nOK\r\n"));
    Send("ath0\r");
    ASSERT_TRUE(Expect("\r\nOK\r\n"));
    EXPECT_FALSE(Carrier());
    EXPECT_FALSE(modem_->CallUp());
}

TEST_F(ModemLine, DroppingDtrHangsUpUnlessToldToKeepTheCall) {
    Send("ATDT0145\r");
    ASSERT_TRUE(Expect("CONNECT 28800\r\n"));
    ASSERT_TRUE(EscapeCommFunction(port_, CLRDTR));
    // The modem's thread notices the drop in its own time, so poll for about a second (500 times 2
    // ms).
    for (int i = 0; i < 500 && Carrier(); ++i) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(Carrier());
    EXPECT_FALSE(modem_->CallUp());
    ASSERT_TRUE(EscapeCommFunction(port_, SETDTR));

    // With AT&D1 the modem only leaves the data mode; closing the port drops DTR the same way.
    Send("AT&D1\r");
    ASSERT_TRUE(Expect("\r\nOK\r\n"));
    Send("ATDT0145\r");
    ASSERT_TRUE(Expect("CONNECT 28800\r\n"));
    ASSERT_TRUE(CloseHandle(port_));
    for (int i = 0; i < 500 && modem_->Online(); ++i) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(modem_->Online());
    EXPECT_TRUE(modem_->CallUp());
    OpenPort();
    EXPECT_TRUE(Carrier());
    Send("AT&D2O0\r");
    ASSERT_TRUE(Expect("\r\nCONNECT 28800\r\n"));
    EXPECT_TRUE(modem_->Online());
}

TEST_F(ModemLine, OnlineBytesGoToTheFarEndAndBack) {
    // The modem owns the sink through the unique_ptr; the raw pointer lets the test look into it.
    // A second call would wrap the same object again, so this factory serves one call.
    auto* sink = new lumotest::ByteSinkPeer;
    std::string number;
    modem_->SetPeerFactory([&](const std::string& dialed) {
        number = dialed;
        return std::unique_ptr<lumotest::ModemPeer>(sink);
    });
    Send("ATDT 0145\r");
    ASSERT_TRUE(Expect("CONNECT 28800\r\n"));
    EXPECT_EQ(number, "0145");
    // The length 8 is given because the data holds a NUL; the literal is split so that the A of
    // ATH is not read as another hex digit of \xFF.
    const std::string data("\x02X\x00\xFF"
                           "ATH\r",
                           8);
    Send(data);
    for (int i = 0; i < 500 && sink->Sent().size() < data.size(); ++i) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(sink->Sent(), data); // commands are data while online
    sink->Push("from the host");
    ASSERT_TRUE(Expect("from the host"));
    EXPECT_TRUE(Carrier());
    sink->Close();
    ASSERT_TRUE(Expect("\r\nNO CARRIER\r\n"));
    EXPECT_FALSE(Carrier());
}

// CRC-16/XMODEM, as the host frames use it.
unsigned Crc16(const std::string& bytes) {
    unsigned crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= static_cast<unsigned>(byte) << 8;
        for (int bit = 0; bit < 8; ++bit) {
            // Highest bit first: the byte 0x01 enters as 0x0100, seven shifts make it 0x8000, and
            // the eighth drops that bit and leaves 0x1021.
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
        }
    }
    return crc;
}

// A data frame whose payload and CRC need no escapes on a serial line (checked by the host).
std::string DataFrame(char letter, const std::string& payload, char sub) {
    // The CRC covers the letter and payload, not the 0x02, the 0x03 or sub, and goes out high byte
    // first.
    const unsigned crc = Crc16(std::string(1, letter) + payload);
    return std::string("\x02") + letter + payload + "\x03" + sub + static_cast<char>(crc >> 8) +
           static_cast<char>(crc & 0xFF) + "\r";
}

TEST_F(ModemLine, RelaysACallToTheTestHost) {
    QProcess host;
    const QString script = QString::fromStdString(lumo::test::SourcePath("tests/host/test_host.py"));
    host.start("python3", {script, "--conn-type", "0", "--script",
                           R"([{"send": "data", "letter": "C", "payload_hex": "414243", "sub": "G"},
                               {"expect": "data", "letter": "Q", "sub": "G", "length": 5}])"});
    // The port is known only once the host has printed its first line, PORT and a number.
    ASSERT_TRUE(host.waitForReadyRead(10000));
    const QString first = QString::fromUtf8(host.readLine()).trimmed();
    ASSERT_TRUE(first.startsWith("PORT ")) << first.toStdString();
    const int port = first.mid(5).toInt();
    modem_->SetPeerFactory([port](const std::string&) { return std::make_unique<lumotest::TcpPeer>(port); });

    Send("ATDT0145\r");
    ASSERT_TRUE(Expect("CONNECT 28800\r\n"));
    ASSERT_TRUE(Expect(DataFrame('C', "ABC", 'G')));
    const std::string request = DataFrame('Q', "HELLO", 'G');
    // DataFrame escapes nothing, so a byte that needs an escape would spoil the frame; the search
    // starts at 2, past the 0x02 and the letter.
    ASSERT_EQ(request.find_first_of("\x10\x11\x13\x18\x1A", 2), std::string::npos);
    Send(request);
    ASSERT_TRUE(host.waitForFinished(20000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardOutput().toStdString();
    ASSERT_TRUE(Expect("\r\nNO CARRIER\r\n")); // the host closed the call
}

} // namespace
