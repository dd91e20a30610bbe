// pppd_test.cpp: the pppd backend. The modem dial against a scripted modem on a pseudo-terminal; the
// argument vector and the private file that carries the password; a dial through RasDialA that the
// modem refuses; and, where the machine allows it (root, pppd, kernel PPP), a PPP link brought up
// against a second pppd over two pseudo-terminals joined by a relay.
#include "platform/core/tests/test_window.h"
#include "platform/ras/modem_port.h"
#include "platform/ras/pppd_backend.h"
#include "platform/ras/pppd_command.h"
#include "platform/ras/tests/ras_fixture.h"
#include "tests/support/test_paths.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Tests the modem dial, the pppd command line and the whole backend with pseudo-terminals standing
// for serial ports. The ModemDial cases call DialModem on the slave side of a Pty while
// ScriptedModem answers on the master side from its own thread. The PppdDial and PppdLog cases go
// through RasDialA: the registry maps a COM port to a slave path, and the states come back as
// messages that window_ keeps until PumpUntil has seen enough of them. ScriptedModem and Relay
// threads must end before their Pty closes, so they are declared after it and destroyed first.
extern char** environ;

namespace {

// A pseudo-terminal pair: the program side (slave) is a terminal like a serial port.
struct Pty {
    // The slave can be opened only after grantpt and unlockpt, so the order of these calls
    // matters.
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::grantpt(master);
        ::unlockpt(master);
        // ptsname returns a static buffer that the next Pty overwrites, so the path is copied into
        // a string at once.
        slavePath = ::ptsname(master);
        // Held open so that the master sees no hang-up before the program opens its side.
        slaveKeep = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Pty() {
        ::close(slaveKeep);
        ::close(master);
    }
    int master = -1;
    int slaveKeep = -1;
    std::string slavePath;
};

// Plays a modem on the master side: reads one command line up to CR, keeps it, answers.
class ScriptedModem {
public:
    // The thread starts in the body, when all the members that Play uses are already initialised.
    ScriptedModem(int master, std::string answer) : master_(master), answer_(std::move(answer)) {
        thread_ = std::thread([this] { Play(); });
    }
    // Play looks at done_ between polls of 50 ms, so the join is short even when no command came.
    ~ScriptedModem() {
        done_ = true;
        thread_.join();
    }
    // Waits for Play to return, so call it only once a command ending in CR has been sent; without
    // a CR the join would not end.
    std::string Command() {
        thread_.join();
        // An empty thread takes the place of the joined one, because the destructor joins again
        // and join throws on a thread that is not joinable.
        thread_ = std::thread([] {});
        return command_;
    }

private:
    void Play() {
        char c = 0;
        while (!done_) {
            pollfd fds = {master_, POLLIN, 0};
            // A timeout or a failed read goes back to the check of done_. Reading single bytes
            // stops exactly at the CR and leaves later input unread.
            if (::poll(&fds, 1, 50) <= 0 || ::read(master_, &c, 1) != 1) {
                continue;
            }
            command_.push_back(c);
            if (c == '\r') {
                // The modem echoes the command before its answer.
                const std::string reply = command_ + "\r\n" + answer_;
                // For ATDT01410 and the answer BUSY this sends ATDT01410, CR, CR LF, BUSY, CR LF,
                // so the dialler has to pass over the echo and an empty line to find the answer.
                [[maybe_unused]] const ssize_t n = ::write(master_, reply.data(), reply.size());
                return;
            }
        }
    }

