// host_e2e_test.cpp: the driver control against the independent test host (tests/host) over a
// loopback socket, with the TCP/IP escape set and with the serial one: requests in blocks, the
// host's error report and resend, CRC errors both ways with resynchronisation, and acknowledgements
// withheld until the fifth time-out drops the line, all under the test clock; and files both ways:
// streamed, resumed, program and upgrade downloads, a refused name, and an upload.
#include "client_side.h"
#include "host_process.h"

#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using hostframe::kConnSerial;
using hostframe::kConnTcp;
using linktest::HostRequestRecord;
using linktest::PumpUntil;
using linktest::SendCommand;
using linktest::SendRecord;
using linktest::TestHost;

// The contents of a transferred file, as the test host makes them.
std::string FilePattern(std::size_t length, std::size_t from = 0) {
    // The pattern repeats every 251 bytes, which does not divide 1024, so a lost, repeated or
    // swapped block shows up: offset 0 holds 0, while offset 1024 holds 20 * 7 = 140.
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((from + i) * 7 % 251);
    }
    return bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so a missing download fails the
    // comparison with its pattern instead of throwing.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The driver with the main client's folders in its profile.
class FolderLinkward : public CLinkwardCtrl {
public:
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override {
        // The profile key doubles as the folder name, so "TempDir" becomes root/TempDir. While
        // root is empty, and for other sections, the caller's default is returned.
        if (std::string(section) == "Path" && !root.empty()) {
            return (root / key).string();
        }
        return defaultValue;
    }
    std::filesystem::path root;
};

// The line as a loopback socket: what the driver writes goes out, what arrives is handed to the
// driver's receiver on the user-interface thread.
class SocketLine : public LineWriter {
public:
    SocketLine(int port, HostLink& link) : link_(link) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // The notifier fires only while the event loop runs, so nothing is received unless the
        // test is pumping events.
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
    }
    ~SocketLine() override { HangUp(); }

    bool Connected() const { return connected_; }

    void WriteLine(std::span<const BYTE> bytes) override {
        // Counts calls, not bytes or successful sends; the time-out test relies on one count for
        // each frame the driver writes.
        ++writes;
        std::string copy(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Works once: the first data frame with the chosen letter is damaged and the letter is
        // cleared, so the resend goes out intact. Index size - 2 is the byte just before the
        // closing CR.
        if (corruptLetter != 0 && copy.size() > 6 && copy[0] == 0x02 && copy[1] == corruptLetter) {
            copy[copy.size() - 2] ^= 0x04; // the CRC's low byte: never turns into a control byte here
            corruptLetter = 0;
        }
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < copy.size()) {
            // send may take only part of the frame, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error, which ends the loop, instead of a SIGPIPE that
            // would kill the test process.
            const ssize_t n = ::send(fd_, copy.data() + sent, copy.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
    }
    bool HasRoom() override { return true; }
    bool CarrierPresent() override { return true; }
    void HangUp() override {
        // The notifier goes before the descriptor is closed, so Qt never watches a closed or
        // reused number. The check on fd_ makes hangUps count real closings: a second call, or the
        // destructor after a hang-up, adds nothing.
        notifier_.reset();
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
            ++hangUps;
        }
    }

    int writes = 0;
    int hangUps = 0;
    char corruptLetter = 0;

private:
    void Read() {
        char buffer[4096];
        // One recv per activation is enough: bytes beyond 4096 keep the socket readable and the
        // notifier fires again. Frames may be cut anywhere, as the receiver keeps its place.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            link_.FrameReceiver(
                std::span(reinterpret_cast<const BYTE*>(buffer), static_cast<std::size_t>(n)));
        } else {
            // A socket closed by the peer stays readable, so an enabled notifier would fire
            // without end. The descriptor stays open and hangUps is unchanged, so only the
            // driver's own hang-up is counted.
            notifier_->setEnabled(false);
        }
    }

    HostLink& link_;
    int fd_ = -1;
    bool connected_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The parameter is the connection type, given both to the test host and to AttachLine, so the two
