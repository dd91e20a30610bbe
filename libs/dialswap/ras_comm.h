// ras_comm.h: RasComm, the PPP-switching library's view of a serial port that its caller opened:
// AT commands out, modem replies in with time-outs, and closing the port when the line is handed to
// dial-up networking. It never opens a port itself. Reads block the calling thread for at most
// their time-out (real time: the serial layer cannot wait on the test clock).
#pragma once

#include "platform/serial/serial_api.h"

#include <string_view>

namespace dialswap {

// Waits ms of real time while the thread's messages and events go on being handled.
void PumpingPause(DWORD ms);

class RasComm {
public:
    static constexpr int kTimedOut = -802;
    static constexpr int kCloseFailed = -829;
    // Replies of WaitForReply, by index.
    static constexpr int kReplyOk = 0;
    static constexpr int kReplyError = 1;
    static constexpr int kReplyConnect = 2;

    // Takes the port's state and raises DTR and RTS; false (with a box giving the system error)
    // when the state cannot be read.
    bool Open(HANDLE port, OVERLAPPED* readOverlapped, OVERLAPPED* writeOverlapped);
    bool IsOpen() const { return port_ != nullptr; }
    DWORD BaudRate() const { return state_.BaudRate; }

    // The whole text at once; false when not all of it was written.
    bool Write(std::string_view text);
    // One character at a time, 300 ms before each, for the modem's escape guard.
    bool WriteSlowly(std::string_view text);
    // 0 with the character, or kTimedOut.
    int ReadChar(DWORD ms, char& c);
    // Reads until "OK", "ERROR" or "CONNECT" has come (its index) or ms have passed (kTimedOut).
    int WaitForReply(DWORD ms);
    // Empties both queues and closes the port handle: 0, or kCloseFailed.
    int Close();

private:
    HANDLE port_ = nullptr;
    OVERLAPPED* read_ = nullptr;
    OVERLAPPED* write_ = nullptr;
    DCB state_{};
};

} // namespace dialswap
