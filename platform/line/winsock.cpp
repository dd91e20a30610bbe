// winsock.cpp: the socket table, the errno translation and the notifiers that turn readiness of a
// file descriptor into Winsock notices.
#include "platform/line/winsock.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Gives POSIX sockets the behaviour of Winsock: callers hold handle numbers, a table maps each to
// its descriptor and state, and failures are kept as the thread's last error. WSAStartup must come
// before the socket calls, and the last WSACleanup closes what is left. WSAAsyncSelect makes a
// socket non-blocking and attaches two Qt notifiers, which need a running event loop. When one
// fires, the state in the entry decides which message is posted; send, recv and connect change
// that state and then have the notifiers switched to match.
constexpr WORD kHighVersion = 0x0202; // 2.2

// One open socket. The entry belongs to gSockets and owns its descriptor, but has no destructor
// that closes it: Close has to run before the entry is erased. The flags record which notices are
// due, and UpdateNotifiers must follow a change to them.
struct SocketEntry {
    int fd = -1;
    HWND window;
    UINT message = 0;
    LONG events = 0;
    bool nonBlocking = false;
    bool connecting = false;  // a connect whose end has not been reported yet
    bool connected = false;   // connected, so reads and writes are watched
    bool readPosted = false;  // FD_READ waits for a recv
    bool closePosted = false; // FD_CLOSE went out: nothing further is reported
    bool writeWanted = false; // a send would have blocked
    // Both are null until the first WSAAsyncSelect and are created together, so a test of one
    // stands for both.
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
};

// Startups not yet matched by a cleanup; at 0 the socket calls fail with WSANOTINITIALISED.
int gUsers = 0;
// Only ever grows, in steps of 4, so a closed handle does not come to mean a later socket.
SOCKET gNextSocket = 0x100;
std::map<SOCKET, std::unique_ptr<SocketEntry>> gSockets;
thread_local int tLastError = 0;

int Fail(int error) {
    tLastError = error;
    return SOCKET_ERROR;
}

// Errors not listed become WSAEINVAL. EINPROGRESS joins EAGAIN because Winsock reports a connect
// under way as WSAEWOULDBLOCK.
int FromErrno(int error) {
    switch (error) {
    case EAGAIN:
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    case EALREADY:
        return WSAEALREADY;
    case EBADF:
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case EPIPE:
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return WSAEHOSTUNREACH;
    default:
        return WSAEINVAL;
    }
}

// Errors that end a connection attempt rather than reject the call.
bool EndsConnect(int error) {
    return error == ECONNREFUSED || error == ENETUNREACH || error == EHOSTUNREACH || error == ETIMEDOUT ||
           error == ECONNRESET;
}

// Sets the last error itself when it returns null, so callers just return SOCKET_ERROR. The
// pointer holds until the socket is closed or the last WSACleanup empties the table.
SocketEntry* Find(SOCKET s) {
    if (gUsers == 0) {
        tLastError = WSANOTINITIALISED;
        return nullptr;
    }
    const auto it = gSockets.find(s);
    if (it == gSockets.end()) {
        tLastError = WSAENOTSOCK;
        return nullptr;
    }
    return it->second.get();
}

// Posts and does not wait: the window sees the notice when its queue is next handled, by which
// time the socket's state may have moved on.
void Notify(SOCKET s, const SocketEntry& entry, LONG event, int error) {
    ::PostMessage(entry.window, entry.message, s,
                  MAKELONG(static_cast<WORD>(event), static_cast<WORD>(error)));
}

// Switches the notifiers on exactly when a notice could be due.
void UpdateNotifiers(SocketEntry& entry) {
    const bool open = entry.window && !entry.closePosted;
    // FD_CLOSE needs the read side too, since the end of the stream shows up as readability. While
    // readPosted is set the watch is off; unread data would otherwise fire the notifier again and
    // again.
    const bool watchRead =
        open && entry.connected && !entry.readPosted && (entry.events & (FD_READ | FD_CLOSE));
    // A connected socket is nearly always writable, so it is watched only after a send that would
    // have blocked. A connect under way is watched whatever the selection, because its end must be
    // recorded.
    const bool watchWrite =
        open && (entry.connecting || (entry.connected && entry.writeWanted && (entry.events & FD_WRITE)));
    if (entry.reader) {
        entry.reader->setEnabled(watchRead);
    }
    if (entry.writer) {
        entry.writer->setEnabled(watchWrite);
    }
}

// Takes a Winsock error, 0 for success. FD_CONNECT is posted before FD_WRITE, so the window learns
// of the connection before it is told to send; a failure posts FD_CONNECT alone.
void ConnectEnded(SOCKET s, SocketEntry& entry, int error) {
    entry.connecting = false;
    entry.connected = error == 0;
    if (entry.events & FD_CONNECT) {
        Notify(s, entry, FD_CONNECT, error);
    }
    if (entry.connected && (entry.events & FD_WRITE)) {
        Notify(s, entry, FD_WRITE, 0);
    }
    UpdateNotifiers(entry);
}

