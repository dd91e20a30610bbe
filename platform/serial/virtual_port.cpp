// virtual_port.cpp: the in-process serial line. Both ends share one state under one mutex; every
// change wakes every waiter, which then looks again at what it waits for.
#include "platform/serial/virtual_port.h"

#include "platform/serial/serial_port.h"
#include "platform/serial/serial_timeouts.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr DWORD kDefaultQueue = 4096;

// 9600 baud, 8 data bits, no parity, one stop bit. The zeroed rest leaves CTS, DSR and XON/XOFF
// output flow off, so writes on a fresh port are not held. DTR and RTS are enabled, which matches
// the raised lines OpenComputerEnd sets.
DCB DefaultDcb() {
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = CBR_9600;
    dcb.fBinary = 1;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.XonLim = 2048;
    dcb.XoffLim = 512;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    return dcb;
}

using Lock = std::unique_lock<std::mutex>;

} // namespace

// The pair and its port objects share ownership, so a port that outlives the pair still has valid
// state. The fields are read and written with the mutex held. One condition variable serves
// waiters of different kinds, hence notify_all throughout.
struct VirtualSerialPair::State {
    mutable std::mutex mutex;
    std::condition_variable changed;

    // Filled by the computer end's Write up to outQueue bytes and emptied by ModemRead.
    std::deque<BYTE> toModem;
    // Filled by ModemWrite up to inQueue bytes and emptied by the computer end's Read.
    std::deque<BYTE> toComputer;
    bool dtr = false;
    bool rts = false;
    bool dcd = false;
    bool cts = true;
    bool dsr = true;
    bool ri = false;

    // The computer end; openId tells a port object of an earlier open that it is closed.
    bool open = false;
    unsigned openId = 0;
    DCB dcb = DefaultDcb();
    COMMTIMEOUTS timeouts{};
    DWORD inQueue = kDefaultQueue;
    DWORD outQueue = kDefaultQueue;
    DWORD mask = 0;
    // Line events that were in the mask when they happened and have not been reported yet.
    // Received bytes are not recorded here; WaitEvent looks at the queue for them.
    DWORD pending = 0;
    // This and the two abort counts only go up. A blocked call compares them with the value it saw
    // at its start, so several waiters can notice the same change and a later call is not affected
    // by it.
    unsigned maskChanges = 0;
    unsigned readAborts = 0;
    unsigned writeAborts = 0;
    bool xoffHeld = false;

    // What the modem end's waits look at.
    unsigned computerChanges = 0;
    // The value of computerChanges at the last successful ModemWait; a difference means news for
    // the modem end.
    unsigned modemSeen = 0;

    // Waits for a change; false when the deadline has passed.
    bool Wait(Lock& lock, const std::optional<SteadyTime>& deadline) {
        if (!deadline) {
            changed.wait(lock);
            return true;
        }
        if (std::chrono::steady_clock::now() >= *deadline) {
            return false;
        }
        changed.wait_until(lock, *deadline);
        return true;
    }

    // A line or an XOFF holds output only if its flow control is on: with fOutxCtsFlow set and CTS
    // low writes wait, and with it clear the same low CTS is ignored.
    bool OutputHeld() const {
        return (dcb.fOutxCtsFlow && !cts) || (dcb.fOutxDsrFlow && !dsr) || (dcb.fOutX && xoffHeld);
    }

    // Call with the mutex held. An event outside the mask, or while the port is closed, is dropped
    // and not kept for later. Waiters are woken in any case, since a write held by CTS or DSR
    // depends on the line and not on the mask.
    void LineEvent(DWORD event) {
        if (open) {
            pending |= event & mask;
        }
        changed.notify_all();
    }

    // `line` must be the state's own dtr or rts. Setting a line to the level it already has counts
    // as no change, so it does not end a ModemWait.
    void SetComputerLine(bool& line, bool on) {
        if (line != on) {
            line = on;
            ++computerChanges;
            changed.notify_all();
        }
    }
};

