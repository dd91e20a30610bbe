// app_status.h: CAppStatus, the process-wide application status table behind
// CServiceManager::ServiceStatus: the status flag word, the counted modal lock over owner slots 0 to
// 16, the option bytes the communication driver fills, and the status notification. The service
// manager owns the one table and is its Host: the table itself touches no window.
//
// The flag word is read by the driver through its address (type 7), so it is an atomic 32-bit value
// whose address never changes. Everything else changes on the user-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <array>
#include <atomic>
#include <cstdint>

class CAppStatus {
public:
    // Bits of the flag word.
    static constexpr DWORD kGeneralFlag = 0x01;
    static constexpr DWORD kRawQuiet = 0x02;
    static constexpr DWORD kTerminalMode = 0x04;
    static constexpr DWORD kGoRoom = 0x08;
    static constexpr DWORD kLoggedIn = 0x10;
    static constexpr DWORD kLockHeld = 0x20;
    static constexpr DWORD kHostReady = 0x40;

    static constexpr int kSlotCount = 17;
    // Unlock slot that releases every slot at once.
    static constexpr LPARAM kUnlockAll = 100;

    // What the table does outside itself.
    class Host {
    public:
        // The main window exists, so the lock may switch its parts.
        virtual bool HasMainWindow() = 0;
        // The first lock (TRUE) and every unlock that leaves the lock free (FALSE).
        virtual void SwitchFrameForLock(BOOL locked) = 0;
        // Tells the communication driver to end its temporary-download state.
        virtual void SendClearTempFlag() = 0;
        virtual void PostStatusNotify(LPARAM value) = 0;
        // Logging in starts the session clock.
        virtual void RestartSessionClock() = 0;

    protected:
        ~Host() = default;
    };

    explicit CAppStatus(Host& host) : m_host(host) {}
    CAppStatus(const CAppStatus&) = delete;
    CAppStatus& operator=(const CAppStatus&) = delete;

    // Types 1-99 flags, 100-199 options, 200-299 notify; 300 and above return the type. value is a
    // number or the address of the variable that receives one.
    LONG ServiceStatus(LONG type, LONG mode, LPARAM value);

    DWORD Flags() const { return m_flags.load(); }
    LONG LockTotal() const { return m_lockTotal; }
    int SlotCount(int slot) const { return m_slots.at(static_cast<std::size_t>(slot)); }

private:
    LONG AppStatusFlags(LONG type, LONG mode, LPARAM value);
    LONG AppStatusOptions(LONG type, LONG mode, LPARAM value);
    LONG AppStatusNotify(LONG type, LPARAM value);
    LONG Lock(LPARAM slot);
    LONG Unlock(LPARAM slot);
    void SetBits(DWORD bits) { m_flags.fetch_or(bits); }
    void ClearBits(DWORD bits) { m_flags.fetch_and(~bits); }

    Host& m_host;
    std::atomic<std::uint32_t> m_flags{0};
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free &&
                      sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t),
                  "the driver reads the flag word as one aligned 32-bit value");
    LONG m_lockTotal = 0;
    std::array<std::int8_t, kSlotCount> m_slots{};
    BYTE m_option102 = 0;
    BYTE m_option103 = 0;
    BYTE m_option104 = 1;
};