// Looks the handle up again, as the socket may have been closed since the notifier was set up.
void OnReadable(SOCKET s) {
    const auto it = gSockets.find(s);
    if (it == gSockets.end()) {
        return;
    }
    SocketEntry& entry = *it->second;
    char byte = 0;
    // MSG_PEEK leaves the byte for the caller's recv. A count of 0 means that the peer has
    // finished sending, which readiness alone does not tell from data.
    const ssize_t n = ::recv(entry.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        // Without FD_READ selected the data waits unreported until someone reads it.
        entry.readPosted = true;
        if (entry.events & FD_READ) {
            Notify(s, entry, FD_READ, 0);
        }
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // Set even when FD_CLOSE is not selected: a socket at its end stays readable, and this is
        // what turns the notifier off.
        entry.closePosted = true;
        if (entry.events & FD_CLOSE) {
            Notify(s, entry, FD_CLOSE, n == 0 ? 0 : FromErrno(errno));
        }
    }
    UpdateNotifiers(entry);
}

void OnWritable(SOCKET s) {
    const auto it = gSockets.find(s);
    if (it == gSockets.end()) {
        return;
    }
    SocketEntry& entry = *it->second;
    if (entry.connecting) {
        int error = 0;
        socklen_t length = sizeof error;
        // Writability only says that the connect has ended. SO_ERROR says how: 0 for success,
        // otherwise the errno of the failure.
        if (::getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            error = errno;
        }
        ConnectEnded(s, entry, error == 0 ? 0 : FromErrno(error));
        return;
    }
    // One blocked send earns one FD_WRITE; the next needs another send that would block. The
    // selection needs no test here, as UpdateNotifiers watches this case only with FD_WRITE
    // selected.
    entry.writeWanted = false;
    Notify(s, entry, FD_WRITE, 0);
    UpdateNotifiers(entry);
}

// The notifiers go first, because they must not watch a descriptor that is closed and may be given
// out again. Removing the entry is left to the caller.
void Close(SocketEntry& entry) {
    entry.reader.reset();
    entry.writer.reset();
    ::close(entry.fd);
}

} // namespace

int WSAStartup(WORD versionRequested, WSADATA* data) {
    if (data == nullptr) {
        return WSAEINVAL; // the Windows value of WSAEFAULT is not one the driver knows
    }
    if (LOBYTE(versionRequested) == 0) {
        return WSAVERNOTSUPPORTED;
    }
    // The major version is in the low byte and the minor in the high byte, so the words cannot be
    // compared directly. A request for 1.1 stays 1.1, while 2.3 and 3.0 both become 2.2.
    const bool aboveHigh =
        LOBYTE(versionRequested) > LOBYTE(kHighVersion) ||
        (LOBYTE(versionRequested) == LOBYTE(kHighVersion) && HIBYTE(versionRequested) > HIBYTE(kHighVersion));
    data->wVersion = aboveHigh ? kHighVersion : versionRequested;
    data->wHighVersion = kHighVersion;
    std::snprintf(data->szDescription, sizeof data->szDescription, "LumoWin sockets");
    std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
    ++gUsers;
    return 0;
}

int WSACleanup() {
    if (gUsers == 0) {
        return Fail(WSANOTINITIALISED);
    }
    if (--gUsers == 0) {
        for (auto& [s, entry] : gSockets) {
            Close(*entry);
        }
        gSockets.clear();
    }
    return 0;
}

int WSAGetLastError() {
    return tLastError;
}

void WSASetLastError(int error) {
    tLastError = error;
}

SOCKET socket(int af, int type, int protocol) {
    if (gUsers == 0) {
        Fail(WSANOTINITIALISED);
        return INVALID_SOCKET;
    }
    const int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        Fail(FromErrno(errno));
        return INVALID_SOCKET;
    }
    auto entry = std::make_unique<SocketEntry>();
    entry->fd = fd;
    // The handle is a number of its own and not the descriptor, which the kernel reuses.
    const SOCKET s = gNextSocket;
    gNextSocket += 4;
    gSockets.emplace(s, std::move(entry));
    return s;
}

int closesocket(SOCKET s) {
    SocketEntry* entry = Find(s);
    if (entry == nullptr) {
        return SOCKET_ERROR;
    }
    Close(*entry);
    gSockets.erase(s);
    return 0;
}