namespace {

using State = VirtualSerialPair::State;

// Each call takes the mutex and then checks Mine(), so an object from an earlier open cannot touch
// the state of a later one.
class VirtualComputerPort : public SerialPort {
public:
    VirtualComputerPort(std::shared_ptr<State> state, unsigned openId)
        : state_(std::move(state)), openId_(openId) {}
    ~VirtualComputerPort() override { Close(); }

    DWORD Setup(DWORD inQueue, DWORD outQueue) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        if (inQueue == 0 || outQueue == 0) {
            return ERROR_INVALID_PARAMETER;
        }
        state_->inQueue = inQueue;
        state_->outQueue = outQueue;
        // A larger queue may give room to a blocked Write or ModemWrite. Bytes already queued stay
        // even if the new size is smaller.
        state_->changed.notify_all();
        return ERROR_SUCCESS;
    }

    DWORD GetState(DCB& dcb) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        dcb = state_->dcb;
        return ERROR_SUCCESS;
    }

    DWORD SetState(const DCB& dcb) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        // Checked before anything is stored, so a refused setting leaves the old one whole.
        if (const DWORD error = ValidateLineSettings(dcb); error != ERROR_SUCCESS) {
            return error;
        }
        state_->dcb = dcb;
        // Forgets an old XOFF, so turning the flow control on again later does not start with
        // output held.
        if (!dcb.fOutX) {
            state_->xoffHeld = false;
        }
        // Handshake and toggle modes keep the line raised: this end's input never overflows the
        // modem end, whose writes wait for room instead.
        state_->SetComputerLine(state_->dtr, dcb.fDtrControl != DTR_CONTROL_DISABLE);
        state_->SetComputerLine(state_->rts, dcb.fRtsControl != RTS_CONTROL_DISABLE);
        // Needed even when DTR and RTS stay as they were: switching off a flow control can release
        // a write that is being held.
        state_->changed.notify_all();
        return ERROR_SUCCESS;
    }

    DWORD GetTimeouts(COMMTIMEOUTS& timeouts) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        timeouts = state_->timeouts;
        return ERROR_SUCCESS;
    }

    // A write already under way keeps the deadline it worked out when it began.
    DWORD SetTimeouts(const COMMTIMEOUTS& timeouts) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        state_->timeouts = timeouts;
        return ERROR_SUCCESS;
    }

    DWORD Escape(DWORD function) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        switch (function) {
        case SETDTR:
        case CLRDTR:
            // Both cases share this line, and the comparison gives the level: SETDTR raises,
            // CLRDTR drops. The stored DCB is left alone.
            state_->SetComputerLine(state_->dtr, function == SETDTR);
            return ERROR_SUCCESS;
        case SETRTS:
        case CLRRTS:
            state_->SetComputerLine(state_->rts, function == SETRTS);
            return ERROR_SUCCESS;
        default:
            return ERROR_INVALID_PARAMETER;
        }
    }

    DWORD ModemStatus(DWORD& status) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        status = (state_->cts ? MS_CTS_ON : 0) | (state_->dsr ? MS_DSR_ON : 0) |
                 (state_->ri ? MS_RING_ON : 0) | (state_->dcd ? MS_RLSD_ON : 0);
        return ERROR_SUCCESS;
    }

    // Ends waits in progress even if the new mask equals the old one, because they watch the count
    // and not the value. Events gathered under the old mask are discarded.
    DWORD SetMask(DWORD mask) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        state_->mask = mask;
        state_->pending = 0;
        ++state_->maskChanges;
        state_->changed.notify_all();
        return ERROR_SUCCESS;
    }

    DWORD GetMask(DWORD& mask) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        mask = state_->mask;
        return ERROR_SUCCESS;
    }

    // Has no time limit. It ends with an event, with success and zero events after a mask change,
    // or with ERROR_OPERATION_ABORTED after a close. A mask of zero is refused at the start, since
    // no event could end the wait.
    DWORD WaitEvent(DWORD& events) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        if (state_->mask == 0) {
            return ERROR_INVALID_PARAMETER;
        }
        const unsigned maskChanges = state_->maskChanges;
        for (;;) {
            if (!Mine()) {
                return ERROR_OPERATION_ABORTED;
            }
            // Tested before the events, so a wait begun under the old mask does not take events
            // that belong to the new one.
            if (state_->maskChanges != maskChanges) {
                events = 0;
                return ERROR_SUCCESS;
            }
            DWORD ready = state_->pending & state_->mask;
            // Depends on the queue and not on an arrival: while unread bytes remain, the next wait
            // returns at once.
            if ((state_->mask & EV_RXCHAR) && !state_->toComputer.empty()) {
                ready |= EV_RXCHAR;
            }
            if (ready != 0) {
                // Clears just what is reported, so a second wait does not see the same line change
                // again.
                state_->pending &= ~ready;
                events = ready;
                return ERROR_SUCCESS;
            }
            state_->changed.wait(lock);
        }
    }

    DWORD Read(BYTE* buffer, DWORD count, DWORD& done) override {
        done = 0;
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        ReadTimer timer(state_->timeouts, count);
        // Taken before the loop, so a purge ends this read only if it comes after the read has
        // begun.
        const unsigned aborts = state_->readAborts;
        for (;;) {
            std::deque<BYTE>& queue = state_->toComputer;
            // With 16 bytes asked for and 2 queued, take is 2 and done becomes 2; the next round
            // asks for at most 14.
            const auto take = static_cast<DWORD>(std::min<std::size_t>(queue.size(), count - done));
            if (take > 0) {
                std::copy_n(queue.begin(), take, buffer + done);
                queue.erase(queue.begin(), queue.begin() + take);
                done += take;
                timer.BytesArrived();
                // The room just made may let a blocked ModemWrite go on.
                state_->changed.notify_all();
            }
            // Comes before the abort check, so a read that has what it needs succeeds even if a
            // purge arrived meanwhile. A count of zero also ends here.
            if (done == count || timer.Immediate() || timer.DoneWith(done)) {
                return ERROR_SUCCESS;
            }
            if (!Mine() || state_->readAborts != aborts) {
                return ERROR_OPERATION_ABORTED;
            }
            // Running out of time is a success for a read, and `done` tells how much came. Write
            // reports an error instead.
            if (!state_->Wait(lock, timer.Deadline())) {
                return ERROR_SUCCESS;
            }
        }
    }

    // Success means that all bytes are queued, not that the modem end has read them. With a queue
    // of 4096 and 5000 bytes to write, 4096 go in at once and the other 904 wait for ModemRead to
    // make room.
    DWORD Write(const BYTE* buffer, DWORD count, DWORD& done) override {
        done = 0;
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        const std::optional<SteadyTime> deadline = WriteDeadline(state_->timeouts, count);
        const unsigned aborts = state_->writeAborts;
        while (done < count) {
            if (!Mine() || state_->writeAborts != aborts) {
                return ERROR_OPERATION_ABORTED;
            }
            std::deque<BYTE>& queue = state_->toModem;
            // The size test also guards the subtraction below: Setup may have made outQueue
            // smaller than what is already queued, and the unsigned difference would wrap.
            if (!state_->OutputHeld() && queue.size() < state_->outQueue) {
                const auto put =
                    static_cast<DWORD>(std::min<std::size_t>(state_->outQueue - queue.size(), count - done));
                queue.insert(queue.end(), buffer + done, buffer + done + put);
                done += put;
                state_->changed.notify_all();
                continue;
            }
            if (!state_->Wait(lock, deadline)) {
                // Bytes queued before the deadline stay queued and are counted in `done`.
                return ERROR_COUNTER_TIMEOUT;
            }
        }
        return ERROR_SUCCESS;
    }

    DWORD Purge(DWORD flags) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        if (flags & PURGE_RXCLEAR) {
            state_->toComputer.clear();
        }
        if (flags & PURGE_TXCLEAR) {
            state_->toModem.clear();
        }
        // The abort flags end calls already in progress; one that starts later takes the new count
        // as its starting point.
        if (flags & PURGE_RXABORT) {
            ++state_->readAborts;
        }
        if (flags & PURGE_TXABORT) {
            ++state_->writeAborts;
        }
        // Besides the aborted calls, this wakes writers at both ends that can use the room the
        // cleared queues leave.
        state_->changed.notify_all();
        return ERROR_SUCCESS;
    }

    DWORD ClearError(DWORD& errors, COMSTAT& status) override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return ERROR_INVALID_HANDLE;
        }
        // This end records no line errors, so the value is zero each time. The hold flags follow
        // the same conditions as OutputHeld().
        errors = 0;
        status = COMSTAT{};
        status.fCtsHold = state_->dcb.fOutxCtsFlow && !state_->cts;
        status.fDsrHold = state_->dcb.fOutxDsrFlow && !state_->dsr;
        status.fXoffHold = state_->dcb.fOutX && state_->xoffHeld;
        status.cbInQue = static_cast<DWORD>(state_->toComputer.size());
        status.cbOutQue = static_cast<DWORD>(state_->toModem.size());
        return ERROR_SUCCESS;
    }

    // A second call, or one from an object of an earlier open, does nothing, so the destructor may
    // follow an explicit close. Bytes in toModem are kept, and the modem end can still read what
    // was written last.
    void Close() override {
        Lock lock(state_->mutex);
        if (!Mine()) {
            return;
        }
        state_->open = false;
        state_->toComputer.clear();
        state_->dtr = false;
        state_->rts = false;
        // Counted even if DTR and RTS were already low, so ModemWait notices the close itself.
        ++state_->computerChanges;
        state_->changed.notify_all();
    }

