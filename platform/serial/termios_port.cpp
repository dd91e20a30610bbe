// termios_port.cpp: serial ports on devices of the system. The descriptor is non-blocking; blocking
// calls poll it together with an eventfd that SetMask, Purge and Close signal, and look again at
// least every 50 ms, so a wake-up taken by another waiter delays nobody for long. Modem lines have
// no descriptor event, so a wait that watches them reads them in that rhythm.
#include "platform/serial/termios_port.h"

#include "platform/serial/serial_timeouts.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kPollSliceMs = 50;
constexpr DWORD kLineEvents = EV_CTS | EV_DSR | EV_RLSD | EV_RING;

// Devices open in this process: the system's ports are never shared, and TIOCEXCL does not stop a
// privileged process from opening a device twice.
struct OpenDevices {
    // Close takes this while it holds a port's mutex_, so code holding it must not go on to lock a
    // port: the reversed order could deadlock.
    std::mutex mutex;
    std::set<dev_t> devices;
};

OpenDevices& Devices() {
    static OpenDevices devices;
    return devices;
}

// B0 stands for "no constant for this rate". SetState must not pass it on as a speed, because
// termios takes B0 as a request to hang up.
speed_t StandardSpeed(DWORD baudRate) {
    switch (baudRate) {
    case 50:
        return B50;
    case 75:
        return B75;
    case 110:
        return B110;
    case 134:
        return B134;
    case 150:
        return B150;
    case 200:
        return B200;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 1800:
        return B1800;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        return B0;
    }
}

// EBUSY is what opening a terminal held with TIOCEXCL gives, so a port in use elsewhere reads as
// access denied, like one already open in this process.
DWORD ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

using Lock = std::unique_lock<std::mutex>;

// Each call takes mutex_ and checks closed_ first. The calls that can block copy what they need
// under the lock, release it while they wait, and afterwards compare a counter with their copy to
// learn whether SetMask or Purge meant to end them.
class TermiosPort : public SerialPort {
public:
    // Takes over the descriptor, which the destructor closes. The DCB is built from the settings
    // the device has now, so that a GetState before the first SetState describes the real line.
    TermiosPort(int fd, dev_t device)
        : fd_(fd), device_(device), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        int lines = 0;
        // Whether TIOCMGET works decides for the life of the port if modem lines are read and set
        // or the fixed answer of Lines is used.
        hasModemLines_ = ioctl(fd_, TIOCMGET, &lines) == 0;
        lastLines_ = lines;
        RaiseLine(TIOCM_DTR | TIOCM_RTS, true);
        termios settings{};
        tcgetattr(fd_, &settings);
        dcb_.DCBlength = sizeof(DCB);
        dcb_.BaudRate = GetTermiosSpeed(fd_);
        dcb_.fBinary = 1;
        dcb_.fDtrControl = DTR_CONTROL_ENABLE;
        dcb_.fRtsControl = (settings.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
        dcb_.fOutxCtsFlow = (settings.c_cflag & CRTSCTS) ? 1 : 0;
        dcb_.fOutX = (settings.c_iflag & IXON) ? 1 : 0;
        dcb_.fInX = (settings.c_iflag & IXOFF) ? 1 : 0;
        // OpenTermiosPort has just applied cfmakeraw, which selects 8 data bits and no parity, so
        // these are not read back.
        dcb_.ByteSize = 8;
        dcb_.Parity = NOPARITY;
        dcb_.StopBits = (settings.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
        dcb_.XonChar = static_cast<char>(settings.c_cc[VSTART]);
        dcb_.XoffChar = static_cast<char>(settings.c_cc[VSTOP]);
        dcb_.XonLim = 2048;
        dcb_.XoffLim = 512;
    }

    ~TermiosPort() override {
        // Close does nothing if it has already run. The descriptors are released only here, so no
        // other thread may still be inside a call when the port is destroyed.
        Close();
        ::close(fd_);
        if (wake_ >= 0) {
            ::close(wake_);
        }
    }

    // The kernel keeps its own queues; their sizes are taken as a wish, as the system does.
    DWORD Setup(DWORD inQueue, DWORD outQueue) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        return inQueue == 0 || outQueue == 0 ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    }

