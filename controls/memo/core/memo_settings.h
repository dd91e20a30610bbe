// memo_settings.h: the member's messenger settings as this computer keeps them under HKCU
// "Software\Orvane\lumowin\Memo": texts, flags, colours, the two window placements, the splitter's
// lead line, the away messages and the recent save files, with their defaults; and the member's
// local groups under the subkey named by the member ID. No windows: the system colours and the
// desktop work area come in as values.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <string>

namespace memo {

using COLORREF = DWORD;
constexpr COLORREF Rgb(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

inline constexpr char kMemoKey[] = "Software\\Orvane\\lumowin\\Memo";
inline constexpr char kServicesKey[] = "Software\\Orvane\\lumowin\\Services";

struct MemoRect {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool operator==(const MemoRect&) const = default;
};

struct SystemColours {
    COLORREF window = Rgb(255, 255, 255);
    COLORREF windowText = Rgb(0, 0, 0);
};

inline constexpr std::array<COLORREF, 12> kDefaultSlotColours = {
    Rgb(0, 0, 255), Rgb(255, 0, 0),   Rgb(64, 128, 128), Rgb(128, 0, 128), Rgb(0, 128, 255), Rgb(128, 64, 0),
    Rgb(64, 0, 64), Rgb(255, 0, 255), Rgb(255, 128, 64), Rgb(255, 0, 128), Rgb(128, 0, 255), Rgb(128, 64, 0)};
inline constexpr COLORREF kDefaultOtherColour = Rgb(0, 64, 0);

struct MemoSettings {
    std::string header;
    std::string footer;
    int scheme = 1; // 0 Windows standard, 1 default, 2 user-defined
    bool largeIcons = true;
    bool englishId = true;
    bool autoAdd = true;
    bool showTime = false;
    bool autoKeep = false;
    COLORREF background = Rgb(255, 255, 255);
    COLORREF own = Rgb(0, 0, 0);
    COLORREF other = kDefaultOtherColour;
    std::array<COLORREF, 12> slotColours = kDefaultSlotColours;
    MemoRect memoPlacement;
    MemoRect listPlacement;
    int leadLine = 163;
    std::string away;
    std::string recentFiles; // paths each followed by '|'
};

// Memo placement centred (500 by 382 wide areas, 550 wide), ID-list placement at the right edge,
// 163 by 290; lead line 163.
void SetDefaultPlacement(MemoSettings& settings, const MemoRect& workArea);
// Scheme 1 with large icons and the default colours.
void SetDefaultColours(MemoSettings& settings, const SystemColours& system);
// Whether a stored placement can be used: not empty, and one of its corners in the work area.
bool PlacementUsable(const MemoRect& placement, const MemoRect& workArea);

// Reads the settings (creating the key with empty header and footer when it is missing); falls back
// to the default placement when a stored one cannot be used; with scheme 0 every colour becomes the
// system's.
MemoSettings LoadMemoSettings(const MemoRect& workArea, const SystemColours& system);
// Writes every value when the key can be opened (it is not created here).
void SaveMemoSettings(const MemoSettings& settings);

// The current member ID: "회원번호" of HKCU "Software\Orvane\lumowin\Services"; unchanged when the
// key cannot be opened.
std::string ReadMemberId(const std::string& previous);
// Whether an ID may name a registry key: not empty, no '\' and no control characters.
bool IsMemberKeyName(const std::string& id);
// The member's local groups ("사용자 리스트" of the member's subkey, created when missing); empty
// for an ID that cannot name a key.
std::string ReadLocalGroups(const std::string& memberId);
// Writes them when the member's subkey exists.
void WriteLocalGroups(const std::string& memberId, const std::string& text);

} // namespace memo
