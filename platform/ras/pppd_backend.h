// pppd_backend.h: the dial-up backend of a real machine. A session opens the modem's port, dials the
// number with the modem's own dial command, then runs pppd on the port (argument vector, no shell)
// and follows its log on a pipe: "Connect:" is authentication starting, an authentication result
// or the remote address ends it, the remote address means the link is up, and pppd's end is the
// link's end, its exit code telling why.
#pragma once

#include "platform/ras/dial_backend.h"

#include <string>

namespace platform {

class PppdDialBackend final : public DialBackend {
public:
    explicit PppdDialBackend(std::string program = "/usr/sbin/pppd", int dialTimeoutMs = 60000);

    // Whether the program is there to run.
    bool Installed() const;

    std::unique_ptr<DialSession> Open(const DialRequest& request) override;

private:
    std::string program_;
    int dialTimeoutMs_;
};

// The dial-up error for pppd's exit code, when the link never came up.
DWORD PppdExitError(int exitCode);

} // namespace platform