    DWORD GetState(DCB& dcb) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        dcb = dcb_;
        // The speed is read from the device and not from the stored record, so the caller sees the
        // rate the driver holds.
        dcb.BaudRate = GetTermiosSpeed(fd_);
        return ERROR_SUCCESS;
    }

    DWORD SetState(const DCB& dcb) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        if (const DWORD error = ValidateLineSettings(dcb); error != ERROR_SUCCESS) {
            return error;
        }
        termios settings{};
        if (tcgetattr(fd_, &settings) != 0) {
            return ErrorFromErrno(errno);
        }
        cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD | HUPCL;
        // These bits are cleared before the chosen ones are added with OR; a size or parity left
        // from earlier settings would otherwise mix with the new one.
        settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        // The index needs a ByteSize from 5 to 8: 7 gives kSizes[2], which is CS7.
        settings.c_cflag |= kSizes[dcb.ByteSize - 5];
        switch (dcb.Parity) {
        case ODDPARITY:
            settings.c_cflag |= PARENB | PARODD;
            break;
        case EVENPARITY:
            settings.c_cflag |= PARENB;
            break;
        // With CMSPAR the parity bit is constant, and PARODD picks its value: set for mark, clear
        // for space.
        case MARKPARITY:
            settings.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case SPACEPARITY:
            settings.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
        }
        // cfmakeraw leaves INPCK as it was, so it is cleared first. Parity can thus be sent
        // without being checked on input when fParity is off.
        settings.c_iflag &= ~INPCK;
        if (dcb.fParity && dcb.Parity != NOPARITY) {
            settings.c_iflag |= INPCK;
        }
        if (dcb.StopBits == TWOSTOPBITS) {
            settings.c_cflag |= CSTOPB;
        }
        // CRTSCTS covers both directions at once, so asking for either CTS output flow or RTS
        // handshake turns on both.
        if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) {
            settings.c_cflag |= CRTSCTS;
        }
        settings.c_iflag &= ~(IXON | IXOFF);
        settings.c_iflag |= (dcb.fOutX ? IXON : 0) | (dcb.fInX ? IXOFF : 0);
        settings.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
        settings.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
        // With both at zero a read returns at once with what is queued. Waiting is left to
        // ReadTimer and poll.
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        // Another speed goes through termios2 afterwards; the C library's record carries a standard
        // one meanwhile, since it refuses the kernel's marker for the other kind.
        const speed_t standard = StandardSpeed(dcb.BaudRate);
        cfsetispeed(&settings, standard != B0 ? standard : B38400);
        cfsetospeed(&settings, standard != B0 ? standard : B38400);
        if (tcsetattr(fd_, TCSANOW, &settings) != 0) {
            return ErrorFromErrno(errno);
        }
        // For 14400 StandardSpeed gives B0, so the tcsetattr above set 38400 and this call
        // replaces it with 14400. It has to come second, or tcsetattr would overwrite the rate.
        if (standard == B0 && !SetTermiosSpeed(fd_, dcb.BaudRate)) {
            return ERROR_INVALID_PARAMETER;
        }
        dcb_ = dcb;
        RaiseLine(TIOCM_DTR, dcb.fDtrControl != DTR_CONTROL_DISABLE);
        // Under handshake the driver moves RTS itself, and setting it by hand would disturb the
        // flow control.
        if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE) {
            RaiseLine(TIOCM_RTS, dcb.fRtsControl != RTS_CONTROL_DISABLE);
        }
        return ERROR_SUCCESS;
    }

    DWORD GetTimeouts(COMMTIMEOUTS& timeouts) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        timeouts = timeouts_;
        return ERROR_SUCCESS;
    }

    DWORD SetTimeouts(const COMMTIMEOUTS& timeouts) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        timeouts_ = timeouts;
        return ERROR_SUCCESS;
    }

    DWORD Escape(DWORD function) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        switch (function) {
        case SETDTR:
            RaiseLine(TIOCM_DTR, true);
            return ERROR_SUCCESS;
        case CLRDTR:
            RaiseLine(TIOCM_DTR, false);
            return ERROR_SUCCESS;
        case SETRTS:
            RaiseLine(TIOCM_RTS, true);
            return ERROR_SUCCESS;
        case CLRRTS:
            RaiseLine(TIOCM_RTS, false);
            return ERROR_SUCCESS;
        default:
            return ERROR_INVALID_PARAMETER;
        }
    }

    DWORD ModemStatus(DWORD& status) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        status = StatusBits(Lines());
        return ERROR_SUCCESS;
    }

    DWORD SetMask(DWORD mask) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        mask_ = mask;
        // Counted even when the mask stays the same, so any SetMask ends a wait in progress.
        ++maskChanges_;
        // Changes are measured from this moment; a line that moved before the mask was set raises
        // no event.
        lastLines_ = Lines();
        Wake();
        return ERROR_SUCCESS;
    }

    DWORD GetMask(DWORD& mask) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        mask = mask_;
        return ERROR_SUCCESS;
    }

    DWORD WaitEvent(DWORD& events) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        if (mask_ == 0) {
            return ERROR_INVALID_PARAMETER;
        }
        // A wait that finds another count later returns success with no events, which tells the
        // caller that the mask was replaced.
        const unsigned maskChanges = maskChanges_;
        for (;;) {
            if (closed_) {
                return ERROR_OPERATION_ABORTED;
            }
            if (maskChanges_ != maskChanges) {
                events = 0;
                return ERROR_SUCCESS;
            }
            const DWORD mask = mask_;
            // This looks at the queue and not at arrivals: while unread bytes remain, the next
            // wait returns EV_RXCHAR at once.
            DWORD ready = (mask & EV_RXCHAR) && InputCount() > 0 ? EV_RXCHAR : 0;
            if (hasModemLines_ && (mask & kLineEvents)) {
                const int lines = Lines();
                // XOR marks a line that rose or fell. If CTS drops while DSR stays on, only
                // TIOCM_CTS is set and EV_CTS results. The new state is stored at once, so each
                // change is reported once, and a change outside the mask is dropped by the AND
                // below.
                const int changed = lines ^ lastLines_;
                lastLines_ = lines;
                ready |= ((changed & TIOCM_CTS) ? EV_CTS : 0) | ((changed & TIOCM_DSR) ? EV_DSR : 0) |
                         ((changed & TIOCM_CAR) ? EV_RLSD : 0) | ((changed & TIOCM_RNG) ? EV_RING : 0);
                ready &= mask;
            }
            if (ready != 0) {
                events = ready;
                return ERROR_SUCCESS;
            }
            // The lock is released for the poll, since SetMask and Close need it to end this wait.
            // The tests at the top of the loop run again once it is held.
            lock.unlock();
            PollOnce((mask & EV_RXCHAR) ? POLLIN : 0, kPollSliceMs);
            lock.lock();
        }
    }

    DWORD Read(BYTE* buffer, DWORD count, DWORD& done) override {
        done = 0;
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        // The time-outs are copied into the timer here, so a SetTimeouts during the read affects
        // only later reads.
        ReadTimer timer(timeouts_, count);
        const unsigned aborts = readAborts_;
        lock.unlock();
        for (;;) {
            if (done < count) {
                // The first attempt comes before any test of time or abort, so bytes already
                // queued are delivered even to an immediate read. A result of 0, EAGAIN and EINTR
                // all mean "nothing yet".
                const ssize_t n = ::read(fd_, buffer + done, count - done);
                if (n > 0) {
                    done += static_cast<DWORD>(n);
                    timer.BytesArrived();
                } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    return ErrorFromErrno(errno);
                }
            }
            // A count of 0 also ends here, with success.
            if (done == count || timer.Immediate() || timer.DoneWith(done)) {
                return ERROR_SUCCESS;
            }
            if (Aborted(aborts, readAborts_)) {
                return ERROR_OPERATION_ABORTED;
            }
            const int waitMs = SliceUntil(timer.Deadline());
            // A read that runs out of time still succeeds; the caller sees it from a `done`
            // smaller than count.
            if (waitMs < 0) {
                return ERROR_SUCCESS;
            }
            PollOnce(POLLIN, waitMs);
        }
    }

    DWORD Write(const BYTE* buffer, DWORD count, DWORD& done) override {
        done = 0;
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        const std::optional<SteadyTime> deadline = WriteDeadline(timeouts_, count);
        const unsigned aborts = writeAborts_;
        // DSR output flow has no termios flag: the writer holds back while DSR is off.
        const bool dsrFlow = dcb_.fOutxDsrFlow && hasModemLines_;
        lock.unlock();
        while (done < count) {
            if (Aborted(aborts, writeAborts_)) {
                return ERROR_OPERATION_ABORTED;
            }
            short want = POLLOUT;
            // DSR is read again on each pass. While it is off, poll must not ask for POLLOUT: a
            // device with room in its queue would be ready at once and the loop would spin.
            if (dsrFlow && !(LinesLocked() & TIOCM_DSR)) {
                want = 0;
            } else {
                const ssize_t n = ::write(fd_, buffer + done, count - done);
                if (n > 0) {
                    done += static_cast<DWORD>(n);
                    continue;
                }
                if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    return ErrorFromErrno(errno);
                }
            }
            const int waitMs = SliceUntil(deadline);
            // Unlike a read, a write that runs out of time fails, with `done` telling how much the
            // device took. The deadline is tested only when no progress was made, so bytes that go
            // out without waiting are not cut off.
            if (waitMs < 0) {
                return ERROR_COUNTER_TIMEOUT;
            }
            PollOnce(want, waitMs);
        }
        return ERROR_SUCCESS;
    }

    DWORD Purge(DWORD flags) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        if ((flags & PURGE_RXCLEAR) && (flags & PURGE_TXCLEAR)) {
            tcflush(fd_, TCIOFLUSH);
        } else if (flags & PURGE_RXCLEAR) {
            tcflush(fd_, TCIFLUSH);
        } else if (flags & PURGE_TXCLEAR) {
            tcflush(fd_, TCOFLUSH);
        }
        // Only calls already running hold an older count, so an abort with nobody waiting does not
        // affect the next Read or Write.
        readAborts_ += (flags & PURGE_RXABORT) ? 1 : 0;
        writeAborts_ += (flags & PURGE_TXABORT) ? 1 : 0;
        Wake();
        return ERROR_SUCCESS;
    }

    DWORD ClearError(DWORD& errors, COMSTAT& status) override {
        Lock lock(mutex_);
        if (closed_) {
            return ERROR_INVALID_HANDLE;
        }
        errors = 0;
        status = COMSTAT{};
        // Stays 0 if the ioctl fails, and the output queue is then reported empty.
        int output = 0;
        ioctl(fd_, TIOCOUTQ, &output);
        status.cbInQue = static_cast<DWORD>(InputCount());
        status.cbOutQue = static_cast<DWORD>(std::max(output, 0));
        const int lines = Lines();
        status.fCtsHold = dcb_.fOutxCtsFlow && !(lines & TIOCM_CTS);
        status.fDsrHold = dcb_.fOutxDsrFlow && !(lines & TIOCM_DSR);
        return ERROR_SUCCESS;
    }

    void Close() override {
        Lock lock(mutex_);
        // The early return matters after a reopen: once Close has removed device_, another port
        // may have registered the same device, and a second erase from the destructor would remove
        // that entry.
        if (closed_) {
            return;
        }
        closed_ = true;
        // fd_ stays open after this, because a Read or Write in another thread may still be using
        // it without the lock; it notices closed_ on its next check.
        RaiseLine(TIOCM_DTR | TIOCM_RTS, false);
        Wake();
        OpenDevices& devices = Devices();
        std::lock_guard devicesLock(devices.mutex);
        devices.devices.erase(device_);
    }

