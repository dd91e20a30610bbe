// gf_com_win32.cpp: the serial link over the platform's serial ports (gf_com_win32.h).
#include "controls/term/core/gf_com_win32.h"

#include "controls/term/core/term_codes.h"
#include "platform/serial/port_names.h"

#include <string>

namespace term {

// Opens the port in the constructor and keeps it in port_, which is null after a failed open or
// after ClosePort. Each operation checks for that first: reads and writes then give kLinkError,
// and queue counts are 0. ReadChar goes through ReadData and turns its count of 0 into kNoData,
// which lets a waiting reader tell silence from failure.
GFComWin32::GFComWin32(int portNumber, int inputQueueSize, int outputQueueSize) {
    portNumber_ = portNumber;
    DWORD error = ERROR_SUCCESS;
    port_ = platform::OpenSerialDevice(platform::SerialDevicePath("COM" + std::to_string(portNumber)), error);
    if (port_ == nullptr) {
        // A failed open that left no error code is stored as -1, so status_ is non-zero whenever
        // port_ is null here.
        status_ = error != ERROR_SUCCESS ? static_cast<int>(error) : -1;
        return;
    }
    port_->Setup(static_cast<DWORD>(inputQueueSize), static_cast<DWORD>(outputQueueSize));
    COMMTIMEOUTS timeouts{};
    // A read returns at once with what waits, or with the first byte within kReadWaitMs.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    // The wait for a first byte needs MAXDWORD in both the interval and the multiplier; with other
    // values the constant is an ordinary total time-out.
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = kReadWaitMs;
    port_->SetTimeouts(timeouts);
}

GFComWin32::~GFComWin32() {
    ClosePort();
}

int GFComWin32::ClosePort() {
    if (port_ != nullptr) {
        port_->Close();
        port_.reset();
    }
    return 1;
}

void GFComWin32::GetQueueStatus(GFQueueStatus& status) {
    // Cleared first, so a closed port or a failed query reports empty queues.
    status = {};
    DWORD errors = 0;
    COMSTAT comstat{};
    if (port_ != nullptr && port_->ClearError(errors, comstat) == ERROR_SUCCESS) {
        status.inputCount = static_cast<int>(comstat.cbInQue);
        status.outputCount = static_cast<int>(comstat.cbOutQue);
    }
}

int GFComWin32::SetQueueSizes(int input, int output) {
    return port_ != nullptr &&
                   port_->Setup(static_cast<DWORD>(input), static_cast<DWORD>(output)) == ERROR_SUCCESS
               ? 1
               : 0;
}

int GFComWin32::SetLineFormat(const GFLineFormat& format) {
    // The current state is read first and changed in place, so settings outside the line format,
    // such as flow control, keep their values.
    DCB dcb{};
    if (port_ == nullptr || port_->GetState(dcb) != ERROR_SUCCESS) {
        return kLinkError;
    }
    dcb.BaudRate = static_cast<DWORD>(format.baudRate);
    dcb.ByteSize = static_cast<BYTE>(format.dataBits);
    dcb.StopBits = format.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    switch (format.parity) {
    case 'O':
        dcb.Parity = ODDPARITY;
        break;
    case 'E':
        dcb.Parity = EVENPARITY;
        break;
    case 'M':
        dcb.Parity = MARKPARITY;
        break;
    case 'S':
        dcb.Parity = SPACEPARITY;
        break;
    default:
        dcb.Parity = NOPARITY;
        break;
    }
    return port_->SetState(dcb) == ERROR_SUCCESS ? 0 : kLinkError;
}

void GFComWin32::GetLineFormat(GFLineFormat& format) {
    DCB dcb{};
    if (port_ == nullptr || port_->GetState(dcb) != ERROR_SUCCESS) {
        return;
    }
    // Indexed by the DCB parity value, so the order must stay NOPARITY 0, ODDPARITY 1, EVENPARITY
    // 2, MARKPARITY 3, SPACEPARITY 4.
    static constexpr char kParity[] = {'N', 'O', 'E', 'M', 'S'};
    format.baudRate = static_cast<long>(dcb.BaudRate);
    format.dataBits = dcb.ByteSize;
    format.stopBits = dcb.StopBits == TWOSTOPBITS ? 2 : 1;
    format.parity = dcb.Parity < sizeof kParity ? kParity[dcb.Parity] : 'N';
}

int GFComWin32::WriteData(const void* bytes, int count) {
    if (port_ == nullptr) {
        return kLinkError;
    }
    DWORD done = 0;
    if (count > 0 &&
        port_->Write(static_cast<const BYTE*>(bytes), static_cast<DWORD>(count), done) != ERROR_SUCCESS) {
        return kLinkError;
    }
    // Can be less than count when the port took part of the data; a count of 0 or below writes
    // nothing and gives 0.
    return static_cast<int>(done);
}

int GFComWin32::ReadChar() {
    BYTE byte = 0;
    const int read = ReadData(&byte, 1);
    return read == 1 ? byte : read == 0 ? kNoData : read;
}

int GFComWin32::ReadData(void* buffer, int count) {
    if (port_ == nullptr) {
        return kLinkError;
    }
    DWORD done = 0;
    if (count > 0 &&
        port_->Read(static_cast<BYTE*>(buffer), static_cast<DWORD>(count), done) != ERROR_SUCCESS &&
        done == 0) {
        return kLinkError;
    }
    return static_cast<int>(done);
}

int GFComWin32::ClearQueue() {
    // Drops received bytes only; output still waiting to be sent stays queued.
    return port_ != nullptr && port_->Purge(PURGE_RXCLEAR) == ERROR_SUCCESS ? 1 : 0;
}

} // namespace term
