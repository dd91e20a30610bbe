// ras.h: dial-up networking, the remote-access calls the communication driver and its PPP-switching
// library make, with the 32-bit records and numbers those callers were written against. The phone
// book lives in our registry (phone_book.h), the devices are the modems the registry lists
// (dial_devices.h), and a dial runs on a backend (dial_backend.h): pppd on the modem's port, or a
// scripted one for tests. Callers reach these functions by name through dialup_library.h, as they
// would load them at run time; a machine without dial-up networking gives them nothing there.
//
// Threads: every call may be made from any thread. A dial reports its states on the connection's own
// thread: a notification function is called there, a window gets them posted.
#pragma once

#include "platform/core/messages.h"
#include "platform/core/win_errors.h"
#include "platform/core/wintypes.h"

#include <cstddef>
#include <cstdint>

using LPVOID = void*;

constexpr DWORD RAS_MaxEntryName = 256;
constexpr DWORD RAS_MaxDeviceType = 16;
constexpr DWORD RAS_MaxDeviceName = 128;
constexpr DWORD RAS_MaxPhoneNumber = 128;
constexpr DWORD RAS_MaxCallbackNumber = 128;
constexpr DWORD RAS_MaxAreaCode = 10;
constexpr DWORD RAS_MaxPadType = 32;
constexpr DWORD RAS_MaxX25Address = 200;
constexpr DWORD RAS_MaxFacilities = 200;
constexpr DWORD RAS_MaxUserData = 200;
constexpr DWORD UNLEN = 256;
constexpr DWORD PWLEN = 256;
constexpr DWORD DNLEN = 15;
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// The device type of a modem.
#define RASDT_Modem "modem"

// A connection handle: a 32-bit number (the connection record fixes its size), never reused.
using HRASCONN = DWORD;
using LPHRASCONN = HRASCONN*;

enum RASCONNSTATE : DWORD {
    RASCS_OpenPort = 0,
    RASCS_PortOpened,
    RASCS_ConnectDevice,
    RASCS_DeviceConnected,
    RASCS_AllDevicesConnected,
    RASCS_Authenticate,
    RASCS_AuthNotify,
    RASCS_AuthRetry,
    RASCS_AuthCallback,
    RASCS_AuthChangePassword,
    RASCS_AuthProject,
    RASCS_AuthLinkSpeed,
    RASCS_AuthAck,
    RASCS_ReAuthenticate,
    RASCS_Authenticated,
    RASCS_PrepareForCallback,
    RASCS_WaitForModemReset,
    RASCS_WaitForCallback,
    RASCS_Projected,
    RASCS_StartAuthentication,
    RASCS_CallbackComplete,
    RASCS_LogonNetwork,
    RASCS_SubEntryConnected,
    RASCS_SubEntryDisconnected,
    RASCS_Interactive = 0x1000,
    RASCS_RetryAuthentication,
    RASCS_CallbackSetByCaller,
    RASCS_PasswordExpired,
    RASCS_Connected = 0x2000,
    RASCS_Disconnected,
};

// One connection as RasEnumConnectionsA lists it: 412 bytes.
struct RASCONNA {
    DWORD dwSize;
    HRASCONN hrasconn;
    char szEntryName[RAS_MaxEntryName + 1];
    char szDeviceType[RAS_MaxDeviceType + 1];
    char szDeviceName[RAS_MaxDeviceName + 1];
};
static_assert(sizeof(RASCONNA) == 412);
using LPRASCONNA = RASCONNA*;

struct RASCONNSTATUSA {
    DWORD dwSize;
    RASCONNSTATE rasconnstate;
    DWORD dwError;
    char szDeviceType[RAS_MaxDeviceType + 1];
    char szDeviceName[RAS_MaxDeviceName + 1];
};
static_assert(sizeof(RASCONNSTATUSA) == 160);
using LPRASCONNSTATUSA = RASCONNSTATUSA*;

