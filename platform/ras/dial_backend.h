// dial_backend.h: what carries a dial. RasDialA (connections.cpp) checks the entry and the device,
// then hands a DialRequest to the current backend and runs the session it gets on the connection's
// own thread. Two backends: pppd on the modem's port (pppd_backend.h) and a scripted one for tests
// (scripted_backend.h). The setting LUMOWIN_DIALUP chooses: "pppd", "scripted", or "none" for a
// machine without dial-up networking; unset, pppd when its program is installed, else none.
#pragma once

#include "platform/ras/dial_devices.h"
#include "platform/ras/ras.h"

#include <memory>
#include <string>

namespace platform {

struct DialRequest {
    DialRequest() = default;
    DialRequest(const DialRequest&) = default;
    DialRequest& operator=(const DialRequest&) = default;
    // The password is wiped from memory with the request.
    ~DialRequest();

    std::string entryName;
    std::string phoneNumber; // empty: the device is connected already, nothing to dial
    DialDevice device;
    DWORD entryOptions = 0; // RASEO_*
    DWORD baudRate = 0;     // from the entry's device configuration
    std::string script;     // the entry's dial script file, kept as it is
    std::string userName;
    std::string password; // secret: never written to a log, a status text or a command line
    std::string domain;
};

// Where a session reports the states of its dial (from the connection's thread). A report with an
// error, or RASCS_Disconnected, is the last one.
class DialReporter {
public:
    virtual ~DialReporter() = default;
    virtual void Report(RASCONNSTATE state, DWORD error) = 0;
};

class DialSession {
public:
    virtual ~DialSession() = default;
    // Dials and keeps the link, reporting as it goes; returns once the link has ended (failed,
    // dropped, or stopped) and its port is free.
    virtual void Run(DialReporter& reporter) = 0;
    // Asks Run to end the link and return; any thread, at any time, without waiting.
    virtual void Stop() = 0;
};

class DialBackend {
public:
    virtual ~DialBackend() = default;
    virtual std::unique_ptr<DialSession> Open(const DialRequest& request) = 0;
};

// The installed backend, else the one the setting names; null when dial-up networking is not
// installed.
DialBackend* CurrentDialBackend();
// Installs a backend (null goes back to the setting) and returns the one it replaces. The caller
// keeps it alive while it is installed and while connections it opened still run.
DialBackend* SetDialBackend(DialBackend* backend);

} // namespace platform
