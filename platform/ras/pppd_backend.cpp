// pppd_backend.cpp: a pppd session: port, modem dial, pppd started with posix_spawn, its log read
// on the connection's thread until it ends.
#include "platform/ras/pppd_backend.h"

#include "platform/ras/modem_port.h"
#include "platform/ras/pppd_command.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one dial-up connection from opening the port to the end of the pppd process, reporting each
// stage. Open only builds the session; Run does the work on the caller's thread and blocks until
// the link ends, while Stop may come from another thread. Stop leaves its mark in three ways: a
// flag that silences reports, a byte in a pipe that wakes the modem dial, and a SIGTERM for a
// running pppd. The mutex guards the flag, the stop time and the process id, which both threads
// use. The child process gets this process's environment.
extern char** environ;

namespace platform {
namespace {

// How long pppd may take to end after it was asked to, before it is killed.
constexpr auto kStopGrace = std::chrono::seconds(10);

// pppd's exit codes.
constexpr int kExitNotRoot = 3;
constexpr int kExitNoKernelSupport = 4;
constexpr int kExitLockFailed = 6;
constexpr int kExitOpenFailed = 7;
constexpr int kExitNegotiationFailed = 10;
constexpr int kExitPeerAuthFailed = 11;
constexpr int kExitPeerDead = 15;
constexpr int kExitHangup = 16;
constexpr int kExitAuthToPeerFailed = 19;

// Owns one descriptor and closes it on destruction or Reset; -1 means none. It cannot be copied,
// since two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

class PppdSession final : public DialSession {
public:
    PppdSession(std::string program, int dialTimeoutMs, DialRequest request)
        : program_(std::move(program)), dialTimeoutMs_(dialTimeoutMs), request_(std::move(request)) {
        int fds[2];
        // The byte Stop writes is never read, so the read end stays readable and a dial begun
        // after Stop ends too. If the pipe fails, both ends stay -1 and Run refuses to start.
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
            stopRead_.Reset(fds[0]);
            stopWrite_.Reset(fds[1]);
        }
    }

    void Run(DialReporter& reporter) override {
        reporter_ = &reporter;
        Report(RASCS_OpenPort, 0);
        // Kept open until Run returns, through pppd's whole life. The port is set to HUPCL, so a
        // last close between dialing and pppd's own open would drop the call.
        Fd port(OpenModemPort(request_.device.portPath, request_.baudRate));
        if (port.get() < 0 || stopRead_.get() < 0) {
            Report(RASCS_OpenPort, ERROR_PORT_NOT_AVAILABLE);
            return;
        }
        Report(RASCS_PortOpened, 0);
        // Without a number there is nothing to dial, and pppd starts straight on the open port.
        if (!request_.phoneNumber.empty()) {
            Report(RASCS_ConnectDevice, 0);
            const DWORD error = DialModem(port.get(), DialCommand(request_.device, request_.phoneNumber),
                                          stopRead_.get(), dialTimeoutMs_);
            if (error != ERROR_SUCCESS) {
                Report(RASCS_ConnectDevice, error);
                return;
            }
        }
        Report(RASCS_DeviceConnected, 0);
        Report(RASCS_AllDevicesConnected, 0);
        // Avoids starting pppd after a stop during the dial; RunPppd catches a stop that comes
        // later than this check.
        if (!Stopped()) {
            RunPppd();
        }
    }

    void Stop() override {
        std::lock_guard lock(mutex_);
        // A second Stop changes nothing, so it cannot move stopAt_ and lengthen the grace period.
        if (stopped_) {
            return;
        }
        stopped_ = true;
        stopAt_ = std::chrono::steady_clock::now();
        if (stopWrite_.get() >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(stopWrite_.get(), "x", 1);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
        }
    }

private:
    // The state is recorded even after a stop, because log handling still depends on it. The
    // reporter is called with the mutex released, so it may call Stop without a deadlock.
    void Report(RASCONNSTATE state, DWORD error) {
        state_ = state;
        if (!Stopped()) {
            reporter_->Report(state, error);
        }
    }

    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

    void RunPppd() {
        std::optional<PppdSecretFile> secret;
        if (!request_.userName.empty()) {
            secret.emplace(request_.password);
            // With a user name but no password file pppd could not authenticate, so the dial ends
            // here.
            if (secret->path().empty()) {
                Report(state_, ERROR_UNKNOWN);
                return;
            }
        }
        int logFds[2];
        if (::pipe2(logFds, O_CLOEXEC) != 0) {
            Report(state_, ERROR_UNKNOWN);
            return;
        }
        Fd logRead(logFds[0]);
        Fd logWrite(logFds[1]);
        const pid_t pid = Spawn(secret ? secret->path() : std::string(), logWrite.get());
        // The child has its own copy by now. While this one stayed open, FollowLog would never see
        // the end of the log.
        logWrite.Reset();
        if (pid <= 0) {
            Report(state_, ERROR_UNKNOWN);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            pid_ = pid;
            // A Stop that came before pid_ was set found no process to signal, so the signal is
            // sent here.
            if (stopped_) {
                ::kill(pid_, SIGTERM);
            }
        }
        FollowLog(logRead.get(), secret);
        int status = 0;
        {
            // From here the process may be reaped: Stop must no longer signal its id.
            std::lock_guard lock(mutex_);
            pid_ = 0;
        }
        // Collects the exit status and leaves no zombie behind; a signal arriving during the wait
        // only restarts it.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (secret) {
            secret->Remove();
        }
        ReportEnd(status);
    }