    int master_;
    std::string answer_;
    // Filled by Play without a lock; the test may read it only after the join in Command.
    std::string command_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The read end, fds[0], goes to DialModem as its stop signal; a byte written to fds[1] ends the
// wait.
struct StopPipe {
    StopPipe() { [[maybe_unused]] const int rc = ::pipe2(fds, O_CLOEXEC); }
    ~StopPipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

TEST(ModemDial, TheModemsAnswerDecidesTheDial) {
    struct Case {
        const char* answer;
        DWORD expected;
    };
    // RING and the empty line after it must be passed over until BUSY decides. CONNECT counts
    // alone or followed by a speed, but CONNECTED does not, so a bare prefix match would break the
    // last case.
    const Case cases[] = {
        {"CONNECT 57600\r\n", ERROR_SUCCESS},      {"CONNECT\r\n", ERROR_SUCCESS},
        {"RING\r\n\r\nBUSY\r\n", ERROR_LINE_BUSY}, {"NO CARRIER\r\n", ERROR_NO_CARRIER},
        {"NO ANSWER\r\n", ERROR_NO_ANSWER},        {"NO DIALTONE\r\n", ERROR_NO_DIALTONE},
        {"NO DIAL TONE\r\n", ERROR_NO_DIALTONE},   {"ERROR\r\n", ERROR_FROM_DEVICE},
        {"CONNECTED\r\n", ERROR_NO_ANSWER}, // not an answer: the wait runs out
    };
    for (const Case& c : cases) {
        Pty pty;
        const int port = platform::OpenModemPort(pty.slavePath, 57600);
        ASSERT_GE(port, 0);
        StopPipe stop;
        ScriptedModem modem(pty.master, c.answer);
        // Nothing is written to the stop pipe here, so the dial ends by an answer or by the limit
        // in the last argument.
        EXPECT_EQ(platform::DialModem(port, "ATDT01410\r", stop.fds[0], 300), c.expected) << c.answer;
        EXPECT_EQ(modem.Command(), "ATDT01410\r");
        ::close(port);
    }
}

// No modem plays on the master, so only the stop byte or the limit can end the wait. The limit of
// 30000 lies far beyond the 50 ms of the stopper, and the error code tells which of the two ended
// it.
TEST(ModemDial, AStopEndsTheWaitAtOnce) {
    Pty pty;
    const int port = platform::OpenModemPort(pty.slavePath, 115200);
    ASSERT_GE(port, 0);
    StopPipe stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        [[maybe_unused]] const ssize_t n = ::write(stop.fds[1], "x", 1);
    });
    EXPECT_EQ(platform::DialModem(port, "ATDT1\r", stop.fds[0], 30000),
              static_cast<DWORD>(ERROR_USER_DISCONNECTION));
    stopper.join();
    ::close(port);
    EXPECT_EQ(platform::OpenModemPort("/dev/null", 57600), -1); // not a terminal
}

TEST(PppdCommand, ThePasswordGoesOnlyIntoAPrivateFile) {
    platform::DialRequest request;
    request.device.portPath = "/dev/ttyS2";
    request.baudRate = 115200;
    request.entryOptions = 0x218;
    request.userName = "member01";
    request.password = "pa\"ss\\w\nrd";

    platform::PppdSecretFile secret(request.password);
    ASSERT_FALSE(secret.path().empty());
    struct stat info {};
    ASSERT_EQ(::stat(secret.path().c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits, here access for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string folder = secret.path().substr(0, secret.path().rfind('/'));
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::ifstream in(secret.path());
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quote and the backslash each gain a backslash, and the newline becomes \012, its octal
    // code, so the password stays on one line of the file.
    EXPECT_EQ(content, "password \"pa\\\"ss\\\\w\\012rd\"\n");

    const std::vector<std::string> args = platform::PppdArguments(request, secret.path());
    const std::vector<std::string> expected = {
        "/dev/ttyS2", "115200", "nodetach",     "logfd", "2",        "noauth", "noipdefault",
        "maxfail",    "1",      "defaultroute", "user",  "member01", "file",   secret.path()};
    EXPECT_EQ(args, expected);
    // The arguments of a running process can be listed with tools such as ps, so not even the
    // start of the password may appear in them.
    for (const std::string& arg : args) {
        EXPECT_EQ(arg.find("pa\"ss"), std::string::npos);
    }

    // Without the entry's compression options, and on a pseudo-terminal.
    request.entryOptions = 0;
    request.device.portPath = "/dev/pts/4";
    const std::vector<std::string> plain = platform::PppdArguments(request, "");
    for (const char* word : {"local", "novj", "noccp"}) {
        EXPECT_NE(std::find(plain.begin(), plain.end(), word), plain.end()) << word;
    }
    // userName still holds member01, so it is not an empty name that keeps the user option out of
    // this vector.
    EXPECT_EQ(std::find(plain.begin(), plain.end(), "user"), plain.end());

    // Remove takes the folder as well as the file and clears the path, which then reads as no
    // file.
    secret.Remove();
    EXPECT_NE(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(secret.path().empty());
}

TEST(PppdCommand, ExitCodesBecomeDialUpErrors) {
    EXPECT_EQ(platform::PppdExitError(19), static_cast<DWORD>(ERROR_AUTHENTICATION_FAILURE));
    EXPECT_EQ(platform::PppdExitError(7), static_cast<DWORD>(ERROR_PORT_NOT_AVAILABLE));
    EXPECT_EQ(platform::PppdExitError(16), static_cast<DWORD>(ERROR_DISCONNECTION));
    EXPECT_EQ(platform::PppdExitError(4), static_cast<DWORD>(ERROR_HARDWARE_FAILURE));
    EXPECT_EQ(platform::PppdExitError(1), static_cast<DWORD>(ERROR_UNKNOWN));
}

class PppdDial : public RasFixture {
protected:
    // The base SetUp saves the earlier backend before this one replaces the scripted one, so it
    // has to run first; the base TearDown then restores the saved one while pppd_ still exists.
    void SetUp() override {
        RasFixture::SetUp();
        platform::SetDialBackend(&pppd_);
    }
    // The service's modem attached to this pseudo-terminal.
    static void AttachModem(const std::string& path) {
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", "COM3", path);
    }
    // Pairs the dial state in wParam with the error in lParam, in order of arrival, so that a
    // whole course is compared at once.
    std::vector<std::pair<WPARAM, LPARAM>> Events() const {
        std::vector<std::pair<WPARAM, LPARAM>> events;
        for (const Received& r : window_.received) {
            events.emplace_back(r.wParam, r.lParam);
        }
        return events;
    }

    platform::PppdDialBackend pppd_{"/usr/sbin/pppd", 5000};
    TestWindow window_;
};

TEST_F(PppdDial, ABusyLineEndsTheDialBeforePppdRuns) {
    Pty pty;
    AttachModem(pty.slavePath);
    ASSERT_EQ(WriteEntry(kEntryName, "01410", kPlainModem), ERROR_SUCCESS);
    // The plain modem sits on COM1 in the fixture, while AttachModem maps only COM3, so its port
    // is mapped here.
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", "COM1",
                                  pty.slavePath);
    ScriptedModem modem(pty.master, "BUSY\r\n");
    RASDIALPARAMSA params = Params(kEntryName);
    HRASCONN handle = 0;
    ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                       RasNotifierWindow(window_.GetSafeHwnd()), &handle),
              ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return window_.received.size() >= 4; }));
    using EventList = std::vector<std::pair<WPARAM, LPARAM>>;
    // The failure comes as a second event with the state that was under way: 2 is reported with no
    // error, then again with the busy line. State 3 does not follow.
    EXPECT_EQ(Events(), (EventList{{0, 0}, {1, 0}, {2, 0}, {2, ERROR_LINE_BUSY}}));
    EXPECT_EQ(modem.Command(), "ATDT01410\r");
    ASSERT_TRUE(PumpUntil([] { return Connections().empty(); }));
}

