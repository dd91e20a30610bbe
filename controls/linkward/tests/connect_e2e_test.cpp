// connect_e2e_test.cpp: the driver control's TCP/IP connection against the test host on loopback:
// the connect record and command, the host's text and switch sequence (also split over two reads)
// with the driver's answer and then framed requests, a terminal-only session, the cancel, a send
// that blocks until the host reads again, the host closing the line in a session, a refused port,
// and the telnet filter against a scripted telnet peer (and a port that is not a telnet port).
#include "client_side.h"
#include "host_process.h"
#include "service_texts.h"

#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using hostframe::kConnTcp;
using linktest::HostPattern;
using linktest::HostRequestRecord;
using linktest::PumpUntil;
using linktest::RecordingLinkward;
using linktest::SendCommand;
using linktest::SendRecord;
using linktest::TestHost;

// "이용중 접속이 끊어졌습니다."
const std::string kLineLost = "\xC0\xCC\xBF\xEB\xC1\xDF \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3";
// "접속Server가 연결을 거부했습니다."
const std::string kRefused =
    "\xC1\xA2\xBC\xD3Server\xB0\xA1 \xBF\xAC\xB0\xE1\xC0\xBB \xB0\xC5\xBA\xCE\xC7\xDF"
    "\xBD\xC0\xB4\xCF\xB4\xD9.";
// The ten bytes expected as the answer to the switch sequence: ESC & 3 2 CR, sent twice. It is a
// bare step without list brackets, so a test can join it with commas into its own script.
constexpr char kSwitchReplyStep[] = R"({"expect": "bytes", "hex": "1b2633320d1b2633320d"})";
// Two steps that already hold the comma between them: the host sends a type D control whose four
// bytes are G, *, * and zero, and expects type A with G*** and sub B back. The scripts place them
// after the switch answer and before the first request.
constexpr char kLoginSteps[] = R"({"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
    {"expect": "control", "type": "A", "four": "G***", "sub": "B"})";

// The clock is declared before the control, so it exists when the control is built and is
// destroyed after it.
class ConnectAgainstTestHost : public ::testing::Test {
protected:
    void SetUp() override { linktest::StartDriver(ctrl_); }
    // The window goes before the rings are freed, the reverse of StartDriver's order.
    void TearDown() override { linktest::StopDriver(ctrl_); }

    // Must run before command '2', which starts the connection from this block. Fields not set
    // here keep the zeros StartDriver wrote; login mode 0 is the automatic login.
    void Block(int port, BYTE textOnly = 0) {
        CCB* ccb = GetCCB();
        ccb->cConnType = kConnTcp;
        ccb->cLoginMode = 0;
        ccb->cTextOnly = textOnly;
        ccb->cDialTries = 3;
        std::strcpy(ccb->szHostAddress, "127.0.0.1");
        std::snprintf(ccb->szPortNumber, sizeof ccb->szPortNumber, "%d", port);
    }
    // The connect record, its "PORT" answer, and the connect command.
    void Connect(int port, BYTE textOnly = 0) {
        // A fatal assertion leaves only Connect, not the test that called it; the test then goes
        // on to its own waits and fails there.
        ASSERT_NE(port, 0) << "the test host did not start";
        Block(port, textOnly);
        SendCommand(ctrl_, '2', "RESET|");
        // The connect command may go only after the driver has answered the record with PORT. In
        // the same command '3', "A" connects and "B" cancels.
        ASSERT_TRUE(WaitText("PORT|"));
        SendCommand(ctrl_, '3', "A");
    }
    // Waits for a text of the driver that starts with the prefix.
    bool WaitText(const std::string& prefix) {
        return PumpUntil([&] { return texts_.HasPrefix(prefix); });
    }
    // The length travels with the address, so zero and 0xFF bytes in the string are sent like the
    // others.
    void LineWrite(const std::string& bytes) {
        ctrl_.RecvMsg(WM_LINEWRITE, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()), 1);
    }
    LinkState& State() { return ctrl_.Session().Link().State(); }
    ConnectSequencer& Sequence() { return ctrl_.Session().Connection(); }

    platform::TestClock clock; // the driver's timers move only when a test says so
    RecordingLinkward ctrl_;
    linktest::ServiceTexts texts_;
    platform::PromptRecorder recorder_;
};

