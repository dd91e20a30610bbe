// winsock.h: the socket calls of the driver's TCP/IP line, in the shape of Windows Sockets 1.1, over
// POSIX sockets. A socket is a handle from this layer (never reused, never 0 or 1), not a file
// descriptor. Once WSAAsyncSelect has been called on a socket it is non-blocking, and its notices
// reach the chosen window as posted messages (wParam the socket, lParam the event in the low word
// and an error in the high word), raised by socket notifiers on the user-interface thread with the
// Winsock re-enabling rules:
//   FD_CONNECT once, when a connect started on the socket ends (its error in the high word);
//   FD_READ when data waits, and again only after recv has been called;
//   FD_WRITE after a connect, when selected on a connected socket, and after a send that would
//     have blocked, once the socket can take data again;
//   FD_CLOSE when the peer has closed (after the data it sent has been read) or reset the line.
// Every call runs on the user-interface thread. The error of the last failed call is kept per
// thread (WSAGetLastError).
#pragma once

#include "platform/core/messages.h"

#include <netinet/in.h>

#include <optional>

namespace platform {

using SOCKET = UINT_PTR;
constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
constexpr int SOCKET_ERROR = -1;

// Events of WSAAsyncSelect.
constexpr LONG FD_READ = 0x01;
constexpr LONG FD_WRITE = 0x02;
constexpr LONG FD_CONNECT = 0x10;
constexpr LONG FD_CLOSE = 0x20;

// Error numbers of WSAGetLastError, with the values Windows gives them.
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAHOST_NOT_FOUND = 11001;

struct WSADATA {
    WORD wVersion;     // the version the caller will use
    WORD wHighVersion; // the highest this layer offers
    char szDescription[257];
    char szSystemStatus[129];
};

// Starts the layer for one user (calls are counted). Versions are MAKEWORD(major, minor); 1.0 to
// 2.2 are offered, a higher request gets 2.2. Returns 0, or the error (WSAVERNOTSUPPORTED).
int WSAStartup(WORD versionRequested, WSADATA* data);
// Ends one user; the last one closes every socket still open. SOCKET_ERROR when not started.
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// A stream socket of family AF_INET (type SOCK_STREAM), or INVALID_SOCKET.
SOCKET socket(int af, int type, int protocol);
int closesocket(SOCKET s);
// On a selected (non-blocking) socket the result always comes as FD_CONNECT and the call fails
// with WSAEWOULDBLOCK, as Winsock does; a blocking socket waits for the connection.
int connect(SOCKET s, const sockaddr* name, int nameLength);
// Bytes sent or received, 0 from recv when the peer has closed, else SOCKET_ERROR.
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);
// Chooses the notices of the socket (0 stops them) and makes it non-blocking.
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, LONG events);

// A dotted IPv4 address (also its shorter and hexadecimal forms) in network byte order, or
// INADDR_NONE.
DWORD inet_addr(const char* text);
// The first IPv4 address of a host name in network byte order; none (WSAHOST_NOT_FOUND) when the
// name has none. Blocks while the name is looked up.
std::optional<DWORD> LookUpHostAddress(const char* name);

} // namespace platform