// ends use the same escape set; the bytes travel over a loopback socket in either case.
class DriverAgainstTestHost : public ::testing::TestWithParam<BYTE> {
protected:
    void SetUp() override { linktest::StartDriver(ctrl_); }
    void TearDown() override { linktest::StopDriver(ctrl_); }

    // A failed ASSERT here leaves only this helper, not the test that called it; the caller's own
    // wait for sessionUp is what then stops the test.
    void Connect(TestHost& host) {
        ASSERT_NE(host.port, 0) << "the test host did not start: " << host.Diagnostics();
        line_ = std::make_unique<SocketLine>(host.port, ctrl_.Session().Link());
        ASSERT_TRUE(line_->Connected());
        ctrl_.Session().Link().AttachLine(line_.get(), GetParam(), false);
    }

    // The length includes the record's closing zero: 2500 means 2499 pattern bytes and a zero.
    void Request(char letter, std::size_t length) { SendRecord(ctrl_, letter, HostRequestRecord(length)); }

    LinkState& State() { return ctrl_.Session().Link().State(); }

    // Members are destroyed from the last to the first: line_ goes before ctrl_, whose link it
    // refers to, and the clock outlives them both.
    platform::TestClock clock;
    FolderLinkward ctrl_;
    std::unique_ptr<SocketLine> line_;
    platform::PromptRecorder recorder_;
};

TEST_P(DriverAgainstTestHost, RequestsResendsAndCrcErrors) {
    // The four_hex fields in the error exchanges are byte counts to resume from. 00000400 is 1024,
    // so Z is resent from there, its last 1476 bytes; W restarts at 0. In the other direction
    // 00000007 is the seven payload bytes of the first C block, which the driver had accepted
    // before the bad CRC.
    const std::string script = R"([
        {"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
        {"expect": "control", "type": "A", "four": "G***", "sub": "B"},
        {"expect": "request", "letter": "X", "length": 2500},
        {"expect": "request", "letter": "Y", "length": 1024},
        {"expect": "request", "letter": "Z", "length": 2500, "ack": false},
        {"send": "control", "type": "B", "four_hex": "00000400", "sub": "B"},
        {"expect": "control", "type": "F", "four_hex": "00000400", "sub": "C"},
        {"send": "control", "type": "A", "four_hex": "00000400", "sub": "B"},
        {"expect": "request", "letter": "Z", "length": 2500, "from": 1024},
        {"expect": "control", "type": "H", "four": "W***", "sub": "D"},
        {"expect": "data", "letter": "W", "length": 100, "sub": "G", "crc_ok": false},
        {"send": "control", "type": "B", "four_hex": "00000000", "sub": "B"},
        {"expect": "control", "type": "F", "four_hex": "00000000", "sub": "C"},
        {"send": "control", "type": "A", "four_hex": "00000000", "sub": "B"},
        {"expect": "request", "letter": "W", "length": 100, "from": 0},
        {"send": "control", "type": "E", "four": "C***", "sub": "A"},
        {"expect": "control", "type": "A", "four": "C***", "sub": "B"},
        {"send": "data", "letter": "C", "payload_hex": "0102031811ff00", "sub": "E"},
        {"send": "data", "letter": "C", "payload_hex": "68656c6c6f", "sub": "G", "bad_crc": true},
        {"expect": "control", "type": "B", "four_hex": "00000007", "sub": "B"},
        {"send": "data", "letter": "C", "payload_hex": "7a7a", "sub": "G"},
        {"send": "control", "type": "F", "four_hex": "00000007", "sub": "C"},
        {"expect": "control", "type": "A", "four_hex": "00000007", "sub": "B"},
        {"send": "data", "letter": "C", "payload_hex": "68656c6c6f", "sub": "G"},
        {"expect": "control", "type": "A", "four_hex": "00000007", "sub": "B"},
        {"expect": "quiet", "seconds": 0.3}
    ])";
    TestHost host(GetParam(), script);
    Connect(host);
    ASSERT_TRUE(PumpUntil([this] { return State().sessionUp; }));
    // Set before the requests are queued, and only for W, so that X, Y and Z arrive intact and the
    // host meets exactly one bad CRC.
    line_->corruptLetter = 'W';
    // All four are handed over without waiting, so the driver has to hold the later ones back
    // until the earlier are acknowledged, through Z's error and resend too.
    Request('X', 2500);
    Request('Y', 1024);
    Request('Z', 2500);
    Request('W', 100);
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    LONG count = 0;
    const LPARAM ring = ctrl_.GetRingBuffPointer(RING_SVCDATA);
    // The call returns the address of the bytes and writes their number through the pointer passed
    // as an LPARAM.
    const LPARAM span = ctrl_.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL);
    // The driver's login text, then the service data: the first block and, after the resume, the
    // block that had failed; the frame between was dropped.
    const std::string held(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
    // Only the end is compared because the login text comes first. The explicit 7 keeps the
    // block's final zero byte, and a "zz" kept by mistake would stand between the two blocks.
    EXPECT_TRUE(held.ends_with(std::string("\x01\x02\x03\x18\x11\xFF\0", 7) + "hello")) << held.size();
    EXPECT_EQ(State().senderState, kSenderIdle);
}