// What a dial uses: an empty phone number dials the entry's own number.
struct RASDIALPARAMSA {
    DWORD dwSize;
    char szEntryName[RAS_MaxEntryName + 1];
    char szPhoneNumber[RAS_MaxPhoneNumber + 1];
    char szCallbackNumber[RAS_MaxCallbackNumber + 1];
    char szUserName[UNLEN + 1];
    char szPassword[PWLEN + 1];
    char szDomain[DNLEN + 1];
};
static_assert(sizeof(RASDIALPARAMSA) == 1052);
using LPRASDIALPARAMSA = RASDIALPARAMSA*;

// Accepted for the signature; dialing takes no extensions.
struct RASDIALEXTENSIONS;
using LPRASDIALEXTENSIONS = RASDIALEXTENSIONS*;

struct RASDEVINFOA {
    DWORD dwSize;
    char szDeviceType[RAS_MaxDeviceType + 1];
    char szDeviceName[RAS_MaxDeviceName + 1];
};
static_assert(sizeof(RASDEVINFOA) == 152);
using LPRASDEVINFOA = RASDEVINFOA*;

struct RASIPADDR {
    BYTE a;
    BYTE b;
    BYTE c;
    BYTE d;
};

// A phone-book entry: 1768 bytes, kept in the phone book exactly as written.
struct RASENTRYA {
    DWORD dwSize;
    DWORD dwfOptions;
    DWORD dwCountryID;
    DWORD dwCountryCode;
    char szAreaCode[RAS_MaxAreaCode + 1];
    char szLocalPhoneNumber[RAS_MaxPhoneNumber + 1];
    DWORD dwAlternateOffset;
    RASIPADDR ipaddr;
    RASIPADDR ipaddrDns;
    RASIPADDR ipaddrDnsAlt;
    RASIPADDR ipaddrWins;
    RASIPADDR ipaddrWinsAlt;
    DWORD dwFrameSize;
    DWORD dwfNetProtocols;
    DWORD dwFramingProtocol;
    char szScript[MAX_PATH];
    char szAutodialDll[MAX_PATH];
    char szAutodialFunc[MAX_PATH];
    char szDeviceType[RAS_MaxDeviceType + 1];
    char szDeviceName[RAS_MaxDeviceName + 1];
    char szX25PadType[RAS_MaxPadType + 1];
    char szX25Address[RAS_MaxX25Address + 1];
    char szX25Facilities[RAS_MaxFacilities + 1];
    char szX25UserData[RAS_MaxUserData + 1];
    DWORD dwChannels;
    DWORD dwReserved1;
    DWORD dwReserved2;
};
static_assert(sizeof(RASENTRYA) == 1768);
static_assert(offsetof(RASENTRYA, szLocalPhoneNumber) == 27 && offsetof(RASENTRYA, szScript) == 192 &&
              offsetof(RASENTRYA, szDeviceType) == 972 && offsetof(RASENTRYA, dwChannels) == 1756);
using LPRASENTRYA = RASENTRYA*;

// Entry options (dwfOptions).
constexpr DWORD RASEO_UseCountryAndAreaCodes = 0x00000001;
constexpr DWORD RASEO_SpecificIpAddr = 0x00000002;
constexpr DWORD RASEO_SpecificNameServers = 0x00000004;
constexpr DWORD RASEO_IpHeaderCompression = 0x00000008;
constexpr DWORD RASEO_RemoteDefaultGateway = 0x00000010;
constexpr DWORD RASEO_DisableLcpExtensions = 0x00000020;
constexpr DWORD RASEO_TerminalBeforeDial = 0x00000040;
constexpr DWORD RASEO_TerminalAfterDial = 0x00000080;
constexpr DWORD RASEO_ModemLights = 0x00000100;
constexpr DWORD RASEO_SwCompression = 0x00000200;
// Network protocols and framing.
constexpr DWORD RASNP_NetBEUI = 0x1;
constexpr DWORD RASNP_Ipx = 0x2;
constexpr DWORD RASNP_Ip = 0x4;
constexpr DWORD RASFP_Ppp = 0x1;
constexpr DWORD RASFP_Slip = 0x2;

