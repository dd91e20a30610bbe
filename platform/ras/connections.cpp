// connections.cpp: the process's dial-up connections. RasDialA checks the entry and its device, opens
// a session on the current backend and runs it on a thread of the connection's own, which reports
// the states to the caller's notifier; RasHangUpA stops it; a connection leaves the table once its
// session has returned (its port is free then).
#include "platform/ras/dial_backend.h"
#include "platform/ras/phone_book.h"
#include "platform/ras/ras.h"
#include "platform/ras/ras_fields.h"

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Runs each dial on a worker thread and keeps it in one process-wide table until that worker is
// done. RasDialA builds a DialRequest from the caller's parameters and the stored entry; the table
// opens a session and starts the worker, whose reports pass through Connection to the caller's
// window or callback. The table's mutex also guards the state inside each Connection. A finishing
// worker puts its own thread object on a list for a later table call to join, since a thread
// cannot join itself.
UINT DialEventMessage() {
    static const UINT message = [] {
        const UINT registered = RegisterWindowMessage(RASDIALEVENT);
        // RegisterWindowMessage gives 0 on failure, and the fixed number is used then. The static
        // keeps that one choice for the whole process.
        return registered != 0 ? registered : WM_RASDIALEVENT;
    }();
    return message;
}

// Shared by the table and the worker's lambda, so it outlives its removal from live_ until the
// worker lets go. It borrows the table's mutex, so the table must outlive it.
class Connection final : public DialReporter {
public:
    Connection(std::mutex& tableMutex, HRASCONN handle, DWORD notifierType, LPVOID notifier)
        : tableMutex_(tableMutex), handle(handle), notifierType_(notifierType), notifier_(notifier) {}

    void Report(RASCONNSTATE newState, DWORD newError) override {
        {
            std::lock_guard lock(tableMutex_);
            // After a hang-up or a last report nothing changes any more. A session that reports
            // RASCS_Authenticate with error 691 sets ended, so the ReportEnd that follows is
            // dropped and Status still gives 691 while the connection is in the table and not hung
            // up.
            if (hungUp || ended) {
                return;
            }
            state = newState;
            error = newError;
            ended = newError != 0 || newState == RASCS_Disconnected;
        }
        // Called with the lock released, because a notifier may call RasHangUpA or
        // RasGetConnectStatusA, which take the same non-recursive mutex.
        Deliver(newState, newError);
    }

    // After the session returned: a link that ended without saying so is reported as closed.
    void ReportEnd() { Report(RASCS_Disconnected, ERROR_DISCONNECTION); }

    std::mutex& tableMutex_;
    const HRASCONN handle;
    std::string entryName;
    std::string deviceType;
    std::string deviceName;
    std::unique_ptr<DialSession> session;
    std::thread worker;
    // Guarded by the table's mutex.
    RASCONNSTATE state = RASCS_OpenPort;
    DWORD error = 0;
    bool hungUp = false; // no state is reported after a hang-up
    bool ended = false;  // the last state was reported

private:
    void Deliver(RASCONNSTATE s, DWORD e) {
        switch (notifierType_) {
        case RASNOTIFIER_WINDOW:
            // For a window the notifier holds a window id, not an address. The state travels as
            // wParam and the error as lParam, and posting does not wait for the window.
            PostMessage(HWND::FromId(reinterpret_cast<std::uintptr_t>(notifier_)), DialEventMessage(), s,
                        static_cast<LPARAM>(e));
            break;
        case 0:
            reinterpret_cast<RASDIALFUNC>(notifier_)(WM_RASDIALEVENT, s, e);
            break;
        default:
            // ValidNotifier lets only type 1 get here. This form also receives the handle, so one
            // callback can tell several connections apart.
            reinterpret_cast<RASDIALFUNC1>(notifier_)(handle, WM_RASDIALEVENT, s, e, 0);
            break;
        }
    }

    const DWORD notifierType_;
    const LPVOID notifier_;
};

class ConnectionTable {
public:
    // Destroying a std::thread that is still joinable terminates the process, so the workers are
    // stopped and joined before the members go.
    ~ConnectionTable() { StopAll(); }

