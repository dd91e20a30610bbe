// memo_settings.cpp: loading and saving the messenger's settings in the registry.
#include "controls/memo/core/memo_settings.h"

#include "controls/memo/core/memo_texts.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"

#include <algorithm>
#include <cstdio>

namespace memo {
namespace {

// Moves the messenger's settings between a MemoSettings value and the registry, through a small
// key wrapper that closes its handle itself. Loading fills in defaults first, lays stored values
// over them, then repairs placements, lead line and colours. Saving writes the values back but
// only opens the key, so it relies on an earlier load having created it. Local groups follow the
// same pattern in a subkey per member: reading creates the subkey, writing needs it to exist.
// Write failures are not reported.
constexpr DWORD kTextBufferSize = 4096;

// Owns one open registry key and closes it on destruction, so copying is ruled out to avoid
// closing a handle twice. The readers and writers do not test the handle; callers check the bool
// conversion first.
class Key {
public:
    Key(HKEY root, const std::string& path, bool create) {
        // RegCreateKey also opens a key that already exists, so create means "open or create".
        const LONG result =
            create ? RegCreateKey(root, path.c_str(), &key_) : RegOpenKey(root, path.c_str(), &key_);
        if (result != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~Key() {
        if (key_) {
            RegCloseKey(key_);
        }
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    explicit operator bool() const { return key_ != nullptr; }

    bool Has(const char* name) const {
        return RegQueryValueEx(key_, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }
    std::string Text(const char* name) const {
        char buffer[kTextBufferSize] = {};
        DWORD type = 0;
        // One byte is held back because a stored string need not end in a zero. A value of more
        // than 4095 bytes makes the query fail and reads as empty, as does a missing or non-text
        // value.
        DWORD size = sizeof buffer - 1;
        if (RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
                ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ)) {
            return {};
        }
        buffer[std::min<DWORD>(size, sizeof buffer - 1)] = '\0';
        return buffer;
    }
    DWORD Dword(const char* name, DWORD fallback) const {
        DWORD value = 0;
        DWORD type = 0;
        DWORD size = sizeof value;
        // A missing value, another type or a wrong size all give the fallback, so a damaged entry
        // acts like an absent one.
        if (RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value) {
            return fallback;
        }
        return value;
    }
    void SetText(const char* name, const std::string& value) const {
        // The size counts the terminating zero, as REG_SZ data should.
        RegSetValueEx(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
    }
    void SetDword(const char* name, DWORD value) const {
        RegSetValueEx(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

private:
    HKEY key_ = nullptr;
};

std::string SlotValueName(int slot) {
    char name[64];
    // Slots count from 0 in code but from 1 in the value names.
    std::snprintf(name, sizeof name, memotext::kValueSlotColour, slot + 1);
    return name;
}

bool IsEmpty(const MemoRect& r) {
    return r.Width() <= 0 || r.Height() <= 0;
}

bool Inside(LONG x, LONG y, const MemoRect& area) {
    // Right and bottom are exclusive: in an area 1024 wide, x = 1023 is inside and 1024 is not.
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// The third and fourth names hold the right and bottom edges, not a width and height. A missing
// value keeps what rect already had, so rect must be filled with defaults beforehand. Negative
// coordinates survive the trip through DWORD.
void ReadPlacement(const Key& key, const char* const names[4], MemoRect& rect) {
    rect.left = static_cast<LONG>(key.Dword(names[0], static_cast<DWORD>(rect.left)));
    rect.top = static_cast<LONG>(key.Dword(names[1], static_cast<DWORD>(rect.top)));
    rect.right = static_cast<LONG>(key.Dword(names[2], static_cast<DWORD>(rect.right)));
    rect.bottom = static_cast<LONG>(key.Dword(names[3], static_cast<DWORD>(rect.bottom)));
}

void WritePlacement(const Key& key, const char* const names[4], const MemoRect& rect) {
    key.SetDword(names[0], static_cast<DWORD>(rect.left));
    key.SetDword(names[1], static_cast<DWORD>(rect.top));
    key.SetDword(names[2], static_cast<DWORD>(rect.right));
    key.SetDword(names[3], static_cast<DWORD>(rect.bottom));
}

const char* const kMemoPlacementNames[4] = {memotext::kValueMemoX, memotext::kValueMemoY,
                                            memotext::kValueMemoW, memotext::kValueMemoH};
const char* const kListPlacementNames[4] = {memotext::kValueListX, memotext::kValueListY,
                                            memotext::kValueListW, memotext::kValueListH};

std::string MemberKeyPath(const std::string& memberId) {
    return std::string(kMemoKey) + "\\" + memberId;
}

} // namespace

// For a work area from 0,0 to 1024,768 the memo gets left 262, top 193, right 812 and bottom 575,
// and the list gets 861,0 to 1024,290. This also resets the lead line, which LoadMemoSettings has
// to allow for.
void SetDefaultPlacement(MemoSettings& settings, const MemoRect& workArea) {
    const LONG w = workArea.Width();
    const LONG h = workArea.Height();
    MemoRect& memo = settings.memoPlacement;
    memo.left = (w - 500) / 2;
    memo.top = (h - 382) / 2;
    memo.right = memo.left + 550;
    memo.bottom = memo.top + 382;
    settings.listPlacement = {workArea.right - 163, 0, workArea.right, 290};
    settings.leadLine = 163;
}

void SetDefaultColours(MemoSettings& settings, const SystemColours& system) {
    settings.scheme = 1;
    settings.largeIcons = true;
    settings.background = system.window;
    settings.own = system.windowText;
    settings.other = kDefaultOtherColour;
}

bool PlacementUsable(const MemoRect& placement, const MemoRect& workArea) {
    if (IsEmpty(placement)) {
        return false;
    }
    // One corner inside is enough, so a window partly off the screen is kept. A window that covers
    // the area with all four corners outside it is refused.
    return Inside(placement.left, placement.top, workArea) ||
           Inside(placement.right, placement.top, workArea) ||
           Inside(placement.left, placement.bottom, workArea) ||
           Inside(placement.right, placement.bottom, workArea);
}

MemoSettings LoadMemoSettings(const MemoRect& workArea, const SystemColours& system) {
    MemoSettings settings;
    // Defaults come first because the placement readers fall back on what the struct already
    // holds.
    SetDefaultColours(settings, system);
    SetDefaultPlacement(settings, workArea);
    const Key existing(HKEY_CURRENT_USER, kMemoKey, false);
    if (!existing) {
        // Creating the key here is what lets SaveMemoSettings open it later. The defaults are
        // returned even if creation fails.
        const Key created(HKEY_CURRENT_USER, kMemoKey, true);
        if (created) {
            created.SetText(memotext::kValueHeader, "");
            created.SetText(memotext::kValueFooter, "");
        }
    } else {
        settings.header = existing.Text(memotext::kValueHeader);
        settings.footer = existing.Text(memotext::kValueFooter);
        // Saving writes the scheme with all the other values, so its absence means the rest was
        // not saved either, and the defaults stay. A key just created with header and footer is in
        // that state.
        if (existing.Has(memotext::kValueScheme)) {
            const Key& k = existing;
            settings.scheme = static_cast<int>(k.Dword(memotext::kValueScheme, 1));
            // A stored number too large for int turns negative in the cast and is caught here as
            // well.
            if (settings.scheme < 0 || settings.scheme > 2) {
                settings.scheme = 1;
            }
            settings.largeIcons = k.Dword(memotext::kValueLargeIcons, 1) != 0;
            settings.englishId = k.Dword(memotext::kValueEnglishId, 1) != 0;
            settings.autoAdd = k.Dword(memotext::kValueAutoAdd, 1) != 0;
            settings.showTime = k.Dword(memotext::kValueTime, 0) != 0;
            settings.autoKeep = k.Dword(memotext::kValueAutoKeep, 0) != 0;
            settings.background = k.Dword(memotext::kValueBackground, system.window);
            settings.own = k.Dword(memotext::kValueOwnColour, system.windowText);
            settings.other = k.Dword(memotext::kValueOtherColour, kDefaultOtherColour);
            for (int i = 0; i < 12; ++i) {
                settings.slotColours[static_cast<std::size_t>(i)] =
                    k.Dword(SlotValueName(i).c_str(), kDefaultSlotColours[static_cast<std::size_t>(i)]);
            }
            ReadPlacement(k, kMemoPlacementNames, settings.memoPlacement);
            ReadPlacement(k, kListPlacementNames, settings.listPlacement);
            settings.leadLine = static_cast<int>(k.Dword(memotext::kValueLeadLine, 163));
            settings.away = k.Text(memotext::kValueAway);
            settings.recentFiles = k.Text(memotext::kValueRecentFiles);
        }
    }
    // If either placement is unusable, both go back to the defaults. The stored lead line is put
    // back afterwards because SetDefaultPlacement overwrites it.
    if (!PlacementUsable(settings.listPlacement, workArea) ||
        !PlacementUsable(settings.memoPlacement, workArea)) {
        const int lead = settings.leadLine;
        SetDefaultPlacement(settings, workArea);
        settings.leadLine = lead;
    }
    // A stored lead line of 100 becomes 163, while 200 stays.
    settings.leadLine = std::max(settings.leadLine, 163);
    // This comes after the stored colours are read so that it overrides them. Saving these
    // settings later therefore replaces the stored colours with the system's.
    if (settings.scheme == 0) {
        settings.background = system.window;
        settings.own = system.windowText;
        settings.other = system.windowText;
        settings.slotColours.fill(system.windowText);
    }
    return settings;
}

void SaveMemoSettings(const MemoSettings& s) {
    const Key key(HKEY_CURRENT_USER, kMemoKey, false);
    if (!key) {
        return;
    }
    key.SetText(memotext::kValueHeader, s.header);
    key.SetText(memotext::kValueFooter, s.footer);
    key.SetDword(memotext::kValueScheme, static_cast<DWORD>(s.scheme));
    key.SetDword(memotext::kValueLargeIcons, s.largeIcons ? 1 : 0);
    key.SetDword(memotext::kValueEnglishId, s.englishId ? 1 : 0);
    key.SetDword(memotext::kValueAutoAdd, s.autoAdd ? 1 : 0);
    key.SetDword(memotext::kValueTime, s.showTime ? 1 : 0);
    key.SetDword(memotext::kValueAutoKeep, s.autoKeep ? 1 : 0);
    key.SetDword(memotext::kValueBackground, s.background);
    key.SetDword(memotext::kValueOwnColour, s.own);
    key.SetDword(memotext::kValueOtherColour, s.other);
    for (int i = 0; i < 12; ++i) {
        key.SetDword(SlotValueName(i).c_str(), s.slotColours[static_cast<std::size_t>(i)]);
    }
    WritePlacement(key, kMemoPlacementNames, s.memoPlacement);
    WritePlacement(key, kListPlacementNames, s.listPlacement);
    // The same lower limit as on loading, so a smaller lead line never reaches the registry.
    key.SetDword(memotext::kValueLeadLine, static_cast<DWORD>(std::max(s.leadLine, 163)));
    key.SetText(memotext::kValueAway, s.away);
    key.SetText(memotext::kValueRecentFiles, s.recentFiles);
}

std::string ReadMemberId(const std::string& previous) {
    const Key key(HKEY_CURRENT_USER, kServicesKey, false);
    // The previous ID is kept only when the key cannot be opened. With the key open but the value
    // missing, the result is empty.
    return key ? key.Text(memotext::kValueMemberId) : previous;
}

bool IsMemberKeyName(const std::string& id) {
    if (id.empty()) {
        return false;
    }
    for (const char c : id) {
        // A '\' would make the ID a path to a deeper key. The cast matters where char is signed:
        // CP949 bytes from 0x80 up would be negative and fail the test against 0x20.
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string ReadLocalGroups(const std::string& memberId) {
    if (!IsMemberKeyName(memberId)) {
        return {};
    }
    // Creating the subkey on reading prepares it for WriteLocalGroups, which only opens it. For a
    // new member the text is empty.
    const Key key(HKEY_CURRENT_USER, MemberKeyPath(memberId), true);
    return key ? key.Text(memotext::kValueLocalGroups) : std::string();
}

void WriteLocalGroups(const std::string& memberId, const std::string& text) {
    if (!IsMemberKeyName(memberId)) {
        return;
    }
    // If the subkey is missing the text is dropped silently, so ReadLocalGroups must have run for
    // this member first.
    const Key key(HKEY_CURRENT_USER, MemberKeyPath(memberId), false);
    if (key) {
        key.SetText(memotext::kValueLocalGroups, text);
    }
}

} // namespace memo