private:
    // Call with the mutex held. If the first open had id 1 and the port was closed and opened
    // again as id 2, `open` is true but the first object still fails the comparison.
    bool Mine() const { return state_->open && state_->openId == openId_; }

    std::shared_ptr<State> state_;
    const unsigned openId_;
};

struct PairRegistry {
    std::mutex mutex;
    // std::less<> lets find() take a string_view without building a string.
    std::map<std::string, std::shared_ptr<VirtualSerialPair>, std::less<>> pairs;
};

// The local static is built on first use, and the language makes that safe when several threads
// arrive together.
PairRegistry& Registry() {
    static PairRegistry registry;
    return registry;
}

} // namespace

VirtualSerialPair::VirtualSerialPair() : state_(std::make_shared<State>()) {}

VirtualSerialPair::~VirtualSerialPair() = default;

// If 5000 bytes meet an empty queue of 4096 and nobody reads, the result is 4096 once the time is
// up.
std::size_t VirtualSerialPair::ModemWrite(std::string_view bytes, std::chrono::milliseconds timeout) {
    const SteadyTime deadline = std::chrono::steady_clock::now() + timeout;
    Lock lock(state_->mutex);
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        // Looked at again after each wait, so a close in the middle of a write loses the rest and
        // reports it as taken.
        if (!state_->open) {
            taken = bytes.size();
            break;
        }
        const auto byte = static_cast<BYTE>(bytes[taken]);
        const DCB& dcb = state_->dcb;
        // With XON/XOFF output flow on, these two bytes are consumed here: they count as taken but
        // do not reach the input queue. Without it they pass as ordinary data.
        if (dcb.fOutX &&
            (byte == static_cast<BYTE>(dcb.XoffChar) || byte == static_cast<BYTE>(dcb.XonChar))) {
            state_->xoffHeld = byte == static_cast<BYTE>(dcb.XoffChar);
            ++taken;
            continue;
        }
        if (state_->toComputer.size() < state_->inQueue) {
            state_->toComputer.push_back(byte);
            ++taken;
            continue;
        }
        // Announces the bytes queued so far before sleeping; a reader still asleep would otherwise
        // not empty the queue this call is waiting on.
        state_->changed.notify_all();
        if (!state_->Wait(lock, deadline)) {
            break;
        }
    }
    state_->changed.notify_all();
    return taken;
}

