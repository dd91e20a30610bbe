// comm_watch.cpp: the serial reader thread and its hand-over queue.
#include "controls/linkward/comm_watch.h"

#include <algorithm>
#include <utility>

// Stopping comes before joining because a std::thread destroyed while still joinable ends the
// program. Join has no time limit, so the destructor blocks until the reader leaves its loop.
CommWatch::~CommWatch() {
    RequestStop();
    Join();
}

bool CommWatch::Start(HANDLE port, HWND window, UINT message) {
    port_ = port;
    window_ = window;
    message_ = message;
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        queuedBytes_ = 0;
        posted_ = false;
        ended_ = false;
    }
    run_ = true;
    try {
        // Any earlier reader must have been joined by now, since assigning over a joinable
        // std::thread also ends the program. If no thread can be made, ended_ goes back to true
        // and WaitEnded returns at once.
        thread_ = std::thread(CommWatchProc, std::ref(*this));
    } catch (const std::system_error&) {
        run_ = false;
        std::lock_guard lock(mutex_);
        ended_ = true;
        return false;
    }
    return true;
}

void CommWatch::RequestStop() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // Under the lock, so that a reader about to wait for room sees the flag or the wake-up.
        std::lock_guard lock(mutex_);
        run_ = false;
    }
    changed_.notify_all();
    // A new mask ends the port wait in progress.
    SetCommMask(port_, 0);
    SetCommMask(port_, kEventMask);
}

bool CommWatch::WaitEnded(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [this] { return ended_; });
}

void CommWatch::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    queue_.clear();
    queuedBytes_ = 0;
}

std::vector<CommWatch::Chunk> CommWatch::Take() {
    std::vector<Chunk> chunks;
    {
        std::lock_guard lock(mutex_);
        chunks.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        queuedBytes_ = 0;
        // With posted_ cleared under the same lock that empties the queue, the next chunk posts a
        // fresh message and none is left behind unannounced. The wake-up afterwards releases a
        // reader held in Queue for lack of room.
        posted_ = false;
    }
    changed_.notify_all();
    return chunks;
}

void CommWatch::CommWatchProc(CommWatch& watch) {
    SetCommMask(watch.port_, kEventMask);
    while (watch.run_) {
        DWORD events = 0;
        if (!WaitCommEvent(watch.port_, &events, nullptr)) {
            if (GetLastError() == ERROR_INVALID_HANDLE) {
                break; // the port was closed under the reader
            }
            DWORD errors = 0;
            ClearCommError(watch.port_, &errors, nullptr);
            continue;
        }
        if (events & EV_RXCHAR) {
            watch.ReadWaiting();
        }
        if (events & EV_ERR) {
            DWORD errors = 0;
            ClearCommError(watch.port_, &errors, nullptr);
        }
    }
    std::lock_guard lock(watch.mutex_);
    watch.ended_ = true;
    watch.changed_.notify_all();
}

void CommWatch::ReadWaiting() {
    DWORD errors = 0;
    COMSTAT status{};
    ClearCommError(port_, &errors, &status);
    // The count is read again after each chunk, so bytes arriving meanwhile are taken too. With
    // 1300 bytes waiting and nothing more arriving, the reads are 512, 512 and 276.
    while (run_ && status.cbInQue > 0) {
        std::vector<BYTE> bytes(std::min(status.cbInQue, kReadChunk));
        DWORD got = 0;
        if (!ReadFile(port_, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
            ClearCommError(port_, &errors, nullptr);
            return;
        }
        bytes.resize(got);
        if (!bytes.empty()) {
            Queue(std::move(bytes));
        }
        ClearCommError(port_, &errors, &status);
    }
}

void CommWatch::Queue(std::vector<BYTE> bytes) {
    const int routing = routing_.RoutingMode();
    bool post = false;
    {
        std::unique_lock lock(mutex_);
        // The limit is tested before the chunk is added, so the total may pass it by one chunk:
        // 65535 queued bytes still admit 512 more. A stop request also ends the wait; that last
        // chunk is still queued and is dropped by Join unless Take gets it first.
        changed_.wait(lock, [this] { return queuedBytes_ < kMaxQueuedBytes || !run_; });
        queuedBytes_ += bytes.size();
        queue_.push_back({routing, std::move(bytes)});
        post = !posted_;
        posted_ = true;
    }
    if (post) {
        PostMessage(window_, message_, 0, 0);
    }
}
