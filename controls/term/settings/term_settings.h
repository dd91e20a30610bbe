// term_settings.h: the terminal's settings. They live in the main client's profile, which the
// terminal reaches only through its host's profile events; TermProfile is that reach, and the
// control registers itself as the module's one (SetTermCtrl). Every accessor asks the host anew:
// nothing is cached. Without a registered control the accessors give the defaults and write nothing.
//
// Values from the profile are clamped where the terminal relies on their range: a colour index
// outside 0-15 gives that colour's default, the login wait stays within 1-3,600 seconds.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

namespace term {

class TermProfile {
public:
    virtual std::string GetProfileString(const char* section, const char* key, const char* defaultValue) = 0;
    virtual int GetProfileInt(const char* section, const char* key, int defaultValue) = 0;
    virtual void WriteProfileString(const char* section, const char* key, const char* value) = 0;
    virtual void WriteProfileInt(const char* section, const char* key, int value) = 0;
    // The host's fixed palette (an address the videotex object takes); 0 when the host has none.
    virtual LPARAM GetFixedPalette() = 0;

protected:
    ~TermProfile() = default;
};

// The module's control, or null.
TermProfile* GetTermCtrl();
void SetTermCtrl(TermProfile* control);

// Section and key names (CP949).
inline constexpr char kTerminalSection[] = "TERMINAL";
inline constexpr char kPathSection[] = "Path";
inline constexpr char kServicesSection[] = "Services";
inline constexpr char kMacroSection[] = "TERMINAL MACROBAR";
inline constexpr char kLastConnectSection[] = "Last Connect";
inline constexpr char kMemberIdKey[] = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3"; // 회원번호
inline constexpr char kDedicatedModeKey[] =
    "\xC0\xFC\xBF\xEB\xB8\xF0\xB5\xE5\xBB\xE7\xBF\xEB";         // 전용모드사용
inline constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC"; // 굴림체

// "ChatBox" and "MacroBar" as the frame writes a shown bar.
inline constexpr int kBarShown = 268435456;

inline constexpr int kDefaultTextColor = 15;
inline constexpr int kDefaultBackColor = 3;
inline constexpr int kMinLoginTime = 1;
inline constexpr int kMaxLoginTime = 3600;

// The 16 colours of the text screen, as 0xRRGGBB.
extern const unsigned kTermColors[16];

void GetTermColors(int& text, int& background);
void SetTermColors(int text, int background);
std::string GetTermFontName();
void SetTermFontName(const std::string& face);
// n is 1-10; others read empty and write nothing.
void GetMacro(int n, std::string& title, std::string& text);
void SetMacro(int n, const std::string& title, const std::string& text);

std::string GetDownDir();
void SetDownDir(const std::string& folder);
std::string GetUpDir();
std::string GetCapDir();
void SetCapDir(const std::string& folder);
std::string GetSysDir();

std::string GetMemberId();
// The saved login's password, deciphered; empty when there is none. The caller clears it after use.
std::string GetSavedPassword();

BOOL GetAutoDown();
void SetAutoDown(BOOL on);
BOOL GetAutoUpload();
void SetAutoUpload(BOOL on);
BOOL GetAutoLogin();
void SetAutoLogin(BOOL on);
BOOL GetAutoMouse();
void SetAutoMouse(BOOL on);
BOOL GetAutoExe();
void SetAutoExe(BOOL on);
BOOL GetChatBoxShown();
void SetChatBoxShown(BOOL shown);
BOOL GetMacroBarShown();
void SetMacroBarShown(BOOL shown);
// Seconds.
int GetLoginTime();
void SetLoginTime(int seconds);

// TRUE when a direct TELNET connection was recorded (telnet is not -1).
BOOL GetLastConnect(int& telnet, std::string& host, std::string& address, std::string& port);
// "전용모드사용" is exactly "N": the session runs in terminal mode.
BOOL IsTerminalModeSession();
// "ConnectMode" is "T" or "P".
BOOL IsNetworkConnection();
LPARAM GetFixedPalette();

} // namespace term