class SwitchSequence : public ConnectAgainstTestHost, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchSequence, AnsweredThenFramedRequestsGo) {
    // The split cuts ESC [ 1 ; 9 % after the semicolon. The pause of 0.2 seconds keeps the halves
    // from arriving in one read, so the scanner has to carry its state from one read to the next.
    const std::string sequence = GetParam() ? R"({"send": "bytes", "hex": "1b5b313b"}, {"sleep": 0.2},
                                          {"send": "bytes", "hex": "3925"})"
                                            : R"({"send": "bytes", "hex": "1b5b313b3925"})";
    // ESC [ 9 x comes first as a near miss: it ends in x instead of %, so the host must hear
    // nothing for 0.3 seconds before it sends the real sequence.
    TestHost host(kConnTcp, std::string(R"([{"send": "text", "text": "Welcome to the host\r\n"},
        {"send": "bytes", "hex": "1b5b3978"}, {"expect": "nothing", "seconds": 0.3},)") +
                                sequence + "," + kSwitchReplyStep + "," + kLoginSteps + R"(,
        {"expect": "request", "letter": "X", "length": 100}, {"expect": "quiet", "seconds": 0.2}])");
    Connect(host.port);
    ASSERT_TRUE(WaitText("MSG|Welcome to the host\r\n"));
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(2, WM_HOSTEVENT, '4'); })) << "the host's login prompt";
    EXPECT_EQ(Sequence().Phase(), 'A');
    // The request waits for the login prompt, because the script expects the control answer first
    // and the framed request after it.
    SendRecord(ctrl_, 'X', HostRequestRecord(100));
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_TRUE(ctrl_.WasSent(2, WM_CONNECTPHASE, 4));
}

INSTANTIATE_TEST_SUITE_P(Reads, SwitchSequence, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SplitOverTwoReads" : "InOneRead"; });

TEST_F(ConnectAgainstTestHost, TerminalOnlySessionTakesRawBytes) {
    // No switch sequence is sent here: terminal mode has to start from the connection alone. The
    // closing sleep holds the line open while the test reads the ring.
    TestHost host(kConnTcp, R"([{"expect": "bytes", "hex": "6869"}, {"send": "text", "text": "hello"},
                               {"sleep": 0.3}])");
    Connect(host.port, 1);
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(2, WM_TERMINALMODE, 1); }));
    // Set before "hi" is written. The host sends "hello" only after it has received "hi", so the
    // routing is in place before the first data arrives.
    ctrl_.routing = 3; // the main client's terminal-mode flag
    LineWrite("hi");
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(3, WM_TERMDATA, 0); }));
    LONG count = 0;
    const LPARAM ring = ctrl_.GetRingBuffPointer(RING_TERMDATA);
    const LPARAM span = ctrl_.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL);
    // The ring gives an address and a count, here 5, so the string is built from both and does not
    // rely on a closing zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count)), "hello");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

TEST_F(ConnectAgainstTestHost, CancelHangsUp) {
    TestHost host(kConnTcp, R"([{"send": "text", "text": "login: "}, {"expect": "closed"}])");
    Connect(host.port);
    // The host's text proves that the socket is connected, so the cancel meets an open line and
    // not a connect still under way.
    ASSERT_TRUE(WaitText("MSG|login: |"));
    SendCommand(ctrl_, '3', "B");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_TRUE(WaitText("ERR|"));
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_FALSE(Sequence().Tcp().IsOpen());
    // A hang-up the user asked for must not be reported as a lost line.
    EXPECT_EQ(ctrl_.panics, 0);
}

TEST_F(ConnectAgainstTestHost, BlockedSendResumesWhenTheHostReadsAgain) {
    // 4 << 20 is 4194304, the length of the raw step in the script; the two must change together.
    // With a host receive buffer of 4096 bytes and a host that sleeps, that much cannot fit into
    // the socket buffers, so the send has to block.
    constexpr std::size_t kRaw = 4 << 20;
    TestHost host(kConnTcp,
                  std::string(R"([{"send": "bytes", "hex": "1b5b393925"},)") + kSwitchReplyStep + "," +
                      kLoginSteps + R"(, {"sleep": 1.0}, {"expect": "raw", "length": 4194304},
                      {"expect": "request", "letter": "Y", "length": 50}, {"expect": "quiet", "seconds": 0.2}])",
                  {"--recv-buffer", "4096"});
    Connect(host.port);
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.WasSent(2, WM_HOSTEVENT, '4'); }));
    LineWrite(HostPattern(kRaw));
    EXPECT_TRUE(Sequence().Tcp().Blocked()) << "the host reads nothing yet";
    // Queued while the raw bytes are still stuck. The script reads all 4194304 of them before
    // request Y, so a request that overtook them or cut into them would fail the host's check.
    SendRecord(ctrl_, 'Y', HostRequestRecord(50));
    clock.Advance(10000); // timer 12 tries again while the host still sleeps
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_FALSE(Sequence().Tcp().Blocked());
    EXPECT_EQ(State().senderState, kSenderIdle);
}