std::string VirtualSerialPair::ModemRead(std::size_t max) {
    Lock lock(state_->mutex);
    std::deque<BYTE>& queue = state_->toModem;
    const std::size_t take = std::min(max, queue.size());
    std::string bytes(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(take));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(take));
    // Wakes a Write that is waiting for room in the queue.
    state_->changed.notify_all();
    return bytes;
}

// Queued bytes alone make it return true, so a caller that does not read them gets true again at
// once. Several line changes between two waits are reported as one.
bool VirtualSerialPair::ModemWait(std::chrono::milliseconds timeout) {
    const SteadyTime deadline = std::chrono::steady_clock::now() + timeout;
    Lock lock(state_->mutex);
    while (state_->toModem.empty() && state_->computerChanges == state_->modemSeen) {
        if (!state_->Wait(lock, deadline)) {
            return false;
        }
    }
    state_->modemSeen = state_->computerChanges;
    return true;
}

// Raising and dropping both record EV_RLSD, and two changes before a wait merge into one event.
// The level itself comes from ModemStatus.
void VirtualSerialPair::SetCarrier(bool on) {
    Lock lock(state_->mutex);
    if (state_->dcd != on) {
        state_->dcd = on;
        state_->LineEvent(EV_RLSD);
    }
}

// Raising CTS also lets a write held by CTS output flow continue, through the wake-up in
// LineEvent.
void VirtualSerialPair::SetCts(bool on) {
    Lock lock(state_->mutex);
    if (state_->cts != on) {
        state_->cts = on;
        state_->LineEvent(EV_CTS);
    }
}

