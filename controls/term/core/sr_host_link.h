// sr_host_link.h: the terminal's link to the host. The line is the main client's connection, which
// the control reaches through its events: host bytes the control hands over wait in a 40,960-byte
// ring until the emulator or a transfer reads them; written bytes go to the write sink at once (the
// control sends them on as WM_TERMPUTDATA); the idle step is a callback (the control's idle pump,
// which refills the ring and dispatches one window message).
//
// The ring never overwrites unread bytes: PutHostData takes what fits and says how much, so the
// control consumes only that. Once closed, every read fails with -801 at once, so that no timed
// wait outlives the control. Single thread: the user-interface thread.
#pragma once

#include "controls/term/core/gf_com_link.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace term {

class SRHostLink : public GFComLink {
public:
    static constexpr int kRingSize = 40960;

    using WriteSink = std::function<void(const char* bytes, int count)>;
    using IdleStep = std::function<void()>;

    SRHostLink();
    ~SRHostLink() override;

    void SetWriteSink(WriteSink sink) { writeSink_ = std::move(sink); }
    void SetIdleStep(IdleStep step) { idleStep_ = std::move(step); }

    // Stores as many of the bytes as the ring has room for (kRingSize - 1 unread at most) and
    // returns that count; 0 once closed.
    int PutHostData(const void* bytes, int count);
    // The control is going: reads fail with -801 from now on.
    void Close() { closed_ = true; }
    bool IsClosed() const { return closed_; }

    int SystemIdle() override;
    void GetQueueStatus(GFQueueStatus& status) override;
    int WriteData(const void* bytes, int count) override;
    int ReadChar() override;
    int ReadData(void* buffer, int count) override;
    // Drops every unread byte of the ring; 1.
    int ClearQueue() override;

private:
    int Unread() const { return (write_ - read_ + kRingSize) % kRingSize; }

    std::unique_ptr<unsigned char[]> ring_;
    int read_ = 0;
    int write_ = 0;
    bool closed_ = false;
    WriteSink writeSink_;
    IdleStep idleStep_;
};

} // namespace term