TEST_F(PppdDial, APortThatCannotBeOpenedFailsAtOnce) {
    AttachModem("/nonexistent/port");
    ASSERT_EQ(WriteEntry(kEntryName, "01410", kServiceModem), ERROR_SUCCESS);
    RASDIALPARAMSA params = Params(kEntryName);
    HRASCONN handle = 0;
    // RasDialA itself succeeds although the port cannot be opened; the error reaches the window
    // later, with state 0.
    ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                       RasNotifierWindow(window_.GetSafeHwnd()), &handle),
              ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return window_.received.size() >= 2; }));
    using EventList = std::vector<std::pair<WPARAM, LPARAM>>;
    EXPECT_EQ(Events(), (EventList{{0, 0}, {0, ERROR_PORT_NOT_AVAILABLE}}));
}

// The backend's course with pppd's part played by a stand-in that writes pppd's log lines.
class PppdLog : public PppdDial {
protected:
    void SetUp() override {
        PppdDial::SetUp();
        platform::SetDialBackend(&standIn_);
        // The private folders are made under TMPDIR, so an own folder lets SecretFolders count
        // those of this case alone.
        setenv("TMPDIR", tmp_.path().c_str(), 1);
    }
    void TearDown() override {
        PppdDial::TearDown();
        unsetenv("TMPDIR");
        unsetenv("LUMO_PPPD_COURSE");
    }
    // The private folders for pppd's password that exist now.
    int SecretFolders() const {
        int count = 0;
        for (const auto& item : std::filesystem::directory_iterator(tmp_.path())) {
            // rfind from position 0 tests for a prefix, and the comparison adds 1 for a match and
            // 0 otherwise.
            count += item.path().filename().string().rfind("lumo-ppp-", 0) == 0;
        }
        return count;
    }

