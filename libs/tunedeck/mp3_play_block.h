// mp3_play_block.h: the block the player shares with its decoding thread: the stream, the owner of
// the messages, the stop and seek requests under the per-frame mutex, the pause hold, the wake-up
// that every wait of the thread watches, and the wave device while the thread has one open.
#pragma once

#include "platform/core/messages.h"
#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_play_state.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform {
class WaveOut;
}

struct CMP3PlayBlock : CMP3PlayState {
    // Guards seekFrame and seekPending and the thread's stop, seek and position handling; the stop
    // flag (in the base) is written under it too.
    std::mutex mutex;
    HWND owner;
    // Where the device-failure notice goes (the player's own message window).
    HWND errorWindow;
    std::atomic<bool> finished{false};
    int32_t seekFrame = 0;
    bool seekPending = false;
    std::unique_ptr<CMP3BitStream> reader;
    std::unique_ptr<CMP3Header> header;
    CMP3Crc* crc = nullptr;
    float outputScale = 32768.0f;
    void* user = nullptr;

    // Every wait of the thread (online data, a done buffer, the pause hold) sleeps on `wake`; a
    // stop, a resume, new download data and a done buffer all notify it.
    std::mutex wakeLock;
    std::condition_variable wake;
    bool paused = false; // under wakeLock
    int doneSignals = 0; // under wakeLock: the output's counting semaphore
    std::atomic<int> exitCode{0};

    // The open device, for pause and restart from the player's thread.
    std::mutex deviceLock;
    platform::WaveOut* device = nullptr;

    void Wake() {
        { std::lock_guard lock(wakeLock); }
        wake.notify_all();
    }
    // Holds the thread while paused; returns at once on a stop.
    void HoldWhilePaused() {
        std::unique_lock lock(wakeLock);
        wake.wait(lock, [this] { return !paused || stop.load(); });
    }
    // Waits for one done buffer, at most `milliseconds` of unpaused time; false on a stop or when
    // the time ran out (the thread then goes on as if it had come).
    bool TakeDoneSignal(int milliseconds) {
        std::unique_lock lock(wakeLock);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            if (doneSignals > 0) {
                --doneSignals;
                return true;
            }
            if (stop.load())
                return false;
            if (paused) {
                const auto before = std::chrono::steady_clock::now();
                wake.wait(lock);
                deadline += std::chrono::steady_clock::now() - before;
            } else if (wake.wait_until(lock, deadline) == std::cv_status::timeout && doneSignals == 0) {
                return false;
            }
        }
    }
    void GiveDoneSignal() {
        {
            std::lock_guard lock(wakeLock);
            ++doneSignals;
        }
        wake.notify_all();
    }
};
