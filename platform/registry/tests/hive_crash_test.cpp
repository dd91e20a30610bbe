// hive_crash_test.cpp: a process killed while it saves the registry must leave a hive file that loads
// with either the change before the kill or the change in progress, never a damaged one.
#include "temp_registry.h"

#include <chrono>
#include <cstring>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kRecordSize = 96 * 1024; // large enough that a save takes a while

// Record n: n in its first four bytes, then bytes that depend on n, so a record mixed from two saves
// or cut short shows.
std::string MakeRecord(DWORD n) {
    std::string record(kRecordSize, '\0');
    std::memcpy(record.data(), &n, sizeof n);
    for (std::size_t i = sizeof n; i < record.size(); ++i) {
        record[i] = static_cast<char>((n * 131 + i * 7) & 0xFF);
    }
    return record;
}

// The number of the record now stored, or -1 when it is missing or not a whole record.
long long StoredRecord() {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CURRENT_USER, "Crash", &key) != ERROR_SUCCESS) {
        return -1;
    }
    std::string data(kRecordSize + 1, '\0');
    DWORD size = static_cast<DWORD>(data.size());
    LONG rc = RegQueryValueEx(key, "Record", nullptr, nullptr, reinterpret_cast<LPBYTE>(data.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || size != kRecordSize) {
        return -1;
    }
    DWORD n = 0;
    std::memcpy(&n, data.data(), sizeof n);
    return data.substr(0, size) == MakeRecord(n) ? static_cast<long long>(n) : -1;
}

// Runs in the child: saves records n + 1, n + 2, ... and tells the parent after each save returns.
[[noreturn]] void SaveForever(int reportFd) {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CURRENT_USER, "Crash", &key) != ERROR_SUCCESS) {
        _exit(2);
    }
    DWORD n = static_cast<DWORD>(StoredRecord());
    for (int i = 0; i < 100000; ++i) {
        ++n;
        std::string record = MakeRecord(n);
        if (RegSetValueEx(key, "Record", 0, REG_BINARY, reinterpret_cast<const BYTE*>(record.data()),
                          static_cast<DWORD>(record.size())) != ERROR_SUCCESS ||
            write(reportFd, &n, sizeof n) != sizeof n) {
            _exit(3);
        }
    }
    _exit(0);
}

using HiveCrash = TempRegistry;

TEST_F(HiveCrash, AKilledWriterLeavesTheOldOrTheNewContent) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Crash", &key), ERROR_SUCCESS);
    const std::string fixed = "stays as it is";
    ASSERT_EQ(RegSetValueEx(key, "Fixed", 0, REG_SZ, reinterpret_cast<const BYTE*>(fixed.data()),
                            static_cast<DWORD>(fixed.size())),
              ERROR_SUCCESS);
    const std::string first = MakeRecord(0);
    ASSERT_EQ(RegSetValueEx(key, "Record", 0, REG_BINARY, reinterpret_cast<const BYTE*>(first.data()),
                            static_cast<DWORD>(first.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterUs(0, 60000);

    long long known = 0; // the last record whose save had returned
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Restart(); // the child reads the hive from its file, like a new process
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveForever(report[1]);
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
        DWORD n = 0;
        while (read(report[0], &n, sizeof n) == sizeof n) {
            known = n;
        }
        close(report[0]);

        Restart();
        const long long stored = StoredRecord();
        EXPECT_TRUE(stored == known || stored == known + 1) << "stored " << stored << ", known " << known;
        known = std::max(known, stored);
        ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Crash", &key), ERROR_SUCCESS);
        char text[32];
        DWORD size = sizeof text;
        ASSERT_EQ(RegQueryValueEx(key, "Fixed", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::string(text, size), fixed);
        RegCloseKey(key);
        EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    }
}

} // namespace
