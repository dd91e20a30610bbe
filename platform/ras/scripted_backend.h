// scripted_backend.h: a dial-up backend that plays a script of states instead of dialing, for tests
// and for running the client without a modem (LUMOWIN_DIALUP=scripted). Each dial reports the steps
// of the script in order; a step with an error, or RASCS_Disconnected, ends the connection. A script
// that stops at RASCS_Connected (or anywhere before it) keeps the connection until it is hung up or
// dropped from the far side with DropLinks.
#pragma once

#include "platform/ras/dial_backend.h"

#include <memory>
#include <vector>

namespace platform {

struct ScriptedDialStep {
    RASCONNSTATE state;
    DWORD error = 0;
};

// What a scripted dial was asked for; the password only as whether one was given.
struct ScriptedDialRecord {
    std::string entryName;
    std::string phoneNumber;
    std::string deviceName;
    std::string portPath;
    std::string userName;
    bool passwordGiven = false;
    std::string domain;
};

class ScriptedDialBackend final : public DialBackend {
public:
    // Until SetScript, every dial runs the states of a good modem dial: open port, port opened,
    // connect device, device connected, all devices connected, authenticate, authenticated, connected.
    ScriptedDialBackend();
    ~ScriptedDialBackend() override;

    // The script of the dials that follow.
    void SetScript(std::vector<ScriptedDialStep> steps);
    // Ends every link that is holding: each reports RASCS_Disconnected with that error.
    void DropLinks(DWORD error = ERROR_REMOTE_DISCONNECTION);
    std::vector<ScriptedDialRecord> Dials() const;

    std::unique_ptr<DialSession> Open(const DialRequest& request) override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace platform