TEST_P(DriverAgainstTestHost, ACommandThatIsTheLetterAloneGoesOutWithAnEmptyRecord) {
    const std::string script = R"([
        {"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
        {"expect": "control", "type": "A", "four": "G***", "sub": "B"},
        {"expect": "request", "letter": "W", "length": 0},
        {"expect": "request", "letter": "Y", "length": 10},
        {"expect": "quiet", "seconds": 0.3}
    ])";
    TestHost host(GetParam(), script);
    Connect(host);
    ASSERT_TRUE(PumpUntil([this] { return State().sessionUp; }));
    // The notice request: no record in the command ring (sent, so that the next record is not
    // yet there when the driver takes the command).
    ctrl_.RecvMsg(WM_HOSTCOMMAND, 'W', GET_RECORD, 1);
    // If W had taken a record from the ring, these 10 bytes would go out under W and the script's
    // length of 0 would fail.
    Request('Y', 10);
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
}

TEST_P(DriverAgainstTestHost, WithheldAcknowledgementsDropTheLine) {
    // The opening frame has sub-code B, and no reply to it is expected, unlike the A used in the
    // other scripts. That keeps the count of writes to the requests alone.
    std::string script = R"([{"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "B"})";
    for (int i = 0; i < 5; ++i) {
        script += R"(, {"expect": "request", "letter": "V", "length": 300, "ack": false})";
    }
    script += R"(, {"expect": "closed"}])";
    TestHost host(GetParam(), script);
    Connect(host);
    ASSERT_TRUE(PumpUntil([this] { return State().sessionUp; }));
    Request('V', 300);
    const DWORD wait = GetParam() == kConnTcp ? 12000 : 15000;
    for (int round = 1; round <= 5; ++round) {
        // A request is two writes, an H control frame and its data frame, so round 3 waits for 6.
        // The clock moves only once both are out, so the wait is measured from this sending.
        ASSERT_TRUE(PumpUntil([&] { return line_->writes == 2 * round; })) << round;
        clock.Advance(wait - 500); // the watch ticks every 500 ms: this tick is still early
        // Lets a due tick run before the check; without it an early resend would go unnoticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(line_->writes, 2 * round) << "resent before the deadline, round " << round;
        // Completes the wait, 11500 + 500 = 12000 on TCP. In rounds 1 to 4 this brings the next
        // resend, in round 5 the hang-up.
        clock.Advance(500);
    }
    ASSERT_TRUE(PumpUntil([this] { return line_->hangUps == 1; }));
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    // One message for the whole failure, not one for each time-out.
    EXPECT_EQ(recorder_.Texts().size(), 1u);
    EXPECT_FALSE(State().sessionUp);
}