    DWORD Dial(const DialRequest& request, DialBackend& backend, DWORD notifierType, LPVOID notifier,
               HRASCONN& handle) {
        Reap();
        std::lock_guard lock(mutex_);
        for (const auto& entry : live_) {
            // A device carries one connection at a time. A hung-up one counts until its session
            // has returned, so a redial right after RasHangUpA can still get this error.
            if (entry.second->deviceName == request.device.name) {
                return ERROR_PORT_ALREADY_OPEN;
            }
        }
        auto connection = std::make_shared<Connection>(mutex_, next_++, notifierType, notifier);
        connection->entryName = request.entryName;
        connection->deviceType = request.device.type;
        connection->deviceName = request.device.name;
        connection->session = backend.Open(request);
        live_[connection->handle] = connection;
        // The thread cannot finish (which takes the lock) before its object is stored.
        connection->worker = std::thread([this, connection] { RunWorker(connection); });
        handle = connection->handle;
        return ERROR_SUCCESS;
    }

    DWORD HangUp(HRASCONN handle) {
        Reap();
        std::lock_guard lock(mutex_);
        const auto found = live_.find(handle);
        if (found == live_.end()) {
            return ERROR_INVALID_HANDLE;
        }
        // Set before Stop, so that what the session reports while closing is dropped. The worker
        // removes the entry later; until then a second hang-up of the same handle succeeds too.
        found->second->hungUp = true;
        found->second->session->Stop();
        return ERROR_SUCCESS;
    }

    DWORD Enumerate(LPRASCONNA out, LPDWORD lpcb, LPDWORD count) {
        Reap();
        std::lock_guard lock(mutex_);
        const auto needed = static_cast<DWORD>(live_.size() * sizeof(RASCONNA));
        *count = static_cast<DWORD>(live_.size());
        // Count and size are set on both paths, so the caller can retry with a larger buffer. With
        // two connections and room for one, lpcb becomes twice sizeof(RASCONNA) and no record is
        // written. With no connections, needed is 0 and the call succeeds.
        if (*lpcb < needed) {
            *lpcb = needed;
            return ERROR_BUFFER_TOO_SMALL;
        }
        *lpcb = needed;
        for (const auto& entry : live_) {
            const Connection& connection = *entry.second;
            std::memset(out, 0, sizeof *out);
            out->dwSize = sizeof(RASCONNA);
            out->hrasconn = connection.handle;
            CopyField(out->szEntryName, sizeof out->szEntryName, connection.entryName);
            CopyField(out->szDeviceType, sizeof out->szDeviceType, connection.deviceType);
            CopyField(out->szDeviceName, sizeof out->szDeviceName, connection.deviceName);
            ++out;
        }
        return ERROR_SUCCESS;
    }

    DWORD Status(HRASCONN handle, RASCONNSTATUSA& status) {
        Reap();
        std::lock_guard lock(mutex_);
        const auto found = live_.find(handle);
        if (found == live_.end()) {
            return ERROR_INVALID_HANDLE;
        }
        const Connection& connection = *found->second;
        // A hung-up connection shows as closed without error at once, even while its session is
        // still ending.
        status.rasconnstate = connection.hungUp ? RASCS_Disconnected : connection.state;
        status.dwError = connection.hungUp ? 0 : connection.error;
        CopyField(status.szDeviceType, sizeof status.szDeviceType, connection.deviceType);
        CopyField(status.szDeviceName, sizeof status.szDeviceName, connection.deviceName);
        return ERROR_SUCCESS;
    }

    void StopAll() {
        {
            std::unique_lock lock(mutex_);
            for (const auto& entry : live_) {
                entry.second->hungUp = true;
                entry.second->session->Stop();
            }
            // Waiting releases the mutex, which each worker needs to take itself out of live_. The
            // predicate returns at once for an empty table and waits on when a worker that is not
            // the last one notifies.
            drained_.wait(lock, [&] { return live_.empty(); });
        }
        Reap();
    }

private:
    void RunWorker(const std::shared_ptr<Connection>& connection) {
        connection->session->Run(*connection);
        // Sent while the connection is still in the table, so the notifier can query its handle.
        // This thread is not in finished_ yet, so a Ras call made from the callback cannot try to
        // join the thread it runs on.
        connection->ReportEnd();
        std::lock_guard lock(mutex_);
        // Both steps share one lock: once live_ is empty, the workers' threads are all in
        // finished_ or already taken from it for joining. Moving the thread out also leaves
        // Connection with nothing joinable to destroy.
        finished_.push_back(std::move(connection->worker));
        live_.erase(connection->handle);
        drained_.notify_all();
    }

    // Joins the threads of the connections that have ended; each has nothing left but to return.
    void Reap() {
        std::vector<std::thread> done;
        {
            // Only the swap needs the lock; joining after its release does not hold up other
            // workers and callers.
            std::lock_guard lock(mutex_);
            done.swap(finished_);
        }
        for (std::thread& thread : done) {
            thread.join();
        }
    }

