// comm_watch.h: the reader of an open serial line, CommWatchProc on a thread of its own. It waits
// for the port's events, reads what has come in chunks of at most 512 bytes, tags each chunk with
// the routing the main client's status word asks for at that moment, and hands it to the
// user-interface thread: the chunks wait in a locked queue and one posted message to the driver's
// window says that some are there. Nothing else of the driver is touched on the reader thread.
#pragma once

#include "controls/linkward/driver_port.h"
#include "platform/serial/serial_api.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CommWatch {
public:
    // Receive character, flag character, CTS, DSR, RLSD, break, error, ring.
    static constexpr DWORD kEventMask = 0x1FB;
    static constexpr DWORD kReadChunk = 512;
    // Unread chunks beyond this hold the reader, so that the port's own queue and flow control
    // take over from a user-interface thread that has fallen behind.
    static constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

    struct Chunk {
        int routing; // RoutingMode when it was read
        std::vector<BYTE> bytes;
    };

    // routing: read for every chunk, on the reader thread.
    explicit CommWatch(DriverPort& routing) : routing_(routing) {}
    ~CommWatch();
    CommWatch(const CommWatch&) = delete;
    CommWatch& operator=(const CommWatch&) = delete;

    // Starts reading the port; each first chunk after a Take posts `message` to `window`.
    bool Start(HANDLE port, HWND window, UINT message);
    // Asks the reader to end and makes its port wait return.
    void RequestStop();
    // Waits at most `bound` for the reader to end; false when it is still running.
    bool WaitEnded(std::chrono::milliseconds bound);
    // Joins the reader (after it has ended, or after its port was closed under it) and drops what
    // it left unread.
    void Join();
    bool Running() const { return thread_.joinable(); }

    // The chunks read so far, oldest first (user-interface thread).
    std::vector<Chunk> Take();

    // The reader thread's body.
    static void CommWatchProc(CommWatch& watch);

private:
    void ReadWaiting();
    void Queue(std::vector<BYTE> bytes);

    DriverPort& routing_;
    HANDLE port_ = INVALID_HANDLE_VALUE;
    HWND window_{};
    UINT message_ = 0;
    std::thread thread_;
    std::atomic<bool> run_{false};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> queue_;
    std::size_t queuedBytes_ = 0;
    bool posted_ = false; // a message is on its way for the queue
    bool ended_ = true;
};
