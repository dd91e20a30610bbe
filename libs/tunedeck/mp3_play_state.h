// mp3_play_state.h: the part of the player's shared state block that the stream reader follows:
// the online settings (a file still being written by a download), the stop flag the online wait
// reads, and the wait itself as a hook that the player fills in (it lowers the decoding thread's
// priority and sleeps until more data may have arrived or a stop is asked for).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

struct CMP3PlayState {
    // Set from the player's thread and read by the online wait without the block's mutex.
    std::atomic<bool> stop{false};
    // Set from the player's thread while the decoding thread reads.
    std::atomic<bool> online{false};
    std::atomic<int32_t> totalSize{0}; // the size the download will reach
    std::atomic<int32_t> prebuffer{0}; // bytes that must lie ahead before reading goes on
    // One period of the online wait: sleeps up to `milliseconds`, returning early on a stop. The
    // player also lowers the thread's priority on `idle` true and restores it on false. Unset: a
    // plain sleep that watches the stop flag.
    std::function<void(int milliseconds)> waitPeriod;
    std::function<void(bool idle)> setIdlePriority;
};
