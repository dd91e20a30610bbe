// modem_port.cpp: opening a modem's port and the dial command's answer, over termios and poll.
#include "platform/ras/modem_port.h"

#include "platform/ras/ras.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

// Turns a device path and a speed into an open raw terminal, then talks to the modem on it in text
// lines. OpenModemPort comes first and hands back a descriptor that the caller owns and must
// close. DialModem then sends the command through WriteAll and gathers the reply into lines, which
// AnswerError judges until one decides or the time runs out. Both waits also poll stopFd without
// reading it, so one byte there keeps ending later waits too. A speed that is not in the table,
// such as 14400, opens the port at 57600.
speed_t Speed(DWORD baudRate) {
    struct Pair {
        DWORD baud;
        speed_t speed;
    };
    constexpr Pair kSpeeds[] = {{300, B300},       {1200, B1200},    {2400, B2400},   {4800, B4800},
                                {9600, B9600},     {19200, B19200},  {38400, B38400}, {57600, B57600},
                                {115200, B115200}, {230400, B230400}};
    for (const Pair& pair : kSpeeds) {
        if (pair.baud == baudRate) {
            return pair.speed;
        }
    }
    return B57600;
}

// The error a modem's answer line means; 1 for a line that decides nothing.
constexpr DWORD kUndecided = 1;

// Trailing blanks are cut, then the line must match a table text exactly, case included. "CONNECT
// 57600" gives 0 because it starts with "CONNECT " and a blank; "CONNECTED" and "BUSY 2" give 1,
// as does an empty line.
DWORD AnswerError(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    struct Answer {
        const char* text;
        DWORD error;
    };
    constexpr Answer kAnswers[] = {{"CONNECT", ERROR_SUCCESS},         {"BUSY", ERROR_LINE_BUSY},
                                   {"NO ANSWER", ERROR_NO_ANSWER},     {"NO CARRIER", ERROR_NO_CARRIER},
                                   {"NO DIALTONE", ERROR_NO_DIALTONE}, {"NO DIAL TONE", ERROR_NO_DIALTONE},
                                   {"ERROR", ERROR_FROM_DEVICE}};
    for (const Answer& answer : kAnswers) {
        const std::string text = answer.text;
        // "CONNECT" may carry the speed after it; the others stand alone.
        if (line == text || (answer.error == ERROR_SUCCESS && line.rfind(text + " ", 0) == 0)) {
            return answer.error;
        }
    }
    return kUndecided;
}

bool WriteAll(int fd, const std::string& bytes, int stopFd) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        // Reached when the port takes nothing at the moment: wait up to a second for room, then
        // try again from the first unsent byte.
        pollfd fds[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, 1000) > 0 && (fds[1].revents & POLLIN)) {
            return false;
        }
    }
    return true;
}

} // namespace

int OpenModemPort(const std::string& path, DWORD baudRate) {
    // Without O_NONBLOCK the open itself could wait for a carrier, which is not there before
    // dialing.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return -1;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD | HUPCL;
    // With VMIN at 1 a non-blocking read that finds nothing fails with EAGAIN instead of returning
    // 0, so DialModem can take 0 to mean that the line is gone.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetspeed(&tio, Speed(baudRate));
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

DWORD DialModem(int portFd, const std::string& command, int stopFd, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!WriteAll(portFd, command, stopFd)) {
        return ERROR_USER_DISCONNECTION;
    }
    std::string line;
    for (;;) {
        // Worked out again each round, so echoes and "RING" lines cannot stretch the wait for an
        // answer.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return ERROR_NO_ANSWER;
        }
        pollfd fds[2] = {{portFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, static_cast<int>(left)) <= 0) {
            continue;
        }
        if (fds[1].revents & POLLIN) {
            return ERROR_USER_DISCONNECTION;
        }
        // A hang-up may come with bytes still unread. Those are read first, since they can hold
        // the deciding answer.
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL) && !(fds[0].revents & POLLIN)) {
            return ERROR_PORT_OR_DEVICE;
        }
        char buffer[256];
        const ssize_t n = ::read(portFd, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            return ERROR_PORT_OR_DEVICE;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c != '\r' && c != '\n') {
                // A modem's answer is short; a longer line is noise that decides nothing.
                if (line.size() < 128) {
                    line.push_back(c);
                }
                continue;
            }
            // An answer may be spread over several reads, so line outlives the buffer. The "\r\n"
            // pair ends a line twice; the second one is empty and decides nothing.
            const DWORD error = AnswerError(line);
            line.clear();
            if (error != kUndecided) {
                return error;
            }
        }
    }
}

} // namespace platform
