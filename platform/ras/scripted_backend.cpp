// scripted_backend.cpp: the scripted dial-up backend; each session plays the script on the
// connection's thread and then holds until it is stopped or dropped.
#include "platform/ras/scripted_backend.h"

#include <condition_variable>
#include <mutex>

namespace platform {

// Plays a list of connection states to a reporter in place of a real modem. The backend and its
// sessions share one block of state under one mutex; Open records the request and gives the
// session its own copy of the script. Run reports the steps, then waits on the condition variable
// until Stop or DropLinks ends the wait. The block is held by shared_ptr, so it lives as long as a
// session that uses it.
struct ScriptedDialBackend::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ScriptedDialStep> script;
    std::vector<ScriptedDialRecord> dials;
    // Each DropLinks starts a new round; links holding in an older round end with dropError.
    unsigned dropRound = 0;
    DWORD dropError = 0;
};

namespace {

// An error ends the script whatever the state: RASCS_ConnectDevice with ERROR_NO_ANSWER is last,
// while RASCS_Connected with error 0 is not and leads on to the wait in Run.
bool IsLast(const ScriptedDialStep& step) {
    return step.error != 0 || step.state == RASCS_Disconnected;
}

class ScriptedSession final : public DialSession {
public:
    ScriptedSession(std::shared_ptr<ScriptedDialBackend::Shared> shared, std::vector<ScriptedDialStep> script)
        : shared_(std::move(shared)), script_(std::move(script)) {}

    void Run(DialReporter& reporter) override {
        unsigned round = 0;
        {
            std::lock_guard lock(shared_->mutex);
            // Read before the first step, so a drop that comes while steps are still being
            // reported is not lost: with 0 here and dropRound at 1 by the wait, the wait ends at
            // once.
            round = shared_->dropRound;
        }
        for (const ScriptedDialStep& step : script_) {
            if (Stopped()) {
                return;
            }
            reporter.Report(step.state, step.error);
            if (IsLast(step)) {
                return;
            }
        }
        std::unique_lock lock(shared_->mutex);
        shared_->changed.wait(lock, [&] { return stopped_ || shared_->dropRound != round; });
        // A stop wins over a drop when both have happened, and ends the session without a report.
        if (!stopped_) {
            const DWORD error = shared_->dropError;
            // Report runs without the mutex, because a receiver that called Dials or DropLinks
            // from it would lock the same mutex twice on one thread.
            lock.unlock();
            reporter.Report(RASCS_Disconnected, error);
        }
    }

    void Stop() override {
        std::lock_guard lock(shared_->mutex);
        stopped_ = true;
        shared_->changed.notify_all();
    }

private:
    bool Stopped() {
        std::lock_guard lock(shared_->mutex);
        return stopped_;
    }

    std::shared_ptr<ScriptedDialBackend::Shared> shared_;
    std::vector<ScriptedDialStep> script_;
    bool stopped_ = false; // guarded by shared_->mutex
};

} // namespace

ScriptedDialBackend::ScriptedDialBackend() : shared_(std::make_shared<Shared>()) {
    shared_->script = {{RASCS_OpenPort},
                       {RASCS_PortOpened},
                       {RASCS_ConnectDevice},
                       {RASCS_DeviceConnected},
                       {RASCS_AllDevicesConnected},
                       {RASCS_Authenticate},
                       {RASCS_Authenticated},
                       {RASCS_Connected}};
}

ScriptedDialBackend::~ScriptedDialBackend() = default;

void ScriptedDialBackend::SetScript(std::vector<ScriptedDialStep> steps) {
    std::lock_guard lock(shared_->mutex);
    shared_->script = std::move(steps);
}

void ScriptedDialBackend::DropLinks(DWORD error) {
    std::lock_guard lock(shared_->mutex);
    shared_->dropError = error;
    // Changed under the same lock as dropError, so a woken session finds the error already in
    // place.
    ++shared_->dropRound;
    shared_->changed.notify_all();
}

std::vector<ScriptedDialRecord> ScriptedDialBackend::Dials() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->dials;
}

std::unique_ptr<DialSession> ScriptedDialBackend::Open(const DialRequest& request) {
    std::lock_guard lock(shared_->mutex);
    shared_->dials.push_back({request.entryName, request.phoneNumber, request.device.name,
                              request.device.portPath, request.userName, !request.password.empty(),
                              request.domain});
    return std::make_unique<ScriptedSession>(shared_, shared_->script);
}

} // namespace platform
