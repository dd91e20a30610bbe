// serial_port.h: one open serial port, whichever backend holds it: a termios device (a real port or
// a pseudo-terminal) or the computer end of an in-process virtual pair. The calls of serial_api.h
// are thin steps onto this interface; code that owns a port object may use it directly.
//
// Threads: one thread may block in Read or WaitEvent (the line's reader) while another uses the rest;
// SetMask, Purge with an abort flag and Close end a blocked call. Every result is a Win32 error code
// (ERROR_SUCCESS when it worked).
#pragma once

#include "platform/serial/serial_api.h"

#include <memory>
#include <string_view>

namespace platform {

class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual DWORD Setup(DWORD inQueue, DWORD outQueue) = 0;
    virtual DWORD GetState(DCB& dcb) = 0;
    virtual DWORD SetState(const DCB& dcb) = 0;
    virtual DWORD GetTimeouts(COMMTIMEOUTS& timeouts) = 0;
    virtual DWORD SetTimeouts(const COMMTIMEOUTS& timeouts) = 0;
    // SETDTR, CLRDTR, SETRTS, CLRRTS.
    virtual DWORD Escape(DWORD function) = 0;
    virtual DWORD ModemStatus(DWORD& status) = 0;
    virtual DWORD SetMask(DWORD mask) = 0;
    virtual DWORD GetMask(DWORD& mask) = 0;
    virtual DWORD WaitEvent(DWORD& events) = 0;
    // `done` holds what moved even when the call fails.
    virtual DWORD Read(BYTE* buffer, DWORD count, DWORD& done) = 0;
    virtual DWORD Write(const BYTE* buffer, DWORD count, DWORD& done) = 0;
    virtual DWORD Purge(DWORD flags) = 0;
    virtual DWORD ClearError(DWORD& errors, COMSTAT& status) = 0;
    // Drops DTR and RTS, frees the device and ends waiting calls; later calls fail.
    virtual void Close() = 0;
};

// Opens a device path: "virtual:<name>" for a registered virtual pair (virtual_port.h), else a
// termios device. Null with the error code on failure.
std::unique_ptr<SerialPort> OpenSerialDevice(std::string_view devicePath, DWORD& error);

// The checks SetState makes before either backend changes anything.
DWORD ValidateLineSettings(const DCB& dcb);

} // namespace platform
