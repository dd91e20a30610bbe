// ras_comm.cpp: the switch's port operations and the pause that keeps messages flowing.
#include "libs/dialswap/ras_comm.h"

#include "platform/prompt/prompt.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace dialswap {

// Drives a modem on a serial port that the caller has opened, one command and one reply at a time.
// Open has to succeed first; until then Write fails and ReadChar reports a time-out. WaitForReply
// picks the reply word out of the bytes that ReadChar delivers. PumpingPause runs a local event
// loop, so timers and handlers may run before it returns, while the sleeps and reads of RasComm
// block the thread.
void PumpingPause(DWORD ms) {
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

bool RasComm::Open(HANDLE port, OVERLAPPED* readOverlapped, OVERLAPPED* writeOverlapped) {
    // Cleared first, so a failed Open leaves the object closed even if it held a port before.
    port_ = nullptr;
    state_ = DCB{};
    state_.DCBlength = sizeof state_;
    if (!GetCommState(port, &state_)) {
        char text[64];
        std::snprintf(text, sizeof text, "ERROR CODE %d", static_cast<int>(GetLastError()));
        platform::AfxMessageBox(text);
        return false;
    }
    port_ = port;
    read_ = readOverlapped;
    write_ = writeOverlapped;
    EscapeCommFunction(port_, SETDTR);
    EscapeCommFunction(port_, SETRTS);
    return true;
}

bool RasComm::Write(std::string_view text) {
    if (port_ == nullptr) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(port_, text.data(), static_cast<DWORD>(text.size()), &written, write_);
    return ok && written == text.size();
}

bool RasComm::WriteSlowly(std::string_view text) {
    for (const char c : text) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!Write(std::string_view(&c, 1))) {
            return false;
        }
    }
    return true;
}

int RasComm::ReadChar(DWORD ms, char& c) {
    if (port_ == nullptr) {
        return kTimedOut;
    }
    // Returns as soon as one byte is there, waiting at most ms.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, ms, 0, 0};
    // Set again at every read, because ms differs from call to call.
    SetCommTimeouts(port_, &timeouts);
    DWORD got = 0;
    if (!ReadFile(port_, &c, 1, &got, read_) || got != 1) {
        return kTimedOut;
    }
    return 0;
}

int RasComm::WaitForReply(DWORD ms) {
    static constexpr std::array<std::string_view, 3> kReplies{"OK", "ERROR", "CONNECT"};
    std::array<std::size_t, 3> matched{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return kTimedOut;
        }
        char c = 0;
        // A single read waits at most 1000 ms, or less when the deadline is nearer, so a 3000 ms
        // wait on a silent line takes several reads.
        if (ReadChar(static_cast<DWORD>(std::min<long long>(left.count(), 1000)), c) != 0) {
            continue;
        }
        for (std::size_t i = 0; i < kReplies.size(); ++i) {
            // A character that does not fit sends that reply back to its start.
            matched[i] = c == kReplies[i][matched[i]] ? matched[i] + 1 : 0;
            // After CR and LF, "O" brings the first counter to 1 and "K" to 2, its full length, so
            // index 0 (kReplyOk) is returned. The order of kReplies must therefore match the
            // kReply constants.
            if (matched[i] == kReplies[i].size()) {
                return static_cast<int>(i);
            }
        }
    }
}

int RasComm::Close() {
    if (port_ == nullptr) {
        return kCloseFailed;
    }
    PurgeComm(port_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    const BOOL closed = CloseHandle(port_);
    // Forgotten even when closing failed, so a second Close returns kCloseFailed and does not
    // touch the handle again.
    port_ = nullptr;
    return closed ? 0 : kCloseFailed;
}

} // namespace dialswap
