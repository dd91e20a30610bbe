// app_status_test.cpp: the status table's rules against a host that records what the table asks of
// the frame, the driver and the session clock: flags and their clear masks, the counted modal lock
// and when it switches the frame, the option bytes read once, and the notification gate.
#include "client/session/app_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the status table through its ServiceStatus entry and checks both the returned value and
// what the table asks of its host. This host appends each request to a single list, so order is
// compared along with content, and TakeCalls empties the list so that a check covers only the
// steps since the last one. Queries pass the address of a local as the value, and the table writes
// its answer there.
class RecordingHost : public CAppStatus::Host {
public:
    bool HasMainWindow() override { return mainWindow; }
    void SwitchFrameForLock(BOOL locked) override { calls.push_back(locked ? "disable" : "enable"); }
    void SendClearTempFlag() override { calls.push_back("1099"); }
    void PostStatusNotify(LPARAM value) override { calls.push_back("1050:" + std::to_string(value)); }
    void RestartSessionClock() override { calls.push_back("clock"); }

    bool mainWindow = true;
    std::vector<std::string> calls;
};

class AppStatusTest : public ::testing::Test {
protected:
    LONG Status(LONG type, LONG mode, LPARAM value = 0) { return table_.ServiceStatus(type, mode, value); }
    LONG Lock(LPARAM slot) { return Status(6, 1, slot); }
    LONG Unlock(LPARAM slot) { return Status(6, 2, slot); }
    std::int32_t Query(LONG type) {
        // Starts at -1, so an answer that was never written can't pass for 0 or 1.
        std::int32_t value = -1;
        EXPECT_EQ(Status(type, 3, reinterpret_cast<LPARAM>(&value)), 1);
        return value;
    }
    BYTE Option(LONG type) {
        // 0xEE is none of the values the tests expect, which exposes a read that stores nothing.
        BYTE value = 0xEE;
        EXPECT_EQ(Status(type, 5, reinterpret_cast<LPARAM>(&value)), 1);
        return value;
    }
    std::vector<std::string> TakeCalls() { return std::exchange(host_.calls, {}); }

    RecordingHost host_;
    // Declared after host_, because the table is constructed with a reference to it.
    CAppStatus table_{host_};
};

using Calls = std::vector<std::string>;

TEST_F(AppStatusTest, FlagTypesSetClearAndQueryTheirBits) {
    struct Case {
        LONG type;
        DWORD bit;
    };
    for (const Case c : {Case{1, 0x01}, Case{2, 0x02}, Case{3, 0x04}, Case{4, 0x08}, Case{5, 0x10}}) {
        EXPECT_EQ(Status(c.type, 1), 1) << c.type;
        EXPECT_EQ(table_.Flags(), c.bit) << c.type;
        EXPECT_EQ(Query(c.type), 1) << c.type;
        EXPECT_EQ(Status(c.type, 2), 1) << c.type;
        EXPECT_EQ(table_.Flags(), 0u) << c.type;
        EXPECT_EQ(Query(c.type), 0) << c.type;
        // Mode 4 sets option bytes; on a flag type it is refused with 0.
        EXPECT_EQ(Status(c.type, 4), 0) << c.type;
    }
    // Only logging in restarts the session clock.
    EXPECT_EQ(TakeCalls(), Calls{"clock"});
}

// Types 1, 3 and 5 give 0x01 + 0x04 + 0x10 = 0x15. Clearing type 3 takes away 0x05, so only the
// login bit 0x10 stays.
TEST_F(AppStatusTest, ClearingTerminalModeTakesTheGeneralFlagAndNothingElse) {
    for (LONG type : {1, 3, 5}) {
        Status(type, 1);
    }
    Status(3, 2);
    EXPECT_EQ(table_.Flags(), 0x10u);
}

TEST_F(AppStatusTest, HostReadyOptionAndItsClearOfTheLogin) {
    Status(5, 1);
    EXPECT_EQ(Status(101, 4, 7), 1);
    // The login bit 0x10 plus the host-ready bit 0x40. The value 7 counts merely as non-zero, so
    // the option reads back as 1.
    EXPECT_EQ(table_.Flags(), 0x50u);
    EXPECT_EQ(Option(101), 1);
    EXPECT_EQ(Status(101, 4, 0), 1);
    EXPECT_EQ(table_.Flags(), 0u) << "host ready and logged in both clear";
    EXPECT_EQ(Option(101), 0);
}

