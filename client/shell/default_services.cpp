// default_services.cpp: the default connection store and the standard modem's port. Value names
// are the store's own Korean names (CP949).
#include "client/shell/default_services.h"

#include "platform/registry/registry.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The service's access number, host and host address in a fresh install.
constexpr char kAccessNumber[] = "01433";
constexpr char kHostName[] = "localhost";
constexpr char kHostAddress[] = "127.0.0.1";
constexpr char kPppPlaceholder[] = "VESKARO";

// "표준 Veskaro 모뎀" (the service's standard modem)
constexpr char kStandardModem[] = "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9";
constexpr char kModemClassKey[] = "System\\CurrentControlSet\\Services\\Class\\Modem\\";

// Value names.
constexpr char kMemberNumber[] = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3";                    // 회원번호
constexpr char kPassword[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3";                        // 비밀번호
constexpr char kNewMember[] = "\xBD\xC5\xB1\xD4\xB0\xA1\xC0\xD4";                       // 신규가입
constexpr char kDedicatedMode[] = "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB";   // 전용모드사용
constexpr char kLoginCount[] = "\xC0\xFC\xC3\xBCID";                                    // 전체ID
constexpr char kSelectedLogin[] = "\xBC\xB1\xC5\xC3\xB5\xC8ID";                         // 선택된ID
constexpr char kSavePassword[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3\xC0\xFA\xC0\xE5";    // 비밀번호저장
constexpr char kProfileCount[] = "\xBC\xAD\xBA\xF1\xBD\xBA\xBC\xF6";                    // 서비스수
constexpr char kSelectedProfile[] = "\xBC\xB1\xC5\xC3\xB5\xC8\xBC\xAD\xBA\xF1\xBD\xBA"; // 선택된서비스
constexpr char kServiceName[] = "\xBC\xAD\xBA\xF1\xBD\xBA\xB8\xED";                     // 서비스명
constexpr char kNetwork[] = "\xC1\xA2\xBC\xD3\xB8\xC1";                                 // 접속망
constexpr char kMethod[] = "\xC1\xA2\xBC\xD3\xB9\xE6\xB9\xFD";                          // 접속방법
constexpr char kPort[] = "\xC6\xF7\xC6\xAE";                                            // 포트
constexpr char kSpeed[] = "\xC0\xFC\xBC\xDB\xBC\xD3\xB5\xB5";                           // 전송속도
constexpr char kDataBits[] = "\xB5\xA5\xC0\xCC\xC5\xB8";                                // 데이타
constexpr char kStopBits[] = "\xBD\xBA\xC5\xE9\xBA\xF1\xC6\xAE";                        // 스톱비트
constexpr char kParity[] = "\xC6\xD0\xB8\xAE\xC6\xBC";                                  // 패리티
constexpr char kFlowControl[] = "\xC8\xE5\xB8\xA7\xC1\xA6\xBE\xEE";                     // 흐름제어
constexpr char kConnectTime[] = "\xC1\xA2\xBC\xD3\xBD\xC3\xB0\xA3";                     // 접속시간
constexpr char kRetries[] = "\xBD\xC3\xB5\xB5\xC8\xBD\xBC\xF6";                         // 시도횟수
constexpr char kModemCheck[] = "\xB8\xF0\xB5\xA9\xC1\xA1\xB0\xCB";                      // 모뎀점검
constexpr char kPortNumber[] = "\xC6\xF7\xC6\xAE\xB9\xF8\xC8\xA3";                      // 포트번호
constexpr char kInitCommand[] = "\xC3\xCA\xB1\xE2\xC8\xAD\xB8\xED\xB7\xC9";             // 초기화명령
constexpr char kDialCommand[] = "\xC1\xA2\xBC\xD3\xB8\xED\xB7\xC9\xBE\xEE";             // 접속명령어
constexpr char kConnectReply[] = "\xC1\xA2\xBC\xD3\xB8\xDE\xBD\xC3\xC1\xF6";            // 접속메시지
constexpr char kOkReply[] = "\xC8\xAE\xC0\xCE\xB8\xDE\xBD\xC3\xC1\xF6";                 // 확인메시지
constexpr char kPhoneNumbers[] = "\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3";                    // 전화번호
constexpr char kSelectedPhone[] =
    "\xBC\xB1\xC5\xC3\xB5\xC8\xC0\xFC\xC8\xAD\xB9\xF8\xC8\xA3";                     // 선택된전화번호
constexpr char kOutsideLine[] = "\xBF\xDC\xBA\xCE\xBF\xAC\xB0\xE1\xB9\xF8\xC8\xA3"; // 외부연결번호
constexpr char kCheckCommand[] = "\xC8\xAE\xC0\xCE\xB8\xED\xB7\xC9";                // 확인명령
constexpr char kScriptFile[] = "\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xC6\xC4\xC0\xCF";  // 스크립트파일
constexpr char kIpAddress[] = "IP\xC1\xD6\xBC\xD2";                                 // IP주소
constexpr char kMenuNumber[] = "\xB8\xDE\xB4\xBA\xB9\xF8\xC8\xA3";                  // 메뉴번호

// Profile names: "Veskaro 전화 접속" (dial-up) and "Veskaro LAN 접속".
constexpr const char* kProfileNames[] = {"Veskaro \xC0\xFC\xC8\xAD \xC1\xA2\xBC\xD3",
                                         "Veskaro LAN \xC1\xA2\xBC\xD3"};

// The host's field in a LAN profile holds at most this many bytes.
constexpr std::size_t kMaxHostAddress = 99;

// The LAN profile of a first start, as LUMOWIN_SERVICE_HOST and LUMOWIN_SERVICE_PORT give it (a
// test host, another machine of the service); when either is set, that profile is the selected one.
struct LanSetting {
    std::string host = kHostName;
    DWORD port = 23;
    bool given = false;
};

LanSetting ReadLanSetting() {
    LanSetting lan;
    if (const char* host = std::getenv("LUMOWIN_SERVICE_HOST"); host && *host) {
        const std::string_view text(host);
        if (text.size() <= kMaxHostAddress) {
            lan.host = text;
            lan.given = true;
        }
    }
    if (const char* port = std::getenv("LUMOWIN_SERVICE_PORT"); port && *port) {
        const std::string_view text(port);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 65535) {
            lan.port = value;
            lan.given = true;
        }
    }
    return lan;
}

class Key {
public:
    explicit Key(const std::string& path) {
        RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key_, nullptr);
    }
    ~Key() {
        if (key_) {
            RegCloseKey(key_);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // With its terminating zero, unless told otherwise.
    void String(const char* name, const char* text, bool withZero = true) {
        RegSetValueEx(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                      static_cast<DWORD>(std::strlen(text) + (withZero ? 1 : 0)));
    }
    void Dword(const char* name, DWORD value) {
        RegSetValueEx(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

private:
    HKEY key_ = nullptr;
};

} // namespace

BOOL FindStandardModemPort(std::string& port) {
    for (int i = 0; i < 128; ++i) {
        char path[96];
        std::snprintf(path, sizeof path, "%s%.4d", kModemClassKey, i);
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            continue;
        }
        char description[64] = {};
        DWORD size = sizeof description - 1;
        const bool match = RegQueryValueEx(key, "DriverDesc", nullptr, nullptr,
                                           reinterpret_cast<LPBYTE>(description), &size) == ERROR_SUCCESS &&
                           std::strcmp(description, kStandardModem) == 0;
        if (match) {
            char attached[16] = {};
            size = sizeof attached - 1;
            RegQueryValueEx(key, "AttachedTo", nullptr, nullptr, reinterpret_cast<LPBYTE>(attached), &size);
            RegCloseKey(key);
            port = attached;
            return TRUE;
        }
        RegCloseKey(key);
    }
    return FALSE;
}

static void WriteStandardModemEntry() {
    // The first free entry; the machine's other modems keep theirs.
    for (int i = 0; i < 128; ++i) {
        char path[96];
        std::snprintf(path, sizeof path, "%s%.4d", kModemClassKey, i);
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            continue;
        }
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return;
        }
        static constexpr char kFirstPort[] = "COM1";
        RegSetValueEx(key, "DriverDesc", 0, REG_SZ, reinterpret_cast<const BYTE*>(kStandardModem),
                      sizeof kStandardModem);
        RegSetValueEx(key, "AttachedTo", 0, REG_SZ, reinterpret_cast<const BYTE*>(kFirstPort),
                      sizeof kFirstPort);
        RegCloseKey(key);
        return;
    }
}