    platform::PppdDialBackend standIn_{lumo::test::BuildPath(PPPD_STAND_IN), 5000};
    TempFolder tmp_;
};

TEST_F(PppdLog, PppdsLogLinesAreTheStatesAndItsEndIsTheLinksEnd) {
    struct Case {
        const char* course;
        const char* user;
        std::vector<std::pair<WPARAM, LPARAM>> expected; // after open port, port opened, device connected x2
    };
    // In the auth-fail course the Connect line gives state 5 and the refused password gives 5
    // again with the error. The hangup course gets through 14 to 0x2000, so its end is reported as
    // the separate state 0x2001.
    const Case cases[] = {
        {"hangup", "member01", {{5, 0}, {14, 0}, {0x2000, 0}, {0x2001, ERROR_DISCONNECTION}}},
        {"auth-fail", "member01", {{5, 0}, {5, ERROR_AUTHENTICATION_FAILURE}}},
        // Without a user there is no password file, which the stand-in takes for an option error.
        {"", "", {{4, ERROR_UNKNOWN}}},
    };
    for (const Case& c : cases) {
        Pty pty;
        AttachModem(pty.slavePath);
        ASSERT_EQ(WriteEntry(kEntryName, "", kServiceModem), ERROR_SUCCESS);
        setenv("LUMO_PPPD_COURSE", c.course, 1);
        // window_ serves all the turns of the loop; events left from an earlier one would count
        // towards the expected number.
        window_.received.clear();
        RASDIALPARAMSA params = Params(kEntryName);
        std::strcpy(params.szUserName, c.user);
        HRASCONN handle = 0;
        ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                           RasNotifierWindow(window_.GetSafeHwnd()), &handle),
                  ERROR_SUCCESS);
        // State 2 is missing because the entry has no number to dial. With these four, the hangup
        // course makes eight events, auth-fail six and the case without a user five.
        std::vector<std::pair<WPARAM, LPARAM>> expected = {{0, 0}, {1, 0}, {3, 0}, {4, 0}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        ASSERT_TRUE(PumpUntil([&] { return window_.received.size() >= expected.size(); })) << c.course;
        EXPECT_EQ(Events(), expected) << c.course;
        // The connection must be gone before this turn's Pty closes and the next turn dials
        // through COM3 again.
        ASSERT_TRUE(PumpUntil([] { return Connections().empty(); }));
        EXPECT_EQ(SecretFolders(), 0) << c.course;
    }
}

TEST_F(PppdLog, ThePasswordFileGoesOnceTheLinkIsUpAndHangUpEndsPppd) {
    Pty pty;
    AttachModem(pty.slavePath);
    ASSERT_EQ(WriteEntry(kEntryName, "", kServiceModem), ERROR_SUCCESS);
    RASDIALPARAMSA params = Params(kEntryName);
    HRASCONN handle = 0;
    ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                       RasNotifierWindow(window_.GetSafeHwnd()), &handle),
              ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return window_.received.size() >= 7; }));
    EXPECT_EQ(window_.received.back().wParam, static_cast<WPARAM>(RASCS_Connected));
    EXPECT_EQ(SecretFolders(), 0);
    RASCONNSTATUSA status{};
    status.dwSize = sizeof status;
    ASSERT_EQ(RasGetConnectStatusA(handle, &status), ERROR_SUCCESS);
    EXPECT_EQ(status.rasconnstate, RASCS_Connected);

    EXPECT_EQ(RasHangUpA(handle), ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([] { return Connections().empty(); }));
    ASSERT_TRUE(DrainQueue());
    // A hang-up asked for by the program sends no event of its own; the queue is drained first so
    // that a late one would be counted.
    EXPECT_EQ(window_.received.size(), 7u);
}

