// le_file_transfer.h: the protocol-independent base of a file transfer. LETransferBase keeps the
// buffers, the file engine and the monitor, and offers byte and block I/O with time-outs, cancel
// checks, the common finish and the status; its port operations are left to the subclass that
// knows the line. LEFileTransfer adds making the built-in file engine on demand.
//
// Bytes are taken from the port in blocks while they wait and handed out one by one from a
// read-ahead buffer, so the frame readers cost a port call per block, not per byte.
#pragma once

#include "controls/term/zmodem/le_file_engine.h"
#include "controls/term/zmodem/le_transfer_monitor.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace term {

class LETransferBase {
public:
    static constexpr int kDataSize = 1024;

    // A null monitor makes the transfer use a hidden one of its own.
    explicit LETransferBase(LETransferMonitor* monitor);
    virtual ~LETransferBase();
    LETransferBase(const LETransferBase&) = delete;
    LETransferBase& operator=(const LETransferBase&) = delete;

    /* 2 */ virtual int SendFile(const std::string& /*spec*/) { return 0; }
    /* 3 */ virtual int ReceiveFile(const std::string& /*folder*/) { return 0; }
    // A non-null engine (not owned) replaces the built-in one; 1, or 0 for null.
    /* 4 */ virtual int SetFileEngine(LEFileEngine* engine);
    /* 5 */ virtual void SetCheckAbort(int flag) { checkAbort_ = flag != 0; }
    // The count written, or -801.
    /* 6 */ virtual int WriteRaw(const void* buffer, int count) = 0;
    // Up to count bytes, waiting a bounded time for the first; the count read, or -801.
    /* 7 */ virtual int ReadRaw(void* buffer, int count) = 0;
    /* 8 */ virtual int CheckAbort() = 0;
    /* 9 */ virtual int Yield() = 0;
    /* 10 */ virtual int InputCount() = 0;
    /* 11 */ virtual int OutputCount() = 0;
    /* 12 */ virtual void ClearInput() = 0;
    /* 13 */ virtual int Reserved12() { return 0; }

    int ReadByte();
    int WriteByte(int byte);
    // The next byte, -801 on a port error, -901 on a cancel, -802 after ms milliseconds.
    int ReadByteTimeout(int ms) {
        if (aheadPos_ < aheadLength_) {
            return ahead_[aheadPos_++];
        }
        return ReadByteWaiting(ms);
    }
    // Yield until ms milliseconds have passed; a negative Yield result ends it early.
    int Wait(int ms);
    int WriteBuffer(const void* buffer, int count);
    bool IsCancelled();
    bool UpdateAndCheck();
    void Finish();
    static std::string StripPath(const std::string& path);
    void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));

    LETransferMonitor& Monitor() { return *monitor_; }
    LEFileEngine* Engine() { return engine_; }
    int Status() const { return monitor_->status; }
    void SetWriteDelay(int ms) { writeDelay_ = ms; }

protected:
    // Bytes waiting, in the read-ahead buffer and at the port.
    int InputWaiting() { return (aheadLength_ - aheadPos_) + InputCount(); }
    // Copies up to max bytes of the read-ahead buffer to out, stopping before the first byte that
    // stop marks; the count copied. A reader's fast way through plain bytes.
    int TakeAhead(std::uint8_t* out, int max, const bool (&stop)[256]) {
        int n = 0;
        while (n < max && aheadPos_ < aheadLength_ && !stop[ahead_[static_cast<std::size_t>(aheadPos_)]]) {
            out[n++] = ahead_[static_cast<std::size_t>(aheadPos_++)];
        }
        return n;
    }
    // Drops what waits, here and at the port.
    void DropInput() {
        aheadPos_ = aheadLength_ = 0;
        ClearInput();
    }
    // The longest wait ReadRaw should make now (the reader's time left, at most 1,000 ms).
    int ReadWaitLimit() const { return readWaitLimit_; }
    // A Yield that gives the processor away when nothing ran, for waits that poll.
    void Pause();
    // Puts the received data that waits in unwritten_ into the open file (dropped when none is
    // open); false, with the status set unless it was already bad, when the write failed.
    bool WriteOut();

    int writeDelay_ = 0;
    bool ownEngine_ = true;
    bool fileOpen_ = false;
    bool receiving_ = false;
    bool checkAbort_ = false;
    bool finished_ = false;
    LETransferMonitor* monitor_;
    std::unique_ptr<LETransferMonitor> ownMonitor_;
    LEFileEngine* engine_ = nullptr;
    std::unique_ptr<LEFileEngine> ownedEngine_;
    std::vector<std::uint8_t> data_;
    // Received data goes to the file in blocks: it waits here until a block is full, the file
    // seeks or closes, or the data ends.
    std::vector<std::uint8_t> unwritten_;
    std::string name_;

private:
    int ReadByteWaiting(int ms);

    static constexpr int kAheadSize = 16384;
    std::vector<std::uint8_t> ahead_;
    int aheadPos_ = 0;
    int aheadLength_ = 0;
    int readWaitLimit_ = 1000;
};

class LEFileTransfer : public LETransferBase {
public:
    using LETransferBase::LETransferBase;

    // True when an engine exists or the built-in one could be made; else the status is set, the
    // transfer finished and the result false.
    /* 14 */ virtual bool EnsureFileEngine();
};

} // namespace term
