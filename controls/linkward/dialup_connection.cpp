// dialup_connection.cpp: the dial-up entry, the dial and its states, the hang-up.
#include "controls/linkward/dialup_connection.h"

#include "controls/linkward/dialup_script.h"
#include "controls/linkward/driver_messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <cstdio>
#include <cstring>
#include <string.h>
#include <vector>

namespace {

// "Veskaro PPP 접속"
constexpr char kEntryName[] = "Veskaro PPP \xC1\xA2\xBC\xD3";
// "Veskaro 고속망 PPP 접속 중입니다. \r\n"
constexpr char kPppConnecting[] =
    "Veskaro \xB0\xED\xBC\xD3\xB8\xC1 PPP \xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n";
// "RasEnumDevices 오류."
constexpr char kEnumDevicesError[] = "RasEnumDevices \xBF\xC0\xB7\xF9.";
// "모뎀을 찾을 수 없습니다."
constexpr char kNoModem[] =
    "\xB8\xF0\xB5\xA9\xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "전화접속 네트워킹이 설치되지 않았습니다."
constexpr char kNotInstalled[] = "\xC0\xFC\xC8\xAD\xC1\xA2\xBC\xD3 \xB3\xD7\xC6\xAE\xBF\xF6\xC5\xB7\xC0\xCC "
                                 "\xBC\xB3\xC4\xA1\xB5\xC7\xC1\xF6 \xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
// "안내 - Veskaro PPP 접속"
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB - Veskaro PPP \xC1\xA2\xBC\xD3";
// "스크립트화일을 열 수 없습니다."
constexpr char kScriptNotOpened[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xC8\xAD\xC0\xCF\xC0\xBB \xBF\xAD "
                                    "\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "접속 환경 설정이 이상합니다. \r\n"
constexpr char kBadSettings[] = "\xC1\xA2\xBC\xD3 \xC8\xAF\xB0\xE6 \xBC\xB3\xC1\xA4\xC0\xCC "
                                "\xC0\xCC\xBB\xF3\xC7\xD5\xB4\xCF\xB4\xD9. \r\n";
// "RasEnumConnections 오류."
constexpr char kEnumConnectionsError[] = "RasEnumConnections \xBF\xC0\xB7\xF9.";

// The texts of the dial's states.
struct StateText {
    DWORD state;
    const char* text;
};
// Searched from the top by OnRasDialEvent, which sends the first matching text. A dial state that
// is not listed here passes without a text, though its error is still examined.
constexpr StateText kStateTexts[] = {
    // "PPP 포트를 여는 중입니다. \r\n"
    {RASCS_OpenPort, "PPP \xC6\xF7\xC6\xAE\xB8\xA6 \xBF\xA9\xB4\xC2 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n"},
    // "포트 열기가 되었습니다. \r\n"
    {RASCS_PortOpened,
     "\xC6\xF7\xC6\xAE \xBF\xAD\xB1\xE2\xB0\xA1 \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n"},
    // "☎ 전화 접속 중입니다. 잠시만 기다리십시요. \r\n"
    {RASCS_ConnectDevice, "\xA2\xCF \xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. "
                          "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB8\xAE\xBD\xCA\xBD\xC3\xBF\xE4. \r\n"},
    // "전화 접속이 되었습니다. \r\n"
    {RASCS_DeviceConnected,
     "\xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n"},
    {RASCS_AllDevicesConnected,
     "\xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n"},
    // "PPP 인증을 시작합니다. \r\n"
    {RASCS_Authenticate, "PPP \xC0\xCE\xC1\xF5\xC0\xBB \xBD\xC3\xC0\xDB\xC7\xD5\xB4\xCF\xB4\xD9. \r\n"},
    // "PPP 인증이 되었습니다. \r\n"
    {RASCS_Authenticated, "PPP \xC0\xCE\xC1\xF5\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \r\n"},
    // "스크립터를 수행 중입니다. \r\n"
    {RASCS_StartAuthentication,
     "\xBD\xBA\xC5\xA9\xB8\xB3\xC5\xCD\xB8\xA6 \xBC\xF6\xC7\xE0 \xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9. \r\n"},
    // "PPP 접속이 되었습니다. 잠시만 기다리십시요.\r\n"
    {RASCS_Connected, "PPP \xC1\xA2\xBC\xD3\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. "
                      "\xC0\xE1\xBD\xC3\xB8\xB8 \xB1\xE2\xB4\xD9\xB8\xAE\xBD\xCA\xBD\xC3\xBF\xE4.\r\n"},
    // "전화 접속이 끊어졌습니다. \r\n"
    {RASCS_Disconnected,
     "\xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0\xB4\xCF\xB4\xD9. \r\n"},
};

constexpr std::size_t kEntryBufferSize = 2280;

// The function type is deduced from the field that receives the pointer, so each field's declared
// type must match the function that is named. A null result is stored as it is and tested by the
// caller.
template <typename F> void Take(platform::DialupLibrary* library, const char* name, F& function) {
    function = reinterpret_cast<F>(platform::GetDialupProc(library, name));
}

// Cuts the text to size - 1 characters and ends it with a zero, so a long value never runs past
// its fixed field.
void CopyText(char* field, std::size_t size, const std::string& text) {
    std::snprintf(field, size, "%s", text.c_str());
}

// The length is bounded by the field, so a field filled to its last byte without a closing zero is
// still read correctly.
std::string FieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

// An empty start matches every text.
bool StartsWithNoCase(const std::string& text, const std::string& start) {
    return text.size() >= start.size() && platform::EqualsNoCase(text.substr(0, start.size()), start);
}

} // namespace

// Both objects are kept by reference and must outlive the connection.
DialupConnection::DialupConnection(HostLink& link, DriverPort& port) : link_(link), port_(port) {}

UINT DialupConnection::DialEventMessage() {
    // The static is set on the first call and keeps its value, so later calls return the same
    // number without registering again.
    static const UINT message = [] {
        const UINT registered = RegisterWindowMessage(RASDIALEVENT);
        return registered != 0 ? registered : WM_RASDIALEVENT;
    }();
    return message;
}

// Loading is all or nothing: after true every function pointer is set, after false every one is
// null. The other methods rely on this when they test a pointer to see whether dialling is
// possible.
bool DialupConnection::LoadRas() {
    // Frees what an earlier load left, so that a repeated call does not lose the old library
    // handles.
    UnloadRas();
    rasapi_ = platform::LoadDialupLibrary("rasapi32.dll");
    rnaph_ = platform::LoadDialupLibrary("rnaph.dll");
    // Only the first library is required. The second is a fallback and may be absent.
    if (rasapi_ == nullptr) {
        UnloadRas();
        return false;
    }
    // Each function missing from the first library is taken from the second.
    auto take = [this](const char* name, auto& function) {
        Take(rasapi_, name, function);
        if (function == nullptr && rnaph_ != nullptr) {
            // For example, "RasHangUpA" is looked up in the second library as "RasHangUp".
            std::string shortName(name);
            shortName.pop_back(); // the second library names them without the final "A"
            Take(rnaph_, shortName.c_str(), function);
        }
    };
    take("RasEnumConnectionsA", ras_.enumConnections);
    take("RasGetErrorStringA", ras_.getErrorString);
    take("RasHangUpA", ras_.hangUp);
    take("RasDialA", ras_.dial);
    take("RasEnumDevicesA", ras_.enumDevices);
    take("RasGetEntryPropertiesA", ras_.getEntryProperties);
    take("RasSetEntryPropertiesA", ras_.setEntryProperties);
    if (!ras_.enumConnections || !ras_.getErrorString || !ras_.hangUp || !ras_.dial || !ras_.enumDevices ||
        !ras_.getEntryProperties || !ras_.setEntryProperties) {
        UnloadRas();
        return false;
    }
    return true;
}

// Can be called at any time, also when nothing is loaded or after a partial load.
void DialupConnection::UnloadRas() {
    if (rasapi_ != nullptr) {
        platform::FreeDialupLibrary(rasapi_);
    }
    if (rnaph_ != nullptr) {
        platform::FreeDialupLibrary(rnaph_);
    }
    rasapi_ = nullptr;
    rnaph_ = nullptr;
    // The pointers lead into the libraries just freed, so they must be cleared with them.
    ras_ = Functions{};
}

// Runs the steps in the order they depend on each other: the phone-book entry, the script it
// names, then the dial. False means that the entry or the script could not be prepared. True means
// that the dial was tried; StartRasDial reports a refusal itself, and the outcome of a started
// dial arrives later in OnRasDialEvent.
bool DialupConnection::StartPppConnect(const CCB& ccb) {
    link_.DriverText("MSG", kPppConnecting);
    const std::string dialList = FieldText(ccb.szDialList, sizeof ccb.szDialList);
    CBufferParser list;
    // The length passed includes the closing zero. Only the first '|' item is used as the number.
    list.DoParsing(dialList.c_str(), static_cast<int>(dialList.size()) + 1, '|');
    std::string number = list.GetAt(0);
    if (number.empty()) {
        number = port_.GetProfileString("Services", kAccessNumberKey, kDefaultAccessNumber);
    }
    if (!PrepareRasEntry(number)) {
        return false;
    }
    const std::string prompt = FieldText(ccb.szMenuPrompt, sizeof ccb.szMenuPrompt);
    const std::string menu = FieldText(ccb.szMenuNumber, sizeof ccb.szMenuNumber);
    if (!WriteRasScript(prompt.c_str(), menu.c_str())) {
        return false;
    }
    StartRasDial(ccb);
    return true;
}

// Both the phone-book entry and the script writer take the path from here, so they name the same
// file.
std::string DialupConnection::ScriptPath() {
    return port_.GetProfileString("Path", "ScriptDir", ".") + "/orvane.scp";
}

// Keeps an entry that already has this script and number, and otherwise writes a new one that uses
// the first device found. Fails when the functions are not loaded, no device is found or the entry
// cannot be stored.
bool DialupConnection::PrepareRasEntry(const std::string& number) {
    if (ras_.getEntryProperties == nullptr) {
        return false;
    }
    const std::string script = ScriptPath();
    // The record is read into a larger buffer, as the service's older phone books wrote longer ones.
    alignas(RASENTRYA) BYTE buffer[kEntryBufferSize] = {};
    auto* current = reinterpret_cast<RASENTRYA*>(buffer);
    // The remote access functions tell the structure's version from this size, so it must be set
    // before the call.
    current->dwSize = sizeof(RASENTRYA);
    DWORD size = sizeof buffer;
    // The stored script and number need only begin with the wanted ones, letter case ignored. A
    // matching entry is left untouched, so its device and options stay as they were.
    if (ras_.getEntryProperties(nullptr, kEntryName, current, &size, nullptr, nullptr) == ERROR_SUCCESS &&
        StartsWithNoCase(FieldText(current->szScript, sizeof current->szScript), script) &&
        StartsWithNoCase(FieldText(current->szLocalPhoneNumber, sizeof current->szLocalPhoneNumber),
                         number)) {
        return true;
    }
    RASENTRYA entry{};
    entry.dwSize = sizeof entry;
    entry.dwfOptions = RASEO_IpHeaderCompression | RASEO_RemoteDefaultGateway | RASEO_SwCompression;
    entry.dwfNetProtocols = RASNP_Ip;
    entry.dwFramingProtocol = RASFP_Ppp;
    CopyText(entry.szScript, sizeof entry.szScript, script);
    CopyText(entry.szLocalPhoneNumber, sizeof entry.szLocalPhoneNumber, number);

    // The first call has room for one device. When that is too small, bytes returns the size
    // needed and the list grows to that count plus one: three devices give four places.
    std::vector<RASDEVINFOA> devices(1);
    devices[0].dwSize = sizeof(RASDEVINFOA);
    DWORD bytes = sizeof(RASDEVINFOA);
    DWORD count = 0;
    DWORD rc = ras_.enumDevices(devices.data(), &bytes, &count);
    if (rc == ERROR_BUFFER_TOO_SMALL) {
        devices.resize(bytes / sizeof(RASDEVINFOA) + 1);
        // The first element carries the structure size for the whole array, and bytes must again
        // state the full capacity because the first call overwrote it.
        devices[0].dwSize = sizeof(RASDEVINFOA);
        bytes = static_cast<DWORD>(devices.size() * sizeof(RASDEVINFOA));
        rc = ras_.enumDevices(devices.data(), &bytes, &count);
    }
    // A failed query shows its own error and then the message about the missing modem; an empty
    // list shows only the latter.
    if (rc != ERROR_SUCCESS || count == 0) {
        if (rc != ERROR_SUCCESS) {
            Box(ErrorText(rc, kEnumDevicesError));
        }
        Box(kNoModem);
        return false;
    }
    // With several devices the first one listed is used, without asking the member.
    CopyText(entry.szDeviceType, sizeof entry.szDeviceType, devices[0].szDeviceType);
    CopyText(entry.szDeviceName, sizeof entry.szDeviceName, devices[0].szDeviceName);
    if (ras_.setEntryProperties(nullptr, kEntryName, &entry, sizeof entry, nullptr, 0) != ERROR_SUCCESS) {
        Box(kNotInstalled);
        return false;
    }
    return true;
}

// Adds the message box to WriteDialupScript. A script that already exists counts as success, and
// the two texts are then not used.
bool DialupConnection::WriteRasScript(const char* menuPrompt, const char* menuNumber) {
    if (!WriteDialupScript(ScriptPath(), menuPrompt, menuNumber)) {
        Box(kScriptNotOpened);
        return false;
    }
    return true;
}

// Starts the dial without waiting for it: the states go to the driver's window and from there to
// OnRasDialEvent. Only an immediate refusal is handled here.
void DialupConnection::StartRasDial(const CCB& ccb) {
    RASDIALPARAMSA params{};
    params.dwSize = sizeof params;
    CopyText(params.szEntryName, sizeof params.szEntryName, kEntryName);
    CopyText(params.szUserName, sizeof params.szUserName, FieldText(ccb.szPppUser, sizeof ccb.szPppUser));
    // The password gets a string of its own so that this copy can be wiped once the parameters
    // hold it. The parameters' copy is wiped right after the dial call returns, on success and
    // failure alike.
    std::string password = FieldText(ccb.szPppPassword, sizeof ccb.szPppPassword);
    CopyText(params.szPassword, sizeof params.szPassword, password);
    ::explicit_bzero(password.data(), password.size());
    // An asterisk tells RasDial to take the domain from the phone-book entry.
    CopyText(params.szDomain, sizeof params.szDomain, "*");
    // Must be zero on entry to RasDial. The handle is not kept, since HangUpRas finds the
    // connection by its entry name.
    HRASCONN handle = 0;
    // A missing dial function is turned into an error code, so that it takes the same failure path
    // as a refused dial.
    const DWORD rc = ras_.dial == nullptr ? static_cast<DWORD>(ERROR_PORT_NOT_AVAILABLE)
                                          : ras_.dial(nullptr, nullptr, &params, RASNOTIFIER_WINDOW,
                                                      RasNotifierWindow(port_.DriverWindow()), &handle);
    ::explicit_bzero(params.szPassword, sizeof params.szPassword);
    if (rc != ERROR_SUCCESS) {
        Box(ErrorText(rc, "RasDial Error (%ld)."));
        link_.DriverText("ERR", kBadSettings);
        // A refused dial can still leave a connection behind, which has to be hung up before the
        // port is free again.
        HangUpRas();
    }
}

// Sends the state's text first, then acts on the two outcomes that matter: a finished connection
// moves the sequence on, and a disconnection or an error in another state hangs up.
void DialupConnection::OnRasDialEvent(WPARAM state, LPARAM error) {
    for (const StateText& entry : kStateTexts) {
        if (entry.state == state) {
            link_.DriverText("MSG", entry.text);
            break;
        }
    }
    if (state == RASCS_Connected) {
        // Cleared before the step is posted, so that its handler finds the dial finished.
        link_.State().pppDialing = false;
        // The sequence moves on to the TCP/IP connection over the link.
        port_.PostToDriver(WM_CONNECTSTEP, 0, 0);
        return;
    }
    // An error can come with an intermediate state, so the state alone does not tell whether the
    // dial failed.
    if (state == RASCS_Disconnected || error != 0) {
        HangUpRas();
    }
}

// Hangs up the active connections whose entry name is exactly this driver's, and leaves the others
// alone. Does nothing when the functions are not loaded.
void DialupConnection::HangUpRas() {
    if (ras_.enumConnections == nullptr || ras_.hangUp == nullptr) {
        return;
    }
    std::vector<RASCONNA> list(1);
    DWORD count = 0;
    // Repeats because connections can appear between two calls. Each round grows the list to the
    // reported need plus one and states the capacity afresh, as the call overwrites it.
    for (;;) {
        list[0].dwSize = sizeof(RASCONNA);
        DWORD size = static_cast<DWORD>(list.size() * sizeof(RASCONNA));
        const DWORD rc = ras_.enumConnections(list.data(), &size, &count);
        if (rc == ERROR_BUFFER_TOO_SMALL) {
            list.resize(size / sizeof(RASCONNA) + 1);
            continue;
        }
        if (rc != ERROR_SUCCESS) {
            Box(ErrorText(rc, kEnumConnectionsError));
            return;
        }
        break;
    }
    // Bounded by the list as well as the reported count, so a larger count cannot lead past the
    // end.
    for (DWORD i = 0; i < count && i < list.size(); ++i) {
        if (FieldText(list[i].szEntryName, sizeof list[i].szEntryName) == kEntryName) {
            ras_.hangUp(list[i].hrasconn);
        }
    }
}

// The fallback is used as a printf format and must hold at most one %ld: "RasDial Error (%ld)."
// with 633 gives "RasDial Error (633).". A fallback without one ignores the number.
std::string DialupConnection::ErrorText(DWORD error, const char* fallback) {
    char text[256] = {};
    if (ras_.getErrorString != nullptr && ras_.getErrorString(error, text, sizeof text) == ERROR_SUCCESS) {
        return text;
    }
    std::snprintf(text, sizeof text, fallback, static_cast<long>(error));
    return text;
}

void DialupConnection::Box(const std::string& text) {
    port_.ShowMessageBox(text, kCaption, platform::MB_ICONERROR);
}
