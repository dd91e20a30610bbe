// term_settings.cpp: the terminal's setting accessors over its host's profile events, and the saved
// password from the main client's registry key (term_settings.h).
#include "controls/term/settings/term_settings.h"

#include "platform/registry/registry_values.h"
#include "veskutil/des.h"
#include "veskutil/password_key.h"

#include <array>
#include <cstring>
#include <string.h>

namespace term {
namespace {

// Typed getters and setters go through four small helpers, which look up the registered host on
// each call. With no host, a read gives its default and a write is dropped. The accessors add
// range limits, on/off encoding and key building on top. The saved password takes another path: it
// is read straight from the registry and deciphered here, so it needs no registered host. The
// shared pointer does not own the host, which must therefore stay alive for as long as it is
// registered.
TermProfile* gTermCtrl = nullptr;

constexpr char kServicesKeyPath[] = "Software\\Orvane\\LumoWin\\Services";
constexpr char kPasswordValue[] = "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3"; // 비밀번호
// DES works on 8-byte blocks, so the whole value is 32 blocks with no remainder.
constexpr std::size_t kPasswordBlobSize = 256;
constexpr char kNoPreviousHost[] = "\xC0\xCC\xC0\xFC\xC1\xA2\xBC\xD3 \xBE\xF8\xC0\xBD"; // 이전접속 없음

// defaultValue must not be null, because it becomes a std::string when no host is registered.
std::string ReadString(const char* section, const char* key, const char* defaultValue) {
    TermProfile* control = GetTermCtrl();
    return control != nullptr ? control->GetProfileString(section, key, defaultValue) : defaultValue;
}

int ReadInt(const char* section, const char* key, int defaultValue) {
    TermProfile* control = GetTermCtrl();
    return control != nullptr ? control->GetProfileInt(section, key, defaultValue) : defaultValue;
}

void WriteString(const char* section, const char* key, const std::string& value) {
    if (TermProfile* control = GetTermCtrl()) {
        // The host gets a null-terminated string, so text after an embedded null would not reach
        // it.
        control->WriteProfileString(section, key, value.c_str());
    }
}

void WriteInt(const char* section, const char* key, int value) {
    if (TermProfile* control = GetTermCtrl()) {
        control->WriteProfileInt(section, key, value);
    }
}

// An index outside the table falls back to the default, not to the nearest end: a background of 16
// gives 3, not 15.
int ColorIndex(int value, int defaultValue) {
    return value >= 0 && value <= 15 ? value : defaultValue;
}

std::string MacroKey(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

} // namespace

// Indexed by the values GetTermColors gives, so reordering the table would change how stored
// settings look. The defaults, 15 on 3, are 0xFFFFFF on 0x008080.
const unsigned kTermColors[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                  0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                  0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

TermProfile* GetTermCtrl() {
    return gTermCtrl;
}

void SetTermCtrl(TermProfile* control) {
    gTermCtrl = control;
}

// The key names are the stored ones: "BackGround" holds the text colour.
void GetTermColors(int& text, int& background) {
    // The default is passed twice: ReadInt uses it for a missing key, ColorIndex for a stored
    // value out of range.
    text = ColorIndex(ReadInt(kTerminalSection, "BackGround", kDefaultTextColor), kDefaultTextColor);
    background = ColorIndex(ReadInt(kTerminalSection, "ForeGround", kDefaultBackColor), kDefaultBackColor);
}

void SetTermColors(int text, int background) {
    // The crossed key names must match GetTermColors, or the two colours would swap on the next
    // read.
    WriteInt(kTerminalSection, "BackGround", ColorIndex(text, kDefaultTextColor));
    WriteInt(kTerminalSection, "ForeGround", ColorIndex(background, kDefaultBackColor));
}

std::string GetTermFontName() {
    return ReadString(kTerminalSection, "Font", kGulimChe);
}

void SetTermFontName(const std::string& face) {
    WriteString(kTerminalSection, "Font", face);
}

void GetMacro(int n, std::string& title, std::string& text) {
    // Cleared first so that an n outside 1-10 does not leave the caller's old text in place.
    title.clear();
    text.clear();
    if (n >= 1 && n <= 10) {
        // The temporary key string lives until the end of the full expression, so its c_str()
        // stays valid during the call. The number is not padded: "TITLE1", "TITLE10".
        title = ReadString(kMacroSection, MacroKey("TITLE", n).c_str(), "");
        text = ReadString(kMacroSection, MacroKey("MACRO", n).c_str(), "");
    }
}

void SetMacro(int n, const std::string& title, const std::string& text) {
    if (n >= 1 && n <= 10) {
        WriteString(kMacroSection, MacroKey("TITLE", n).c_str(), title);
        WriteString(kMacroSection, MacroKey("MACRO", n).c_str(), text);
    }
}

std::string GetDownDir() {
    return ReadString(kPathSection, "DownDir", "");
}

void SetDownDir(const std::string& folder) {
    WriteString(kPathSection, "DownDir", folder);
}

std::string GetUpDir() {
    return ReadString(kPathSection, "UpDir", "");
}

std::string GetCapDir() {
    return ReadString(kPathSection, "CapDir", "");
}

void SetCapDir(const std::string& folder) {
    WriteString(kPathSection, "CapDir", folder);
}

std::string GetSysDir() {
    return ReadString(kPathSection, "SysDir", "");
}

std::string GetMemberId() {
    return ReadString(kServicesSection, kMemberIdKey, "");
}

std::string GetSavedPassword() {
    DWORD type = 0;
    std::string stored;
    if (!platform::ReadRegistryValue(HKEY_CURRENT_USER, kServicesKeyPath, kPasswordValue, type, stored)) {
        return {};
    }
    std::string password;
    // Only a whole value is deciphered; 255 or 257 bytes give the same empty result as a missing
    // value.
    if (stored.size() == kPasswordBlobSize) {
        // The extra byte lies outside the length given to DES_Decrypt, which works in place on
        // this copy.
        std::array<char, kPasswordBlobSize + 1> buffer{};
        std::memcpy(buffer.data(), stored.data(), kPasswordBlobSize);
        DES_Decrypt(PasswordKey().c_str(), buffer.data(), static_cast<long>(kPasswordBlobSize));
        // The password ends at the first zero byte of the padding; the bound holds if the
        // deciphered bytes contain none.
        password.assign(buffer.data(), strnlen(buffer.data(), kPasswordBlobSize));
        // Unlike a plain memset before the buffer dies, explicit_bzero is not optimised away.
        explicit_bzero(buffer.data(), buffer.size());
    }
    explicit_bzero(stored.data(), stored.size());
    return password;
}

BOOL GetAutoDown() {
    // Just 1 counts as on here, while the other switches accept any non-zero value: a stored 2 is
    // off for AutoDown but on for AutoUpload.
    return ReadInt(kTerminalSection, "AutoDown", 1) == 1;
}

void SetAutoDown(BOOL on) {
    WriteInt(kTerminalSection, "AutoDown", on ? 1 : 0);
}

BOOL GetAutoUpload() {
    return ReadInt(kTerminalSection, "AutoUpload", 1) != 0;
}

void SetAutoUpload(BOOL on) {
    WriteInt(kTerminalSection, "AutoUpload", on ? 1 : 0);
}

BOOL GetAutoLogin() {
    return ReadInt(kTerminalSection, "AutoLogin", 1) != 0;
}

void SetAutoLogin(BOOL on) {
    WriteInt(kTerminalSection, "AutoLogin", on ? 1 : 0);
}

BOOL GetAutoMouse() {
    return ReadInt(kTerminalSection, "AutoMouse", 1) != 0;
}

void SetAutoMouse(BOOL on) {
    WriteInt(kTerminalSection, "AutoMouse", on ? 1 : 0);
}

BOOL GetAutoExe() {
    return ReadInt(kTerminalSection, "AutoExe", 1) != 0;
}

void SetAutoExe(BOOL on) {
    WriteInt(kTerminalSection, "AutoExe", on ? 1 : 0);
}

BOOL GetChatBoxShown() {
    // A shown bar is stored as kBarShown rather than 1, so the test has to be for non-zero.
    return ReadInt(kTerminalSection, "ChatBox", 0) != 0;
}

void SetChatBoxShown(BOOL shown) {
    WriteInt(kTerminalSection, "ChatBox", shown ? kBarShown : 0);
}

BOOL GetMacroBarShown() {
    return ReadInt(kTerminalSection, "MacroBar", 0) != 0;
}

void SetMacroBarShown(BOOL shown) {
    WriteInt(kTerminalSection, "MacroBar", shown ? kBarShown : 0);
}

int GetLoginTime() {
    const int seconds = ReadInt(kTerminalSection, "Login Time", 30);
    // Out-of-range waits move to the nearest limit, unlike colours: 0 and -5 give 1, 3601 gives
    // 3600. The default of 30 is for a missing key.
    return seconds < kMinLoginTime ? kMinLoginTime : seconds > kMaxLoginTime ? kMaxLoginTime : seconds;
}

void SetLoginTime(int seconds) {
    WriteInt(kTerminalSection, "Login Time",
             seconds < kMinLoginTime   ? kMinLoginTime
             : seconds > kMaxLoginTime ? kMaxLoginTime
                                       : seconds);
}

BOOL GetLastConnect(int& telnet, std::string& host, std::string& address, std::string& port) {
    // -1 stands for no recorded connection, so a stored 0 still counts as one. The other three
    // outputs are filled either way, and host then holds the placeholder text if its key is
    // missing too.
    telnet = ReadInt(kLastConnectSection, "TELNET", -1);
    host = ReadString(kLastConnectSection, "Host", kNoPreviousHost);
    address = ReadString(kLastConnectSection, "NumIp", "");
    port = ReadString(kLastConnectSection, "EnvPort", "");
    return telnet != -1;
}

BOOL IsTerminalModeSession() {
    // A missing key counts as "N". The comparison is exact, so "n" and an empty value are not
    // terminal mode.
    return ReadString(kServicesSection, kDedicatedModeKey, "N") == "N";
}

BOOL IsNetworkConnection() {
    // The default "A" matches neither letter, so a missing key means no network connection.
    const std::string mode = ReadString(kServicesSection, "ConnectMode", "A");
    return mode == "T" || mode == "P";
}

LPARAM GetFixedPalette() {
    TermProfile* control = GetTermCtrl();
    return control != nullptr ? control->GetFixedPalette() : 0;
}

} // namespace term
