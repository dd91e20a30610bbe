// line_backends.h: the entry points through which the connection sequence reaches the serial line
// with its modem dialer, the dial-up networking connection and the login-script interpreter. Each is
// attached to the sequence when its code exists; without one, the sequence takes the failure branch
// of that connection type (the port cannot be opened, the dial-up library cannot be loaded) or, for
// the script, leaves the script phase idle.
#pragma once

#include "controls/linkward/ccb.h"

#include <span>

// The serial port with its modem (connection type 0).
class SerialConnection {
public:
    // Connect record: takes the block's line settings, opens the port and starts its reader; the
    // dialer forgets the replies it has seen. False when the port cannot be opened.
    virtual bool OpenSerialPort(const CCB& ccb) = 0;
    // Connect command 'A': DTR and RTS dropped for 200 ms, then 500 ms with them raised.
    virtual void ResetModemLines() = 0;
    // Phase 'E': one step of the modem dial machine, and text received for it.
    virtual void DialStep() = 0;
    virtual void MatchModemReply(std::span<const BYTE> bytes) = 0;
    // WM_LINEHANGUP: hangs up the modem and closes the port, when it is open.
    virtual void LineHangUp() = 0;
    virtual bool IsOpen() = 0;
    // Raw writes, and the line's state as the request sender asks for it.
    virtual void WriteLine(std::span<const BYTE> bytes) = 0;
    virtual bool HasRoom() = 0;
    virtual bool CarrierPresent() = 0;

protected:
    ~SerialConnection() = default;
};

// Dial-up networking under the TCP/IP connection (connection type 2).
class DialUpNetworking {
public:
    // Connect record: loads the remote-access library; false when it cannot be loaded.
    virtual bool LoadRas() = 0;
    // Connect command 'A': writes the phone-book entry and the dial script and starts dialling;
    // false when the connect ended before the dial (its message boxes already shown).
    virtual bool StartPppConnect(const CCB& ccb) = 0;
    // Hangs up every dial-up connection of the service's entry.
    virtual void HangUpRas() = 0;
    virtual void UnloadRas() = 0;

protected:
    ~DialUpNetworking() = default;
};

// The login-script interpreter (login mode 2).
class LoginScript {
public:
    // A connect step in the script phase: carries out the prepared command (opening the script
    // at the first).
    virtual void RunScriptStep() = 0;
    // Line text received in the script phase.
    virtual void ScriptReceive(std::span<const BYTE> bytes) = 0;
    // Stops the script and closes its file.
    virtual void EndScript() = 0;
    // Receive wait, tries and time-out count back to their start values (a new connection attempt).
    virtual void ResetScriptState() = 0;

protected:
    ~LoginScript() = default;
};