// A modem entry's device configuration, as the phone book keeps it beside the entry:
// kRasDeviceConfigSize bytes whose first 32-bit word is that size and whose 32-bit word at byte
// offset kRasDeviceConfigBaudOffset is the port's speed in bits per second. An entry written without
// one gets the default, at kRasDefaultBaudRate.
constexpr DWORD kRasDeviceConfigSize = 64;
constexpr DWORD kRasDeviceConfigBaudOffset = 24;
constexpr DWORD kRasDefaultBaudRate = 57600;

// Notification of a dial's states. dwNotifierType 0 calls a RASDIALFUNC, 1 a RASDIALFUNC1, and
// RASNOTIFIER_WINDOW posts the registered message "RasDialEvent" (WM_RASDIALEVENT when it cannot be
// registered) with wParam the state and lParam the error to the window RasNotifierWindow packs.
#define RASDIALEVENT "RasDialEvent"
constexpr UINT WM_RASDIALEVENT = 0xCCCD;
constexpr DWORD RASNOTIFIER_WINDOW = 0xFFFFFFFF;
using RASDIALFUNC = void (*)(UINT unMsg, RASCONNSTATE rasconnstate, DWORD dwError);
using RASDIALFUNC1 = void (*)(HRASCONN hrasconn, UINT unMsg, RASCONNSTATE rasconnstate, DWORD dwError,
                              DWORD dwExtendedError);
inline LPVOID RasNotifierWindow(HWND window) {
    return reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(window.Id()));
}

// Results: 0 success, else a system error (platform/core/win_errors.h) or a dial-up error below.
#ifndef ERROR_BUFFER_TOO_SMALL
#define PENDING 600
#define ERROR_PORT_ALREADY_OPEN 602
#define ERROR_BUFFER_TOO_SMALL 603
#define ERROR_DEVICE_DOES_NOT_EXIST 608
#define ERROR_BUFFER_INVALID 610
#define ERROR_CANNOT_OPEN_PHONEBOOK 621
#define ERROR_CANNOT_FIND_PHONEBOOK_ENTRY 623
#define ERROR_CANNOT_WRITE_PHONEBOOK 624
#define ERROR_CORRUPT_PHONEBOOK 625
#define ERROR_DISCONNECTION 628
#define ERROR_REMOTE_DISCONNECTION 629
#define ERROR_HARDWARE_FAILURE 630
#define ERROR_USER_DISCONNECTION 631
#define ERROR_INVALID_SIZE 632
#define ERROR_PORT_NOT_AVAILABLE 633
#define ERROR_UNKNOWN 635
#define ERROR_FROM_DEVICE 651
#define ERROR_LINE_BUSY 676
#define ERROR_NO_ANSWER 678
#define ERROR_NO_CARRIER 679
#define ERROR_NO_DIALTONE 680
#define ERROR_AUTHENTICATION_FAILURE 691
#define ERROR_PORT_OR_DEVICE 692
#define ERROR_PPP_TIMEOUT 718
#define ERROR_PPP_NO_PROTOCOLS_CONFIGURED 720
#endif

// Dials the phone-book entry params->szEntryName on its device; the phone book argument is ignored
// (there is one). 0: *lphRasConn holds the new connection, whose states arrive at the notifier and
// end with RASCS_Connected, or with an error or RASCS_Disconnected. A failure before dialing
// returns its error and makes no connection. A notifier is required.
DWORD RasDialA(LPRASDIALEXTENSIONS lpRasDialExtensions, LPCSTR lpszPhonebook,
               LPRASDIALPARAMSA lpRasDialParams, DWORD dwNotifierType, LPVOID lpvNotifier,
               LPHRASCONN lphRasConn);
