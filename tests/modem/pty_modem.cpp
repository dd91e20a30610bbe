// pty_modem.cpp: a developer tool that puts the scripted modem behind a pseudo-terminal, so the client
// can be run by hand over a real serial device. It copies bytes between the given pty and the computer
// end of a virtual pair whose modem end is the scripted modem; a connected call relays to the test
// host on the loopback when a port is given, else the far end stays silent.
#include "platform/serial/serial_port.h"
#include "platform/serial/virtual_port.h"
#include "tests/modem/scripted_modem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

bool WriteAll(int fd, const BYTE* data, DWORD count) {
    while (count > 0) {
        const ssize_t n = write(fd, data, count);
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
        if (n > 0) {
            data += n;
            count -= static_cast<DWORD>(n);
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--host-port") == 0)) {
        std::fprintf(stderr, "usage: %s <pty-path> [--host-port N]\n", argv[0]);
        return 2;
    }
    const int hostPort = argc == 4 ? std::atoi(argv[3]) : 0;
    const int fd = open(argv[1], O_RDWR | O_NOCTTY);
    termios tio{};
    if (fd < 0 || tcgetattr(fd, &tio) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);

    auto pair = std::make_shared<platform::VirtualSerialPair>();
    lumotest::ScriptedModem modem(pair);
    if (hostPort > 0) {
        modem.SetPeerFactory(
            [hostPort](const std::string&) { return std::make_unique<lumotest::TcpPeer>(hostPort); });
    }
    DWORD error = 0;
    std::unique_ptr<platform::SerialPort> port = pair->OpenComputerEnd(error);
    // Reads return as soon as one byte is there, or after 100 ms, so the copier sees a stop in time.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 100, 0, 0};
    if (!port || port->SetTimeouts(timeouts) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot open the virtual port (error %u)\n", static_cast<unsigned>(error));
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::thread toPty([&] {
        BYTE buffer[4096];
        while (!g_stop) {
            DWORD done = 0;
            port->Read(buffer, sizeof buffer, done);
            if (done > 0 && !WriteAll(fd, buffer, done)) {
                g_stop = true;
            }
        }
    });
    BYTE buffer[4096];
    while (!g_stop) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            // The other end of the pty closed; wait for it to come back rather than spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        DWORD done = 0;
        port->Write(buffer, static_cast<DWORD>(n), done);
    }
    toPty.join();
    port->Close();
    close(fd);
    return 0;
}
