// le_file_transfer.cpp: timed byte I/O, buffer writes, cancel checks and the finish of a transfer
// (le_file_transfer.h).
#include "controls/term/zmodem/le_file_transfer.h"

#include "controls/term/zmodem/le_win32_file_engine.h"
#include "controls/term/zmodem/transfer_codes.h"
#include "platform/core/clock.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace term {
namespace {

// Moves bytes between a protocol and the port operations a subclass supplies, and closes a
// transfer down. Input passes through the ahead_ buffer, which ReadByte refills with ReadRaw;
// output goes to WriteRaw, and WriteBuffer retries what the port did not take. The waiting loops
// call Yield or IsCancelled between tries. The outcome is shared through the monitor's status:
// once it is negative, IsCancelled reports false, which lets Finish use the same I/O methods to
// send its cancel bytes and drain the line.
constexpr int kWriteBufferSeconds = 60;
constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kBs = 0x08;
// A finish stops discarding what the peer sends after this long, however much still comes.
constexpr DWORD kDrainLimitMs = 5000;

} // namespace

LETransferBase::LETransferBase(LETransferMonitor* monitor)
    : monitor_(monitor), data_(kDataSize), ahead_(kAheadSize) {
    if (monitor_ == nullptr) {
        ownMonitor_ = std::make_unique<LETransferMonitor>();
        monitor_ = ownMonitor_.get();
    }
}

LETransferBase::~LETransferBase() = default;

int LETransferBase::SetFileEngine(LEFileEngine* engine) {
    if (engine == nullptr) {
        return 0;
    }
    // The built-in engine is destroyed here, so a pointer obtained earlier from Engine() must not
    // be used after this call.
    ownedEngine_.reset();
    engine_ = engine;
    ownEngine_ = false;
    return 1;
}

void LETransferBase::Pause() {
    Yield();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

int LETransferBase::ReadByte() {
    // Byte values are 0 to 255, so a negative result can carry an error code without ambiguity.
    if (aheadPos_ < aheadLength_) {
        return ahead_[aheadPos_++];
    }
    const int n = ReadRaw(ahead_.data(), kAheadSize);
    if (n < 0) {
        return kXferLinkError;
    }
    if (n == 0) {
        return kXferTimeout;
    }
    // The first byte is returned directly. If ReadRaw brought 5 bytes, the next four calls are
    // served from ahead_[1] to ahead_[4] without touching the port.
    aheadPos_ = 1;
    aheadLength_ = n;
    return ahead_[0];
}

int LETransferBase::WriteByte(int byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const int n = WriteRaw(&b, 1);
    if (writeDelay_ > 0) {
        Wait(writeDelay_);
    }
    return n;
}

int LETransferBase::ReadByteWaiting(int ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        // IsCancelled is consulted after a cancel code shows up; if the status is already negative
        // it says false and reading goes on, as the drain in Finish needs.
        if (monitor_->GetCancelStatus() != 0 && IsCancelled()) {
            return kXferCancelled;
        }
        // Unsigned subtraction gives the right elapsed time even when the tick counter wraps past
        // zero.
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent < static_cast<DWORD>(ms) ? static_cast<DWORD>(ms) - spent : 0;
        // A long wait is cut into slices so that a cancel is noticed between them: with ms = 2500
        // and no input, ReadRaw is allowed about 1000, 1000 and then 500 ms.
        readWaitLimit_ = static_cast<int>(left < 1000 ? left : 1000);
        const int c = ReadByte();
        // Restored for callers that use ReadByte directly, without a deadline of their own.
        readWaitLimit_ = 1000;
        if (c >= 0 || c == kXferLinkError) {
            return c;
        }
        if (GetTickCount() - start >= static_cast<DWORD>(ms)) {
            return kXferTimeout;
        }
        Yield();
    }
}