// Copies bytes both ways between two pseudo-terminal masters until stopped.
class Relay {
public:
    Relay(int a, int b) : thread_([this, a, b] { Run(a, b); }) {}
    ~Relay() {
        done_ = true;
        thread_.join();
    }

private:
    void Run(int a, int b) {
        char buffer[4096];
        while (!done_) {
            pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            if (::poll(fds, 2, 50) <= 0) {
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                if (fds[i].revents & POLLIN) {
                    const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                    if (n > 0) {
                        // With i at 0 the bytes came from a and go to fds[1], which is b; with i
                        // at 1 they go the other way.
                        [[maybe_unused]] const ssize_t w =
                            ::write(fds[1 - i].fd, buffer, static_cast<std::size_t>(n));
                    }
                }
            }
        }
    }

    // Declared before thread_ because members are initialised in declaration order and Run reads
    // this flag as soon as the thread starts.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Why a real PPP link cannot be brought up here, or empty when it can.
std::string WhyNoRealLink() {
    if (::geteuid() != 0) {
        return "not running as root";
    }
    if (::access("/usr/sbin/pppd", X_OK) != 0) {
        return "pppd is not installed";
    }
    // The device is really opened, since its node can exist while the kernel has no PPP driver
    // behind it.
    const int ppp = ::open("/dev/ppp", O_RDWR | O_CLOEXEC);
    if (ppp < 0) {
        return "the kernel offers no PPP (/dev/ppp does not open)";
    }
    ::close(ppp);
    return {};
}

TEST_F(PppdDial, ALinkComesUpAgainstASecondPppd) {
    const std::string why = WhyNoRealLink();
    if (!why.empty()) {
        GTEST_SKIP() << "skipped, a real PPP link needs root, pppd and kernel PPP: " << why;
    }
    Pty client;
    Pty server;
    AttachModem(client.slavePath);
    // No number: the line is connected already, as a null-modem cable would be.
    ASSERT_EQ(WriteEntry(kEntryName, "", kServiceModem), ERROR_SUCCESS);
    Relay relay(client.master, server.master);

    std::vector<std::string> args = {
        "/usr/sbin/pppd", server.slavePath,        "57600",   "nodetach", "noauth", "local", "nocrtscts",
        "nolock",         "10.231.0.1:10.231.0.2", "maxfail", "1"};
    // The pointers lead into the strings of args, which must stay unchanged until posix_spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t peer = 0;
    ASSERT_EQ(::posix_spawn(&peer, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    RASDIALPARAMSA params = Params(kEntryName);
    params.szUserName[0] = '\0'; // the peer asks for no authentication
    HRASCONN handle = 0;
    ASSERT_EQ(RasDialA(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                       RasNotifierWindow(window_.GetSafeHwnd()), &handle),
              ERROR_SUCCESS);
    // An error ends the wait as well as a connection, so up alone does not prove the link; the
    // checks of the last event do.
    const bool up = PumpUntil(
        [&] {
            return !window_.received.empty() &&
                   (window_.received.back().wParam == RASCS_Connected || window_.received.back().lParam != 0);
        },
        30000);
    EXPECT_TRUE(up);
    ASSERT_FALSE(window_.received.empty());
    EXPECT_EQ(window_.received.back().wParam, static_cast<WPARAM>(RASCS_Connected));
    EXPECT_EQ(window_.received.back().lParam, 0);

    EXPECT_EQ(RasHangUpA(handle), ERROR_SUCCESS);
    EXPECT_TRUE(PumpUntil([] { return Connections().empty(); }, 20000));
    ::kill(peer, SIGTERM);
    int status = 0;
    ::waitpid(peer, &status, 0);
}

} // namespace