void VirtualSerialPair::SetDsr(bool on) {
    Lock lock(state_->mutex);
    if (state_->dsr != on) {
        state_->dsr = on;
        state_->LineEvent(EV_DSR);
    }
}

void VirtualSerialPair::SetRing(bool on) {
    Lock lock(state_->mutex);
    if (state_->ri != on) {
        state_->ri = on;
        state_->LineEvent(EV_RING);
    }
}

bool VirtualSerialPair::Dtr() const {
    Lock lock(state_->mutex);
    return state_->dtr;
}

bool VirtualSerialPair::Rts() const {
    Lock lock(state_->mutex);
    return state_->rts;
}

bool VirtualSerialPair::ComputerOpen() const {
    Lock lock(state_->mutex);
    return state_->open;
}

// Returns a copy. After a close it still shows the last settings, until the next open restores the
// defaults.
DCB VirtualSerialPair::ComputerSettings() const {
    Lock lock(state_->mutex);
    return state_->dcb;
}

std::unique_ptr<SerialPort> VirtualSerialPair::OpenComputerEnd(DWORD& error) {
    Lock lock(state_->mutex);
    if (state_->open) {
        error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    State& state = *state_;
    state.open = true;
    // The new id shuts out port objects of earlier opens. The counts for mask changes and aborts
    // are not reset, and neither are the modem's lines or unread bytes in toModem.
    ++state.openId;
    state.toComputer.clear();
    state.dcb = DefaultDcb();
    state.timeouts = COMMTIMEOUTS{};
    state.inQueue = kDefaultQueue;
    state.outQueue = kDefaultQueue;
    state.mask = 0;
    state.pending = 0;
    state.xoffHeld = false;
    state.dtr = true;
    state.rts = true;
    ++state.computerChanges;
    state.changed.notify_all();
    error = ERROR_SUCCESS;
    return std::make_unique<VirtualComputerPort>(state_, state.openId);
}

// Replacing a name affects later opens only: a port already open keeps the state of the old pair.
void RegisterVirtualSerialPair(const std::string& name, std::shared_ptr<VirtualSerialPair> pair) {
    PairRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.pairs[name] = std::move(pair);
}

void UnregisterVirtualSerialPair(const std::string& name) {
    PairRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.pairs.erase(name);
}

// The pointer is copied under the lock, so the pair found stays alive even if its name is
// unregistered right after. An unknown name gives null.
std::shared_ptr<VirtualSerialPair> FindVirtualSerialPair(std::string_view name) {
    PairRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.pairs.find(name);
    return it == registry.pairs.end() ? nullptr : it->second;
}

} // namespace platform