// Ends the connection; no state is reported for it after this returns (one being handed over at that
// moment may still arrive). It stays listed until its port is free.
// ERROR_INVALID_HANDLE for a connection that is not there (any more).
DWORD RasHangUpA(HRASCONN hrasconn);
// The connections being dialed, up, or still closing. lprasconn[0].dwSize must say 412; a buffer
// smaller than *lpcb needs gives ERROR_BUFFER_TOO_SMALL with the size needed in *lpcb.
DWORD RasEnumConnectionsA(LPRASCONNA lprasconn, LPDWORD lpcb, LPDWORD lpcConnections);
DWORD RasGetConnectStatusA(HRASCONN hrasconn, LPRASCONNSTATUSA lprasconnstatus);
// The text of a dial-up error, CP949, with its zero; ERROR_INSUFFICIENT_BUFFER when it does not fit,
// ERROR_INVALID_PARAMETER for a number that is no dial-up error.
DWORD RasGetErrorStringA(UINT uErrorValue, LPSTR lpszErrorString, DWORD cBufSize);
// The modems the registry lists (dial_devices.h); same buffer rule as RasEnumConnectionsA.
DWORD RasEnumDevicesA(LPRASDEVINFOA lpRasDevInfo, LPDWORD lpcb, LPDWORD lpcDevices);

// Phone-book entries. Reading with lpRasEntry null or sizes too small gives ERROR_BUFFER_TOO_SMALL
// with the sizes needed; the device configuration is read only when lpdwDeviceInfoSize is given.
DWORD RasGetEntryPropertiesA(LPCSTR lpszPhonebook, LPCSTR lpszEntry, LPRASENTRYA lpRasEntry,
                             LPDWORD lpdwEntryInfoSize, LPBYTE lpbDeviceInfo, LPDWORD lpdwDeviceInfoSize);
// Creates or replaces the entry. Without a device configuration the entry keeps the one it has
// (a new entry gets the default).
DWORD RasSetEntryPropertiesA(LPCSTR lpszPhonebook, LPCSTR lpszEntry, LPRASENTRYA lpRasEntry,
                             DWORD dwEntryInfoSize, LPBYTE lpbDeviceInfo, DWORD dwDeviceInfoSize);
DWORD RasDeleteEntryA(LPCSTR lpszPhonebook, LPCSTR lpszEntry);
DWORD RasRenameEntryA(LPCSTR lpszPhonebook, LPCSTR lpszOldEntry, LPCSTR lpszNewEntry);
// 0 for a name that is free and usable; ERROR_ALREADY_EXISTS, or ERROR_INVALID_NAME for an empty
// or too long name, one starting with '.' or holding one of \ / : * ? " < > |.
DWORD RasValidateEntryNameA(LPCSTR lpszPhonebook, LPCSTR lpszEntry);

// The function types, for callers that take the functions by name.
using PFN_RASDIALA = decltype(&RasDialA);
using PFN_RASHANGUPA = decltype(&RasHangUpA);
using PFN_RASENUMCONNECTIONSA = decltype(&RasEnumConnectionsA);
using PFN_RASGETCONNECTSTATUSA = decltype(&RasGetConnectStatusA);
using PFN_RASGETERRORSTRINGA = decltype(&RasGetErrorStringA);
using PFN_RASENUMDEVICESA = decltype(&RasEnumDevicesA);
using PFN_RASGETENTRYPROPERTIESA = decltype(&RasGetEntryPropertiesA);
using PFN_RASSETENTRYPROPERTIESA = decltype(&RasSetEntryPropertiesA);
using PFN_RASDELETEENTRYA = decltype(&RasDeleteEntryA);
using PFN_RASRENAMEENTRYA = decltype(&RasRenameEntryA);
using PFN_RASVALIDATEENTRYNAMEA = decltype(&RasValidateEntryNameA);

namespace platform {

// Hangs up every connection and waits until all have ended, as at a restart.
void ResetDialupForTests();

} // namespace platform