    std::mutex mutex_;
    std::condition_variable drained_;
    std::map<HRASCONN, std::shared_ptr<Connection>> live_;
    std::vector<std::thread> finished_;
    // Not reset when connections end, so an old handle finds nothing rather than a newer
    // connection.
    HRASCONN next_ = 1;
};

ConnectionTable& Table() {
    static ConnectionTable table;
    return table;
}

bool ValidNotifier(DWORD type, LPVOID notifier) {
    // A null notifier is refused for type 0 as well, so there is no waiting form of the dial:
    // RasDialA returns once the worker has been started.
    return notifier && (type == 0 || type == 1 || type == RASNOTIFIER_WINDOW);
}

} // namespace

void ResetDialupForTests() {
    Table().StopAll();
}

} // namespace platform

DWORD RasDialA(LPRASDIALEXTENSIONS, LPCSTR, LPRASDIALPARAMSA lpRasDialParams, DWORD dwNotifierType,
               LPVOID lpvNotifier, LPHRASCONN lphRasConn) {
    using namespace platform;
    if (!lpRasDialParams || !lphRasConn || !ValidNotifier(dwNotifierType, lpvNotifier)) {
        return ERROR_INVALID_PARAMETER;
    }
    if (lpRasDialParams->dwSize != sizeof(RASDIALPARAMSA)) {
        return ERROR_INVALID_SIZE;
    }
    DialBackend* backend = CurrentDialBackend();
    if (!backend) {
        return ERROR_PORT_NOT_AVAILABLE;
    }
    const RASDIALPARAMSA& params = *lpRasDialParams;
    DialRequest request;
    request.entryName = FieldText(params.szEntryName, sizeof params.szEntryName);
    PhoneBookEntry stored;
    if (const DWORD rc = ReadPhoneBookEntry(request.entryName, stored); rc != ERROR_SUCCESS) {
        return rc;
    }
    const RASENTRYA& entry = stored.entry;
    std::optional<DialDevice> device =
        FindDialDevice(FieldText(entry.szDeviceName, sizeof entry.szDeviceName));
    // The stored entry must match a modem in the registry by exact name and by type, the type in
    // any case.
    if (!device || !EqualsNoCase(FieldText(entry.szDeviceType, sizeof entry.szDeviceType), device->type)) {
        return ERROR_DEVICE_DOES_NOT_EXIST;
    }
    request.device = std::move(*device);
    request.phoneNumber = FieldText(params.szPhoneNumber, sizeof params.szPhoneNumber);
    // A number given with the call wins over the one stored in the entry.
    if (request.phoneNumber.empty()) {
        request.phoneNumber = FieldText(entry.szLocalPhoneNumber, sizeof entry.szLocalPhoneNumber);
    }
    request.entryOptions = entry.dwfOptions;
    request.baudRate = DeviceConfigBaudRate(stored.deviceConfig);
    if (request.baudRate == 0) {
        request.baudRate = kRasDefaultBaudRate;
    }
    request.script = FieldText(entry.szScript, sizeof entry.szScript);
    request.userName = FieldText(params.szUserName, sizeof params.szUserName);
    request.password = FieldText(params.szPassword, sizeof params.szPassword);
    request.domain = FieldText(params.szDomain, sizeof params.szDomain);
    HRASCONN handle = 0;
    const DWORD rc = Table().Dial(request, *backend, dwNotifierType, lpvNotifier, handle);
    // The caller's handle is written only on success and keeps its old value otherwise.
    if (rc == ERROR_SUCCESS) {
        *lphRasConn = handle;
    }
    return rc;
}

DWORD RasHangUpA(HRASCONN hrasconn) {
    return platform::Table().HangUp(hrasconn);
}

DWORD RasEnumConnectionsA(LPRASCONNA lprasconn, LPDWORD lpcb, LPDWORD lpcConnections) {
    if (!lpcb || !lpcConnections) {
        return ERROR_INVALID_PARAMETER;
    }
    // The first record must carry its dwSize even when the caller only asks for the size needed,
    // so a null buffer is refused here.
    if (!lprasconn || lprasconn->dwSize != sizeof(RASCONNA)) {
        return ERROR_INVALID_SIZE;
    }
    return platform::Table().Enumerate(lprasconn, lpcb, lpcConnections);
}

DWORD RasGetConnectStatusA(HRASCONN hrasconn, LPRASCONNSTATUSA lprasconnstatus) {
    if (!lprasconnstatus) {
        return ERROR_INVALID_PARAMETER;
    }
    if (lprasconnstatus->dwSize != sizeof(RASCONNSTATUSA)) {
        return ERROR_INVALID_SIZE;
    }
    return platform::Table().Status(hrasconn, *lprasconnstatus);
}
