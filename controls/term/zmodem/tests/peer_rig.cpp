// peer_rig.cpp: pipes, peers and file helpers of the transfer tests (peer_rig.h).
#include "controls/term/zmodem/tests/peer_rig.h"

#include "platform/registry/registry.h"
#include "platform/serial/port_names.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs one end of a transfer inside the test and a separate program at the other. FdLink turns
// non-blocking descriptor calls into the link's return codes. StartPeer spawns the program with
// the given descriptors as its standard input and output, and Peer::Wait polls for its exit and
// collects it. The remaining helpers produce repeatable test data, move it to and from files, and
// put a device into the registry.
extern char** environ;

namespace term::test {

// Takes over both descriptors, which the destructor closes; they may be one and the same, and are
// then closed once. O_NONBLOCK is added to the flags already set. It belongs to the open file
// description, so duplicates of these descriptors stop blocking too.
FdLink::FdLink(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {
    ::fcntl(readFd_, F_SETFL, ::fcntl(readFd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(writeFd_, F_SETFL, ::fcntl(writeFd_, F_GETFL) | O_NONBLOCK);
}

FdLink::~FdLink() {
    ::close(readFd_);
    if (writeFd_ != readFd_) {
        ::close(writeFd_);
    }
}

void FdLink::GetQueueStatus(GFQueueStatus& status) {
    // Stays 0 if the ioctl fails, so a broken descriptor reads as an empty queue.
    int waiting = 0;
    ::ioctl(readFd_, FIONREAD, &waiting);
    status.inputCount = waiting;
    status.outputCount = 0;
}

// May take fewer bytes than asked; the caller has to offer the rest again. A full pipe gives 0,
// not an error.
int FdLink::WriteData(const void* bytes, int count) {
    const ssize_t n = ::write(writeFd_, bytes, static_cast<std::size_t>(count));
    if (n < 0) {
        return errno == EAGAIN ? 0 : -801;
    }
    return static_cast<int>(n);
}

int FdLink::ReadChar() {
    unsigned char c = 0;
    const int n = ReadData(&c, 1);
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be mistaken for a negative code.
    // Nothing waiting becomes -802, and a link error passes through as -801.
    return n == 1 ? c : n == 0 ? -802 : n;
}

int FdLink::ReadData(void* buffer, int count) {
    const ssize_t n = ::read(readFd_, buffer, static_cast<std::size_t>(count));
    if (n < 0) {
        return errno == EAGAIN ? 0 : -801;
    }
    // A read of 0 bytes means the writing side is closed, which counts as a link error; a line
    // that is merely quiet took the EAGAIN path and gave 0.
    return n == 0 ? -801 : static_cast<int>(n);
}

int FdLink::ClearQueue() {
    char sink[4096];
    // Ends on an empty pipe only because the descriptor does not block.
    while (::read(readFd_, sink, sizeof sink) > 0) {
    }
    return 1;
}

int Peer::Wait(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // A peer ended by a signal gives 128 plus its number, so SIGKILL (9) gives 137. After
            // the limit it is killed, and a blocking waitpid then collects it so that no zombie
            // stays.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

void Peer::Signal(int signal) const {
    ::kill(pid, signal);
}

// args[0] is the program, looked up on PATH, so args must not be empty. The caller keeps inFd and
// outFd and closes its own copies. If the spawn fails, the returned pid stays -1.
Peer StartPeer(const std::vector<std::string>& args, const std::filesystem::path& folder, int inFd,
               int outFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the new descriptor, so inFd and outFd may carry that flag and
    // still reach the peer.
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    Peer peer;
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        peer.pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    return peer;
}

void RecordingMonitor::NewFile() {
    LETransferMonitor::NewFile();
    // fileIndex counts from 0: the first of three files is recorded as 1/3.
    captions.push_back(std::to_string(fileIndex + 1) + "/" + std::to_string(totalFiles));
}

int RecordingMonitor::GetCancelStatus() {
    if (onCheck) {
        // Runs before the status is read, so a cancel set by the callback counts in this same
        // check.
        onCheck(*this);
    }
    return cancelStatus;
}

void RegisterCom9(const char* device) {
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key);
    // The size of a REG_SZ value includes its terminating zero, hence the + 1.
    RegSetValueEx(key, "COM9", 0, REG_SZ, reinterpret_cast<const BYTE*>(device),
                  static_cast<DWORD>(std::strlen(device) + 1));
    RegCloseKey(key);
}

// A missing file gives an empty string, just as an empty file does.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same size and seed give the same bytes, and a shorter result is a prefix of a longer one.
// Bits 16 to 23 are taken because the low bits of such a generator repeat quickly. Seed 0 starts
// at x = 1, steps to 1103527590, and yields 0xC6 first.
std::string Patterned(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return bytes;
}

std::int64_t FileTime(const std::filesystem::path& path) {
    // Zeroed first, so a file that cannot be examined gives time 0.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtime;
}

void SetFileTime(const std::filesystem::path& path, std::int64_t seconds) {
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace term::test
