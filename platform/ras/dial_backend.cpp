// dial_backend.cpp: the choice of the dial-up backend, and the dial request's wiping of its secret.
#include "platform/ras/dial_backend.h"

#include "platform/ras/pppd_backend.h"
#include "platform/ras/scripted_backend.h"

#include <atomic>
#include <cstdlib>
#include <string.h>

namespace platform {
namespace {

// Picks the backend afresh on each request: one installed by SetDialBackend comes first, then the
// environment setting. The atomic pointer lets threads install and read it without a lock, but
// does not own the backend.
std::atomic<DialBackend*> g_installed{nullptr};

} // namespace

// explicit_bzero is not optimized away, as a plain memset just before destruction could be. Each
// copy of a request wipes its own password.
DialRequest::~DialRequest() {
    ::explicit_bzero(password.data(), password.size());
}

DialBackend* CurrentDialBackend() {
    if (DialBackend* installed = g_installed.load()) {
        return installed;
    }
    const char* setting = std::getenv("LUMOWIN_DIALUP");
    const std::string choice = setting ? setting : "";
    if (choice == "none") {
        return nullptr;
    }
    if (choice == "scripted") {
        static ScriptedDialBackend scripted;
        return &scripted;
    }
    // Reached for any other setting as well, not just "pppd" or none.
    static PppdDialBackend pppd;
    return pppd.Installed() ? &pppd : nullptr;
}

DialBackend* SetDialBackend(DialBackend* backend) {
    return g_installed.exchange(backend);
}

} // namespace platform
