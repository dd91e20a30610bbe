// app_status.cpp: the rules of the status table and its modal lock.
#include "client/session/app_status.h"

namespace {

// The bit of each flag type 1 to 5, and what clearing it takes away: a terminal-mode clear takes the
// general flag with it.
struct FlagBits {
    DWORD bit;
    DWORD clear;
};
// Rows are found by type - 1, so their order is the type numbering. Type 3 reads row 2, the
// terminal mode, whose clear mask is 0x04 | 0x01 = 0x05.
constexpr FlagBits kFlagTypes[] = {
    {CAppStatus::kGeneralFlag, CAppStatus::kGeneralFlag},
    {CAppStatus::kRawQuiet, CAppStatus::kRawQuiet},
    {CAppStatus::kTerminalMode, CAppStatus::kTerminalMode | CAppStatus::kGeneralFlag},
    {CAppStatus::kGoRoom, CAppStatus::kGoRoom},
    {CAppStatus::kLoggedIn, CAppStatus::kLoggedIn},
};

constexpr LONG kTypeLock = 6;
constexpr LONG kTypeAddress = 7;
constexpr LONG kModeSet = 1;
constexpr LONG kModeClear = 2;
constexpr LONG kModeQuery = 3;
// Options answer to modes 4 and 5 and flags to modes 1 to 3, so a flag mode sent to an option type
// returns 0 and changes nothing.
constexpr LONG kModeOptionSet = 4;
constexpr LONG kModeOptionGet = 5;
// Left behind in option 102 or 103 by a successful read, so a second read with no set in between
// yields 'H'.
constexpr BYTE kOptionRead = 'H';

// Stores a query's answer where the caller asked; a null address receives nothing.
template <typename T> bool Store(LPARAM address, T value) {
    if (address == 0) {
        return false;
    }
    *reinterpret_cast<T*>(address) = value;
    return true;
}

} // namespace

// The range of type alone picks the handler. Types below 1 give 0, and 305 comes back as 305.
LONG CAppStatus::ServiceStatus(LONG type, LONG mode, LPARAM value) {
    if (type >= 1 && type <= 99) {
        return AppStatusFlags(type, mode, value);
    }
    if (type >= 100 && type <= 199) {
        return AppStatusOptions(type, mode, value);
    }
    if (type >= 200 && type <= 299) {
        return AppStatusNotify(type, value);
    }
    return type >= 300 ? type : 0;
}

LONG CAppStatus::AppStatusFlags(LONG type, LONG mode, LPARAM value) {
    if (type >= 1 && type <= 5) {
        const FlagBits& flag = kFlagTypes[type - 1];
        switch (mode) {
        case kModeSet:
            SetBits(flag.bit);
            // Every set of this flag restarts the clock, even when the bit was already on.
            if (flag.bit == kLoggedIn) {
                m_host.RestartSessionClock();
            }
            return 1;
        case kModeClear:
            ClearBits(flag.clear);
            return 1;
        case kModeQuery:
            // The result says whether the answer could be stored, not what the flag is. The
            // variable at value must hold 32 bits.
            return Store<std::int32_t>(value, (Flags() & flag.bit) ? 1 : 0) ? 1 : 0;
        default:
            return 0;
        }
    }
    if (type == kTypeLock) {
        switch (mode) {
        case kModeSet:
            return Lock(value);
        case kModeClear:
            return Unlock(value);
        case kModeQuery:
            return Store<std::int32_t>(value, (Flags() & kLockHeld) ? 1 : 0) ? 1 : 0;
        default:
            return 0;
        }
    }
    if (type == kTypeAddress) {
        // Type 7 ignores mode and stores a pointer-sized address; the result is 0 either way, so a
        // caller has to look at its variable.
        Store<LPARAM>(value, reinterpret_cast<LPARAM>(&m_flags));
    }
    return 0;
}

LONG CAppStatus::Lock(LPARAM slot) {
    // A slot outside 0 to 16 counts nothing but still answers 1.
    if (slot < 0 || slot >= kSlotCount) {
        return 1;
    }
    if (m_lockTotal == 0) {
        // Tested before any count changes, so a lock refused for want of a main window leaves the
        // table as it was.
        if (!m_host.HasMainWindow()) {
            return 0;
        }
        m_host.SwitchFrameForLock(TRUE);
        SetBits(kLockHeld);
    }
    // Locks nest. Two by slot 3 and one by slot 5 make a total of 3, and the frame is switched
    // back when the third is released.
    ++m_slots[static_cast<std::size_t>(slot)];
    ++m_lockTotal;
    return 1;
}

LONG CAppStatus::Unlock(LPARAM slot) {
    if (slot == kUnlockAll) {
        m_slots.fill(0);
        m_lockTotal = 0;
        m_host.SendClearTempFlag();
    } else if (slot >= 0 && slot < kSlotCount) {
        if (m_lockTotal > 0) {
            --m_lockTotal;
        }
        --m_slots[static_cast<std::size_t>(slot)];
    }
    // Also reached when nothing was locked, so a surplus unlock switches the frame to its free
    // state again.
    if (m_lockTotal == 0) {
        if (!m_host.HasMainWindow()) {
            return 0;
        }
        m_host.SwitchFrameForLock(FALSE);
        ClearBits(kLockHeld);
    }
    return 1;
}

LONG CAppStatus::AppStatusOptions(LONG type, LONG mode, LPARAM value) {
    if (mode != kModeOptionSet && mode != kModeOptionGet) {
        return 0;
    }
    const bool set = mode == kModeOptionSet;
    switch (type) {
    case 101:
        if (!set) {
            return Store<BYTE>(value, (Flags() & kHostReady) ? 1 : 0) ? 1 : 0;
        }
        if (value != 0) {
            SetBits(kHostReady);
        } else {
            // The host going away also ends the login.
            ClearBits(kHostReady | kLoggedIn);
        }
        return 1;
    case 102:
    case 103: {
        BYTE& option = type == 102 ? m_option102 : m_option103;
        if (set) {
            // The low byte is kept: 0x141 is stored as 0x41.
            option = LOBYTE(static_cast<std::uintptr_t>(value));
            return 1;
        }
        // Each stored byte is read once.
        if (!Store<BYTE>(value, option)) {
            return 0;
        }
        option = kOptionRead;
        return 1;
    }
    case 104:
        if (set) {
            m_option104 = LOBYTE(static_cast<std::uintptr_t>(value));
            return 1;
        }
        // Unlike 102 and 103, reading this option leaves it unchanged.
        return Store<BYTE>(value, m_option104) ? 1 : 0;
    default:
        return 0;
    }
}

LONG CAppStatus::AppStatusNotify(LONG type, LPARAM value) {
    if (type != 201) {
        return 0;
    }
    if (m_option104 != 0) {
        m_host.PostStatusNotify(value);
    }
    // Setting 104 to 0 suppresses exactly the next notification.
    m_option104 = 1;
    return 1;
}