private:
    // Present lines where the device has none: a pseudo-terminal is always connected.
    int Lines() const {
        int lines = 0;
        if (!hasModemLines_ || ioctl(fd_, TIOCMGET, &lines) != 0) {
            return TIOCM_CAR | TIOCM_CTS | TIOCM_DSR;
        }
        return lines;
    }

    // For Write, which runs without the mutex. Callers that already hold it must use Lines, as
    // std::mutex cannot be locked twice by one thread.
    int LinesLocked() {
        Lock lock(mutex_);
        return Lines();
    }

    static DWORD StatusBits(int lines) {
        return ((lines & TIOCM_CTS) ? MS_CTS_ON : 0) | ((lines & TIOCM_DSR) ? MS_DSR_ON : 0) |
               ((lines & TIOCM_RNG) ? MS_RING_ON : 0) | ((lines & TIOCM_CAR) ? MS_RLSD_ON : 0);
    }

    void RaiseLine(int bits, bool on) {
        if (hasModemLines_) {
            ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits);
        }
    }

    int InputCount() const {
        int count = 0;
        return ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
    }

    // The counter comes by reference so that it is read under the lock; passed by value it would
    // be read before the lock is taken.
    bool Aborted(unsigned aborts, const unsigned& counter) {
        Lock lock(mutex_);
        return closed_ || counter != aborts;
    }

    // The result is ignored because a lost signal only delays the waiter until its poll slice
    // ends.
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }

    // Milliseconds to wait in this slice; -1 once the deadline has passed.
    static int SliceUntil(const std::optional<SteadyTime>& deadline) {
        if (!deadline) {
            return kPollSliceMs;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              *deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return -1;
        }
        // With 120 ms left the waits are 50, 50 and 20. The minimum is taken before the cast, so a
        // very long wait cannot overflow int.
        return static_cast<int>(std::min<long long>(left, kPollSliceMs));
    }

    void PollOnce(short events, int timeoutMs) {
        // If eventfd failed, wake_ is negative and poll skips it; waiters then notice changes at
        // the end of a slice.
        pollfd fds[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
        if (::poll(fds, 2, timeoutMs) > 0 && (fds[1].revents & POLLIN)) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
        }
        // A hung-up device keeps poll ready; the slice keeps the caller from spinning on it.
        if (events != 0 && (fds[0].revents & (POLLHUP | POLLERR)) && !(fds[0].revents & events)) {
            ::poll(nullptr, 0, timeoutMs);
        }
    }

    const int fd_;
    const dev_t device_;
    const int wake_;
    bool hasModemLines_ = false;

    // Guards the fields below. The ones above are fixed once the constructor is done and are read
    // without it.
    std::mutex mutex_;
    bool closed_ = false;
    DCB dcb_{};
    COMMTIMEOUTS timeouts_{};
    DWORD mask_ = 0;
    unsigned maskChanges_ = 0;
    unsigned readAborts_ = 0;
    unsigned writeAborts_ = 0;
    int lastLines_ = 0;
};

} // namespace

std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& devicePath, DWORD& error) {
    // O_NONBLOCK keeps open from waiting for carrier, and O_NOCTTY keeps the device from becoming
    // the controlling terminal of the process.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    struct stat info {};
    if (!isatty(fd) || fstat(fd, &info) != 0) {
        ::close(fd);
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    {
        OpenDevices& devices = Devices();
        std::lock_guard lock(devices.mutex);
        // The key is the device number, so two paths to one device count as the same port. This
        // comes before any settings are touched, so a refused open does not alter a line in use.
        if (!devices.devices.insert(info.st_rdev).second) {
            ::close(fd);
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
    }
    ioctl(fd, TIOCEXCL);
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        // CLOCAL makes the driver ignore carrier, so the port works with no modem connected; CREAD
        // enables the receiver, and HUPCL lowers the modem lines on the last close.
        settings.c_cflag |= CLOCAL | CREAD | HUPCL;
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &settings);
    }
    error = ERROR_SUCCESS;
    return std::make_unique<TermiosPort>(fd, info.st_rdev);
}

} // namespace platform