TEST_P(DriverAgainstTestHost, FilesBothWays) {
    namespace fs = std::filesystem;
    // The process id keeps test runs side by side apart, and the removal clears what a failed
    // ASSERT may have left, since that skips the clean-up at the end.
    const fs::path root = fs::temp_directory_path() / ("lw_e2e_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* key : {"TempDir", "DownDir", "ExeDir", "TimeDir"}) {
        fs::create_directories(root / key);
    }
    ctrl_.root = root;
    // The first 5000 of 8000 bytes are already there, matching the script's resume value. Each
    // temporary stream closes at the end of its statement, so the file is complete before the
    // driver sees it.
    std::ofstream(root / "DownDir" / "resume.bin", std::ios::binary) << FilePattern(5000);
    std::ofstream(root / "up.bin", std::ios::binary) << FilePattern(2048);
    const std::string script = R"([
        {"send": "control", "type": "D", "four_hex": "472a2a00", "sub": "A"},
        {"expect": "control", "type": "A", "four": "G***", "sub": "B"},
        {"send": "file", "letter": "N", "name": "???clip.dat", "size": 3000, "resume": 0},
        {"send": "file", "letter": "M", "name": "resume.bin", "size": 8000, "resume": 5000},
        {"send": "file", "letter": "M", "name": "$$$tool.exe", "size": 1500, "resume": 0},
        {"send": "file", "letter": "M", "name": ">>>new.pkg", "size": 1200, "resume": 0},
        {"send": "file", "letter": "M", "name": "..\\evil.bin", "size": 1100, "resume": 0},
        {"expect": "control", "type": "H", "four": "E***", "sub": "D"},
        {"expect": "data", "letter": "E", "sub": "G", "length": 6},
        {"send": "control", "type": "A", "four": "****", "sub": "B"},
        {"expect": "upload", "name": "up.bin", "length": 2048, "blocks": [1024, 1024, 0]},
        {"expect": "quiet", "seconds": 0.3}
    ])";
    TestHost host(GetParam(), script);
    Connect(host);
    std::string notices;
    // Notices are gathered across calls, so one that arrives in two parts is still found whole,
    // and none is lost when the ring is emptied.
    auto takeNotices = [&] {
        LONG count = 0;
        const LPARAM ring = ctrl_.GetRingBuffPointer(RING_SVCDATA);
        const LPARAM span = ctrl_.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL);
        notices.append(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
        ctrl_.UpdateRingBuffData(ring, count);
    };
    const std::string refused = std::string("F|..\\evil.bin|") + '\0';
    // The refused file is the last one the script sends, so its notice shows that the downloads
    // are over and the upload can start, as the script expects.
    ASSERT_TRUE(PumpUntil([&] {
        takeNotices();
        return notices.find(refused) != std::string::npos;
    })) << notices.size();
    SendCommand(ctrl_, 'E', "1|" + (root / "up.bin").string() + "|");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    takeNotices();

    const std::string clip = (root / "TempDir" / "clip.dat").string();
    // Each notice is looked for together with its closing zero, so a longer text that merely
    // begins the same does not match. The order of the notices is not checked.
    for (const std::string& notice : {"A|" + clip + "|3000|", "C|" + clip + "|2048|", "B|" + clip + "|3000|",
                                      "T|" + (root / "DownDir" / "resume.bin").string() + "|",
                                      "T|" + (root / "ExeDir" / "tool.exe").string() + "|",
                                      "UPGRADE|" + (root / "TempDir" / "new.pkg").string() + "|",
                                      "T|" + (root / "up.bin").string() + "|"}) {
        EXPECT_NE(notices.find(notice + '\0'), std::string::npos) << notice;
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
    EXPECT_TRUE(ReadFile(clip) == FilePattern(3000));
    EXPECT_TRUE(ReadFile(root / "DownDir" / "resume.bin") == FilePattern(8000));
    EXPECT_TRUE(ReadFile(root / "ExeDir" / "tool.exe") == FilePattern(1500));
    EXPECT_TRUE(ReadFile(root / "TempDir" / "new.pkg") == FilePattern(1200));
    // Stepping up from DownDir would put the file in root, and one level more in the temporary
    // folder, so both are checked.
    EXPECT_FALSE(fs::exists(root / "evil.bin"));
    EXPECT_FALSE(fs::exists(root.parent_path() / "evil.bin"));
    EXPECT_EQ(State().senderState, kSenderIdle);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Lines, DriverAgainstTestHost, ::testing::Values(kConnTcp, kConnSerial),
                         [](const auto& info) { return info.param == kConnTcp ? "Tcp" : "SerialEscapes"; });

} // namespace