    // Returns the child's id, or -1 when it could not be started. Descriptors 0 and 1 go to
    // /dev/null, 2 becomes the log pipe, and everything from 3 up is closed in the child.
    pid_t Spawn(const std::string& secretFile, int logFd) {
        std::vector<std::string> args = PppdArguments(request_, secretFile);
        args.insert(args.begin(), program_);
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change or go away before
        // posix_spawn returns.
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, logFd, 2);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        pid_t pid = 0;
        const int rc = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Reads pppd's log lines until it closes its end (it has ended), killing it when it does not end
    // in time after a stop.
    void FollowLog(int logFd, std::optional<PppdSecretFile>& secret) {
        std::string line;
        for (;;) {
            pollfd fds = {logFd, POLLIN, 0};
            // The half-second limit brings a quiet log back to KillWhenOverdue, which could not
            // act during an endless wait. A closed pipe counts as ready and then reads as 0.
            const int ready = ::poll(&fds, 1, 500);
            if (ready <= 0) {
                KillWhenOverdue();
                continue;
            }
            char buffer[512];
            const ssize_t n = ::read(logFd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (n <= 0) {
                return;
            }
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] != '\n') {
                    // Longer lines are cut at 1024 bytes but still end at their newline, so the
                    // next line starts clean.
                    if (line.size() < 1024) {
                        line.push_back(buffer[i]);
                    }
                    continue;
                }
                OnLogLine(line, secret);
                line.clear();
            }
        }
    }

    void KillWhenOverdue() {
        std::lock_guard lock(mutex_);
        if (stopped_ && pid_ > 0 && std::chrono::steady_clock::now() - stopAt_ > kStopGrace) {
            ::kill(pid_, SIGKILL);
        }
    }

    // Log lines only move the state forward, which the comparisons ensure through the enum's
    // order: Authenticate is 5, Authenticated 14 and Connected 0x2000. A repeated "Connect: " line
    // therefore reports nothing new.
    void OnLogLine(const std::string& line, std::optional<PppdSecretFile>& secret) {
        if (line.rfind("Connect: ", 0) == 0 && state_ < RASCS_Authenticate) {
            Report(RASCS_Authenticate, 0);
        } else if (line.find("authentication succeeded") != std::string::npos &&
                   state_ < RASCS_Authenticated) {
            Report(RASCS_Authenticated, 0);
        } else if (line.find("authentication failed") != std::string::npos) {
            authFailed_ = true;
        } else if (line.rfind("remote IP address", 0) == 0 && state_ != RASCS_Connected) {
            // The link is up, so pppd has read its options and the password need not stay on disk.
            if (secret) {
                secret->Remove();
            }
            // A service that asks for no authentication logs no success line, so the missing step
            // is reported before Connected.
            if (state_ < RASCS_Authenticated) {
                Report(RASCS_Authenticated, 0);
            }
            Report(RASCS_Connected, 0);
        }
    }

    // A link that was up ends in Disconnected; otherwise the last state reached is repeated with
    // an error. A logged authentication failure takes priority over the exit code. After a Stop,
    // Report keeps all of this silent.
    void ReportEnd(int status) {
        if (state_ == RASCS_Connected) {
            const bool hangup = WIFEXITED(status) && WEXITSTATUS(status) == kExitHangup;
            Report(RASCS_Disconnected, hangup ? ERROR_DISCONNECTION : ERROR_REMOTE_DISCONNECTION);
        } else if (authFailed_) {
            Report(state_, ERROR_AUTHENTICATION_FAILURE);
        } else {
            Report(state_, WIFEXITED(status) ? PppdExitError(WEXITSTATUS(status)) : ERROR_DISCONNECTION);
        }
    }

    const std::string program_;
    const int dialTimeoutMs_;
    const DialRequest request_;
    Fd stopRead_;
    Fd stopWrite_;
    // The session's thread only.
    DialReporter* reporter_ = nullptr;
    RASCONNSTATE state_ = RASCS_OpenPort;
    bool authFailed_ = false;
    // Shared with Stop.
    std::mutex mutex_;
    bool stopped_ = false;
    std::chrono::steady_clock::time_point stopAt_;
    // Zero whenever there is no process that may be signalled, both before the start and once
    // reaping may begin.
    pid_t pid_ = 0;
};

} // namespace

PppdDialBackend::PppdDialBackend(std::string program, int dialTimeoutMs)
    : program_(std::move(program)), dialTimeoutMs_(dialTimeoutMs) {}

bool PppdDialBackend::Installed() const {
    return ::access(program_.c_str(), X_OK) == 0;
}

std::unique_ptr<DialSession> PppdDialBackend::Open(const DialRequest& request) {
    return std::make_unique<PppdSession>(program_, dialTimeoutMs_, request);
}

// Codes without a case, 0 among them, give ERROR_UNKNOWN, since even a normal exit is a failure
// when the link never came up.
DWORD PppdExitError(int exitCode) {
    switch (exitCode) {
    case kExitNotRoot:
    case kExitNoKernelSupport:
        return ERROR_HARDWARE_FAILURE;
    case kExitLockFailed:
        return ERROR_PORT_ALREADY_OPEN;
    case kExitOpenFailed:
        return ERROR_PORT_NOT_AVAILABLE;
    case kExitNegotiationFailed:
        return ERROR_PPP_NO_PROTOCOLS_CONFIGURED;
    case kExitPeerAuthFailed:
    case kExitAuthToPeerFailed:
        return ERROR_AUTHENTICATION_FAILURE;
    case kExitPeerDead:
        return ERROR_PPP_TIMEOUT;
    case kExitHangup:
        return ERROR_DISCONNECTION;
    default:
        return ERROR_UNKNOWN;
    }
}

} // namespace platform
