// ring_threads_test.cpp: a writer thread putting a stream of records into the terminal ring in
// 512-byte chunks, as the serial reader does, while this (user-interface) thread takes the records
// out one by one in place. Records of many lengths cross chunk boundaries and the ring's end, so
// every record must come out whole, in order, exactly once. Run under ThreadSanitizer too.
#include "controls/linkward/linkward_ctrl.h"
#include "controls/linkward/linkward_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int kRecords = 3000;
constexpr std::size_t kChunk = 512;

// Sequence number in 8 hex digits, letters that depend on it, then the NUL; 10 to 709 bytes.
std::string Record(int sequence) {
    std::string record(8 + static_cast<std::size_t>(sequence * 37 % 700) + 1, '\0');
    std::snprintf(record.data(), 9, "%08X", static_cast<unsigned>(sequence));
    for (std::size_t i = 8; i + 1 < record.size(); ++i) {
        record[i] = static_cast<char>('A' + (static_cast<std::size_t>(sequence) + i) % 26);
    }
    return record;
}

TEST(RingThreads, RecordsCrossingChunksComeOutWholeWhileTheWriterRuns) {
    std::string stream;
    for (int sequence = 0; sequence < kRecords; ++sequence) {
        stream += Record(sequence);
    }
    AllocRings();
    {
        CLinkwardCtrl ctrl;
        const LPARAM ring = ctrl.GetRingBuffPointer(RING_TERMDATA);
        std::thread writer([ring, &stream] {
            for (std::size_t at = 0; at < stream.size(); at += kChunk) {
                const auto* chunk = reinterpret_cast<const BYTE*>(stream.data() + at);
                const auto length = static_cast<DWORD>(std::min(kChunk, stream.size() - at));
                // The ring refuses a chunk that does not fit; this writer waits for room.
                while (!RingPut(reinterpret_cast<RingBuff*>(ring), chunk, length)) {
                    std::this_thread::yield();
                }
            }
        });
        int next = 0;
        int torn = 0;
        while (next < kRecords) {
            LONG count = 0;
            const LPARAM span = ctrl.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_RECORD);
            if (span == 0) {
                std::this_thread::yield();
                continue;
            }
            const std::string got(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
            if (got != Record(next)) {
                ++torn;
            }
            ctrl.UpdateRingBuffData(ring, count);
            ++next;
        }
        writer.join();
        EXPECT_EQ(torn, 0);
        LONG count = 0;
        EXPECT_EQ(ctrl.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL), 0);
    }
    FreeRings();
}

} // namespace