int connect(SOCKET s, const sockaddr* name, int nameLength) {
    SocketEntry* entry = Find(s);
    if (entry == nullptr) {
        return SOCKET_ERROR;
    }
    if (name == nullptr || nameLength < static_cast<int>(sizeof(sockaddr_in))) {
        return Fail(WSAEINVAL);
    }
    if (entry->connecting) {
        return Fail(WSAEALREADY);
    }
    if (entry->connected) {
        return Fail(WSAEISCONN);
    }
    const int result = ::connect(entry->fd, name, static_cast<socklen_t>(nameLength));
    // Saved at once, before later calls can change errno.
    const int error = result == 0 ? 0 : errno;
    // A socket without WSAAsyncSelect is still blocking, so the result is final here and no notice
    // is posted.
    if (!entry->nonBlocking) {
        if (result != 0) {
            return Fail(FromErrno(error));
        }
        entry->connected = true;
        return 0;
    }
    if (error == EINPROGRESS) {
        entry->connecting = true;
        UpdateNotifiers(*entry);
    } else if (error == 0 || EndsConnect(error)) {
        // The kernel knew at once; the caller still learns it the Winsock way.
        ConnectEnded(s, *entry, error == 0 ? 0 : FromErrno(error));
    } else {
        return Fail(FromErrno(error));
    }
    // Reached for success, failure and a connect under way alike: on a non-blocking socket the
    // result comes by FD_CONNECT.
    return Fail(WSAEWOULDBLOCK);
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    SocketEntry* entry = Find(s);
    if (entry == nullptr) {
        return SOCKET_ERROR;
    }
    if (buffer == nullptr || length < 0) {
        return Fail(WSAEINVAL);
    }
    // MSG_NOSIGNAL turns a send to a closed connection into an error, where SIGPIPE would end the
    // process. Fewer bytes than asked may be sent, and the count says how many.
    const ssize_t n = ::send(entry->fd, buffer, static_cast<std::size_t>(length),
                             flags | MSG_NOSIGNAL | (entry->nonBlocking ? MSG_DONTWAIT : 0));
    if (n < 0) {
        const int error = FromErrno(errno);
        if (error == WSAEWOULDBLOCK) {
            entry->writeWanted = true;
            UpdateNotifiers(*entry);
        }
        return Fail(error);
    }
    return static_cast<int>(n);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    SocketEntry* entry = Find(s);
    if (entry == nullptr) {
        return SOCKET_ERROR;
    }
    if (buffer == nullptr || length < 0) {
        return Fail(WSAEINVAL);
    }
    const ssize_t n = ::recv(entry->fd, buffer, static_cast<std::size_t>(length),
                             flags | (entry->nonBlocking ? MSG_DONTWAIT : 0));
    // Translated before UpdateNotifiers, which may change errno.
    const int error = n < 0 ? FromErrno(errno) : 0;
    // Reading lets the next FD_READ come.
    entry->readPosted = false;
    UpdateNotifiers(*entry);
    return n < 0 ? Fail(error) : static_cast<int>(n);
}

int WSAAsyncSelect(SOCKET s, HWND window, UINT message, LONG events) {
    SocketEntry* entry = Find(s);
    if (entry == nullptr) {
        return SOCKET_ERROR;
    }
    // With no events the window is not checked, so a selection can be cancelled without one.
    if (events != 0 && !IsWindow(window)) {
        return Fail(WSAEINVAL);
    }
    if (!entry->nonBlocking) {
        const int flags = ::fcntl(entry->fd, F_GETFL);
        if (flags < 0 || ::fcntl(entry->fd, F_SETFL, flags | O_NONBLOCK) != 0) {
            return Fail(FromErrno(errno));
        }
        // Stays set for the life of the socket; a later call with no events stops the notices but
        // does not make it blocking again.
        entry->nonBlocking = true;
    }
    entry->window = window;
    entry->message = message;
    entry->events = events;
    // The notifiers are made once and kept for later selections. Their handlers capture the handle
    // and not the entry, so each event finds the entry anew.
    if (!entry->reader) {
        entry->reader = std::make_unique<QSocketNotifier>(entry->fd, QSocketNotifier::Read);
        entry->writer = std::make_unique<QSocketNotifier>(entry->fd, QSocketNotifier::Write);
        QObject::connect(entry->reader.get(), &QSocketNotifier::activated, [s] { OnReadable(s); });
        QObject::connect(entry->writer.get(), &QSocketNotifier::activated, [s] { OnWritable(s); });
    }
    // Winsock re-arms the level-triggered notices of a new selection.
    entry->readPosted = false;
    // A socket already connected gets its FD_WRITE now, since no connect is left to bring it.
    if (entry->connected && !entry->closePosted && (events & FD_WRITE)) {
        Notify(s, *entry, FD_WRITE, 0);
    }
    UpdateNotifiers(*entry);
    return 0;
}

DWORD inet_addr(const char* text) {
    in_addr address{};
    if (text == nullptr || ::inet_aton(text, &address) == 0) {
        return INADDR_NONE;
    }
    return address.s_addr;
}

std::optional<DWORD> LookUpHostAddress(const char* name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The tests run from left to right, so a null or empty name never reaches getaddrinfo, which
    // may block while it asks a name server.
    if (name == nullptr || *name == '\0' || ::getaddrinfo(name, nullptr, &hints, &found) != 0 ||
        found == nullptr) {
        tLastError = WSAHOST_NOT_FOUND;
        return std::nullopt;
    }
    // The first address found is copied out, in network order, before the list is freed.
    const DWORD address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return address;
}

} // namespace platform