TEST_F(ConnectAgainstTestHost, HostClosingTheSessionLosesTheLine) {
    TestHost host(kConnTcp, std::string(R"([{"send": "bytes", "hex": "1b5b393925"},)") + kSwitchReplyStep +
                                "," + kLoginSteps + R"(, {"close": true}])");
    Connect(host.port);
    // Event '4' is not waited for, since the host closes right after the login answer; the single
    // panic marks the end of the session.
    ASSERT_TRUE(PumpUntil([&] { return ctrl_.panics == 1; }));
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    ASSERT_EQ(recorder_.Texts().size(), 1u);
    // The constant holds only the opening of the text, hence a test of the prefix.
    EXPECT_TRUE(recorder_.Texts()[0].starts_with(kLineLost));
    EXPECT_TRUE(ctrl_.WasSent(2, WM_HOSTEVENT, '5'));
    EXPECT_FALSE(State().sessionUp);
    EXPECT_FALSE(Sequence().Tcp().IsOpen());
}

TEST_F(ConnectAgainstTestHost, RefusedPortGivesItsText) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays zero from the initializer, so bind picks a free one and getsockname tells
    // which.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd); // nobody listens there now
    Connect(ntohs(address.sin_port));
    ASSERT_TRUE(WaitText("ERR|" + kRefused + "|"));
    EXPECT_EQ(Sequence().Phase(), 'A');
    EXPECT_EQ(recorder_.Texts(), std::vector<std::string>{kRefused});
    EXPECT_FALSE(Sequence().Tcp().IsOpen());
}

TEST_F(ConnectAgainstTestHost, TelnetPeerIsAnswered) {
    // For DO 31 the window size, 80 (0x50) by 24 (0x18), comes before WILL 31, because it is sent
    // at once while the WILL waits for the end of the batch. The second DO 31 gets no answer, as
    // the option was already offered.
    TestHost host(kConnTcp, R"([
        {"send": "bytes", "hex": "fffd1f"}, {"expect": "bytes", "hex": "fffa1f00500018fff0fffb1f"},
        {"send": "bytes", "hex": "fffd01"}, {"expect": "bytes", "hex": "fffc01"},
        {"send": "bytes", "hex": "fffb03"}, {"expect": "bytes", "hex": "fffd03"},
        {"send": "bytes", "hex": "fffb05"}, {"expect": "bytes", "hex": "fffe05"},
        {"send": "bytes", "hex": "fffa1801fff0"}, {"expect": "bytes", "hex": "fffa18005654323230fff0"},
        {"send": "bytes", "hex": "fffd1f"}, {"expect": "nothing", "seconds": 0.3},
        {"send": "bytes", "hex": "410d00420d0a43ffff44"},
        {"expect": "bytes", "hex": "78ffff79"}])",
                  {"--port-range", "2000", "2999"});
    Connect(host.port);
    // The literal is split after \xFF because D is a hex digit and would be read as part of the
    // escape.
    ASSERT_TRUE(WaitText("MSG|A\rB\r\nC\xFF"
                         "D|"))
        << "CR NUL, CR LF and IAC IAC as the host meant them";
    LineWrite("x\xFFy");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_TRUE(host.port >= 2000 && host.port <= 2999) << host.port;
}

TEST_F(ConnectAgainstTestHost, OtherPortsPassBytesUnchanged) {
    // The same kind of bytes on a port above 2999: DO 31 is shown as text instead of answered, and
    // the 0xFF sent back stays single.
    TestHost host(kConnTcp,
                  R"([{"send": "bytes", "hex": "fffd1f410d0042"}, {"expect": "bytes", "hex": "78ff79"}])",
                  {"--port-range", "3000", "3999"});
    Connect(host.port);
    // The shown text ends at the zero after CR, so the host's B is missing from it.
    ASSERT_TRUE(WaitText(std::string("MSG|\xFF\xFD\x1F"
                                     "A\r|")));
    LineWrite("x\xFFy");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

} // namespace