int LETransferBase::Wait(int ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(ms)) {
        const int r = Yield();
        if (r < 0) {
            return r;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 0;
}

// Returns count when the first WriteRaw takes everything, 0 when the rest had to go byte by byte,
// and a negative code on failure, so a caller should test for a negative result.
int LETransferBase::WriteBuffer(const void* buffer, int count) {
    const DWORD start = GetTickCount();
    if (IsCancelled()) {
        return kXferCancelled;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    const int first = WriteRaw(bytes, count);
    if (first == count) {
        return count;
    }
    if (first == kXferLinkError) {
        monitor_->status = kXferLinkError;
        return kXferLinkError;
    }
    int done = first > 0 ? first : 0;
    // The first notice comes when 55 seconds or less remain; each notice lowers the mark by 5, so
    // the next is due at 50.
    int nextMark = kWriteBufferSeconds - 5;
    for (;;) {
        while (done < count && WriteByte(bytes[done]) == 1) {
            ++done;
        }
        if (done == count) {
            return 0;
        }
        const int elapsed = static_cast<int>((GetTickCount() - start) / 1000);
        if (elapsed >= kWriteBufferSeconds) {
            Message("Timeout error sending buffer");
            monitor_->status = kXferWriteTimeout;
            return kXferWriteTimeout;
        }
        if (kWriteBufferSeconds - elapsed <= nextMark) {
            Message("%d sec to complete WriteBuffer", kWriteBufferSeconds - elapsed);
            nextMark -= 5;
        }
        if (IsCancelled()) {
            return kXferCancelled;
        }
        Pause();
    }
}

bool LETransferBase::IsCancelled() {
    // This also ends the recursion: Finish calls WriteBuffer, which calls back here.
    if (monitor_->status < 0) {
        return false;
    }
    int code = monitor_->GetCancelStatus();
    if (code == 0 && checkAbort_ && CheckAbort() < 0) {
        code = kXferPortAbort;
    }
    if (code == 0) {
        return false;
    }
    // The status must be set before Finish, which returns early while it is 0.
    monitor_->status = code;
    Message("Transfer aborted...");
    Finish();
    return true;
}

bool LETransferBase::UpdateAndCheck() {
    monitor_->Update(0);
    return IsCancelled();
}

bool LETransferBase::WriteOut() {
    const int n = static_cast<int>(unwritten_.size());
    const bool good = n == 0 || !fileOpen_ || engine_ == nullptr || engine_->Write(unwritten_.data(), n) == n;
    // Cleared even after a failed write, so the same block is not written again by the next call.
    unwritten_.clear();
    if (!good) {
        if (monitor_->status >= 0) {
            monitor_->status = kXferWriteFailed;
        }
        Message("Write to file failed");
    }
    return good;
}

void LETransferBase::Finish() {
    if (fileOpen_ && engine_ != nullptr) {
        // The order matters: a write after SetTime would change the file's time again, and SetTime
        // needs the file still open.
        WriteOut();
        if (receiving_ && monitor_->fileTime >= 0) {
            engine_->SetUnixTime(monitor_->fileTime);
            engine_->SetTime();
        }
        engine_->Close();
        fileOpen_ = false;
    }
    // A good transfer needs no cancel sequence, and finished_ keeps a second call from sending it
    // twice.
    if (monitor_->status == 0 || finished_) {
        return;
    }
    finished_ = true;
    if (monitor_->status != kXferRemoteCancel) {
        std::uint8_t cancel[20];
        // Ten CAN bytes abort a ZMODEM peer, which needs five in a row; the ten backspaces erase
        // them if they land on a command line.
        for (int i = 0; i < 10; ++i) {
            cancel[i] = kCan;
            cancel[10 + i] = kBs;
        }
        WriteBuffer(cancel, sizeof cancel);
    }
    Wait(1000);
    const DWORD start = GetTickCount();
    while (InputWaiting() > 0 && GetTickCount() - start < kDrainLimitMs) {
        if (ReadByteTimeout(55) == kXferLinkError) {
            break;
        }
    }
}

std::string LETransferBase::StripPath(const std::string& path) {
    // Both separators count, whatever the sender's system: "C:\dir\a.txt" gives "a.txt", and a
    // path ending in a separator gives an empty string.
    const std::size_t split = path.find_last_of("/\\");
    return split == std::string::npos ? path : path.substr(split + 1);
}

void LETransferBase::Message(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    monitor_->Message(text);
}

bool LEFileTransfer::EnsureFileEngine() {
    if (engine_ != nullptr) {
        return true;
    }
    if (ownEngine_) {
        ownedEngine_ = std::make_unique<LEWin32FileEngine>();
        engine_ = ownedEngine_.get();
        return true;
    }
    monitor_->status = data_.empty() ? kXferNoBuffers : kXferNoEngine;
    Message(data_.empty() ? "Failed to allocate XFER buffer(s)" : "File engine is not available");
    Finish();
    return false;
}

} // namespace term