TEST_F(AppStatusTest, DriverOptionBytesAreReadOnce) {
    EXPECT_EQ(Option(103), 0);
    // Only the low byte is kept: 0x1247 stores 0x47, which is 'G'. Reading it leaves 'H' behind,
    // and that then repeats.
    EXPECT_EQ(Status(103, 4, 0x1247), 1);
    EXPECT_EQ(Option(103), 'G');
    EXPECT_EQ(Option(103), 'H');
    Status(102, 4, 'E');
    EXPECT_EQ(Option(102), 'E');
    EXPECT_EQ(Option(102), 'H');
    EXPECT_EQ(Option(103), 'H') << "102 and 103 are separate bytes";
    // 104 keeps its byte.
    EXPECT_EQ(Option(104), 1);
    // The low byte of 0x300 is 0, so the option becomes 0 although the value passed is not.
    Status(104, 4, 0x300);
    EXPECT_EQ(Option(104), 0);
    EXPECT_EQ(Option(104), 0);
}

TEST_F(AppStatusTest, TypesAndModesOutsideTheTableDoNothing) {
    struct Case {
        LONG type;
        LONG mode;
        LONG result;
    };
    // An unhandled type from 300 up returns its own number, so 1234 gives 1234, while 299 and -5
    // give 0.
    const Case cases[] = {
        {0, 1, 0},   {6, 4, 0},   {8, 1, 0},   {99, 1, 0},  {100, 4, 0},   {101, 1, 0},     {105, 4, 0},
        {103, 3, 0}, {200, 1, 0}, {202, 1, 0}, {299, 1, 0}, {300, 1, 300}, {1234, 2, 1234}, {-5, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Status(c.type, c.mode, 1), c.result) << c.type << "/" << c.mode;
    }
    EXPECT_EQ(table_.Flags(), 0u);
    EXPECT_EQ(Option(104), 1);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(AppStatusTest, TypeSevenHandsOutTheAddressOfTheFlagWord) {
    LPARAM address = 0;
    // The address arrives through the value; the return is 0 even on success, so the result can't
    // be used as the check.
    EXPECT_EQ(Status(7, 0, reinterpret_cast<LPARAM>(&address)), 0);
    ASSERT_NE(address, 0);
    const auto* word = reinterpret_cast<const std::atomic<std::uint32_t>*>(address);
    Status(3, 1);
    Status(6, 1, 2);
    // 0x04 from type 3 plus 0x20 from the lock.
    EXPECT_EQ(word->load(), 0x24u) << "the driver sees every change through the address";
}

TEST_F(AppStatusTest, SlotLockedTwiceSwitchesTheFrameOnlyAtFirstLockAndLastUnlock) {
    EXPECT_EQ(Lock(3), 1);
    EXPECT_EQ(TakeCalls(), Calls{"disable"});
    EXPECT_EQ(table_.Flags(), 0x20u);
    EXPECT_EQ(Lock(3), 1);
    EXPECT_EQ(Unlock(3), 1);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Query(6), 1);
    EXPECT_EQ(table_.SlotCount(3), 1);
    EXPECT_EQ(Unlock(3), 1);
    EXPECT_EQ(TakeCalls(), Calls{"enable"});
    EXPECT_EQ(Query(6), 0);
    EXPECT_EQ(table_.LockTotal(), 0);
}

// The total, not the slot, decides when the frame comes back. Two locks on 7 make 2, the unlock of
// 9 lowers it to 1 and takes slot 9 to -1, and one unlock of 7 reaches 0 and enables the frame
// while slot 7 still counts 1.
TEST_F(AppStatusTest, AnyOwnersUnlockLowersTheTotal) {
    Lock(7);
    Lock(7);
    Unlock(9);
    EXPECT_EQ(table_.LockTotal(), 1);
    EXPECT_EQ(Query(6), 1);
    EXPECT_EQ(table_.SlotCount(7), 2);
    EXPECT_EQ(table_.SlotCount(9), -1);
    Unlock(7);
    EXPECT_EQ(TakeCalls(), (Calls{"disable", "enable"}));
}