int WriteDefaultServices(const std::string& servicesKey) {
    // The port number is the digit after "COM"; a text without one counts as no modem found.
    DWORD port = 1;
    std::string attached;
    if (FindStandardModemPort(attached)) {
        if (attached.size() >= 4 && attached[3] >= '0' && attached[3] <= '9') {
            port = static_cast<DWORD>(attached[3] - '0');
        }
    } else {
        // No outside installer puts the service's modem in place on this system: the first start
        // does, on the first port, so that a dial-up profile can connect.
        WriteStandardModemEntry();
    }
    {
        Key services(servicesKey);
        services.String(kMemberNumber, kNewMember);
        services.String(kPassword, "");
        services.String("ConnectMode", "A");
        services.String(kDedicatedMode, "Y");
        services.String("Domain", kHostAddress);
        services.Dword("First", 1);
    }
    {
        Key logins(servicesKey + "\\Login");
        logins.Dword(kLoginCount, 2);
        logins.Dword(kSelectedLogin, 0);
        logins.Dword(kSavePassword, 0);
    }
    const char* const memberNumbers[] = {kNewMember, "GUEST"};
    for (int i = 0; i < 2; ++i) {
        Key login(servicesKey + "\\Login\\" + std::to_string(i + 1));
        login.String(kMemberNumber, memberNumbers[i]);
        login.String(kPassword, "");
    }
    const LanSetting lan = ReadLanSetting();
    {
        Key profiles(servicesKey + "\\Enum");
        profiles.Dword(kProfileCount, 2);
        profiles.Dword(kSelectedProfile, lan.given ? 1 : 0);
    }
    const std::string phoneList = std::string(kAccessNumber) + "|";
    for (int i = 0; i < 2; ++i) {
        Key profile(servicesKey + "\\Enum\\" + std::to_string(i + 1));
        profile.String(kServiceName, kProfileNames[i]);
        profile.Dword(kNetwork, static_cast<DWORD>(i));
        profile.Dword(kMethod, 0);
        profile.Dword(kPort, port);
        profile.Dword(kSpeed, 56000);
        profile.Dword(kDataBits, 8);
        profile.Dword(kStopBits, 1);
        profile.Dword(kParity, 0);
        profile.Dword(kFlowControl, 3);
        profile.Dword(kConnectTime, 60);
        profile.Dword(kRetries, 3);
        profile.Dword(kModemCheck, 1);
        profile.Dword(kPortNumber, i == 1 ? lan.port : 23);
        profile.Dword("GUI", 1);
        profile.String(kInitCommand, "ATX3E1V1&C1");
        profile.String(kDialCommand, "ATDT");
        profile.String(kConnectReply, "CONNECT");
        profile.String(kOkReply, "OK");
        profile.String(kPhoneNumbers, phoneList.c_str());
        profile.String(kSelectedPhone, kAccessNumber);
        profile.String(kOutsideLine, "");
        // The first two bytes of the service name, stored without a terminating zero.
        profile.String(kCheckCommand, "Ve", false);
        profile.String(kScriptFile, "");
        profile.String(kIpAddress, i == 1 ? lan.host.c_str() : kHostName);
        profile.String("PPP_ID", kPppPlaceholder);
        profile.String("PPP_PWD", kPppPlaceholder);
        profile.String(kMenuNumber, "1");
    }
    return 0;
}