TEST_F(AppStatusTest, UnlockAtZeroReEnablesAndStaysAtZero) {
    EXPECT_EQ(Unlock(4), 1);
    EXPECT_EQ(Unlock(4), 1);
    EXPECT_EQ(Unlock(55), 1) << "no slot, no count; the frame is still switched back";
    EXPECT_EQ(table_.LockTotal(), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"enable", "enable", "enable"}));
    // This lock disables the frame only if it finds the total at 0; a total driven negative by the
    // three unlocks would show here.
    Lock(4);
    EXPECT_EQ(TakeCalls(), Calls{"disable"}) << "the total never went below 0";
}

TEST_F(AppStatusTest, UnlockAllReleasesEverySlotAndTellsTheDriverOnce) {
    Lock(7);
    Lock(11);
    Lock(9);
    TakeCalls();
    // As an unlock value, 100 means every slot. The driver's message goes out before the frame is
    // enabled.
    EXPECT_EQ(Unlock(100), 1);
    EXPECT_EQ(TakeCalls(), (Calls{"1099", "enable"}));
    EXPECT_EQ(table_.LockTotal(), 0);
    for (int slot = 0; slot < CAppStatus::kSlotCount; ++slot) {
        EXPECT_EQ(table_.SlotCount(slot), 0) << slot;
    }
    EXPECT_EQ(table_.Flags(), 0u);
}

TEST_F(AppStatusTest, SlotsOutsideZeroToSixteenAreRefused) {
    for (LPARAM slot : {LPARAM{17}, LPARAM{-1}, LPARAM{100}}) {
        // A refused lock also returns 1, so the result doesn't tell the caller whether the lock
        // was taken.
        EXPECT_EQ(Lock(slot), 1) << slot;
    }
    EXPECT_EQ(table_.LockTotal(), 0);
    EXPECT_EQ(table_.Flags(), 0u);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(Lock(16), 1);
    EXPECT_EQ(table_.SlotCount(16), 1);
}

TEST_F(AppStatusTest, WithoutAMainWindowTheFirstLockChangesNothing) {
    host_.mainWindow = false;
    // Here 0 means the lock was not counted, so there is nothing to undo later.
    EXPECT_EQ(Lock(2), 0);
    EXPECT_EQ(table_.LockTotal(), 0);
    EXPECT_EQ(table_.Flags(), 0u);
    EXPECT_EQ(Unlock(2), 0);
    EXPECT_TRUE(TakeCalls().empty());

    host_.mainWindow = true;
    Lock(2);
    Lock(5);
    host_.mainWindow = false;
    EXPECT_EQ(Unlock(2), 1) << "nested unlocks touch no window";
    // The last unlock reports 0 for want of a window, yet still brings the total down to 0, so no
    // lock is left behind.
    EXPECT_EQ(Unlock(5), 0);
    EXPECT_EQ(table_.LockTotal(), 0);
}

TEST_F(AppStatusTest, NotificationIsGatedByOption104OnceAtATime) {
    EXPECT_EQ(Status(201, 0, 5), 1);
    EXPECT_EQ(Status(201, 9, 6), 1);
    EXPECT_EQ(TakeCalls(), (Calls{"1050:5", "1050:6"}));
    // A zero option swallows one notification and then resets itself to 1: 7 is dropped, 8 goes
    // through. The mode plays no part, as 0, 9 and 1 show.
    Status(104, 4, 0);
    Status(201, 1, 7);
    Status(201, 1, 8);
    EXPECT_EQ(TakeCalls(), Calls{"1050:8"});
    EXPECT_EQ(Option(104), 1);
}

TEST_F(AppStatusTest, QueriesWithoutAnAddressStoreNothing) {
    EXPECT_EQ(Status(5, 3, 0), 0);
    EXPECT_EQ(Status(6, 3, 0), 0);
    // Sets a byte first, so that the read without an address has something to lose.
    Status(103, 4, 'G');
    EXPECT_EQ(Status(103, 5, 0), 0);
    EXPECT_EQ(Option(103), 'G') << "a failed read does not consume the byte";
}

} // namespace
