// le_term_zmodem.cpp: the terminal's port operations of a transfer (le_term_zmodem.h).
#include "controls/term/zmodem/le_term_zmodem.h"

#include "controls/term/zmodem/transfer_codes.h"
#include "platform/core/clock.h"
#include "platform/core/nested_loop.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace term {
namespace {

std::atomic<bool> gTerminalClosing{false};

} // namespace

LETermZmodem::LETermZmodem(HWND view, GFSerial* terminal, LETransferMonitor* monitor)
    : LEZmodem(monitor), view_(view), terminal_(terminal) {}

void LETermZmodem::SetTerminalClosing(bool closing) {
    gTerminalClosing = closing;
}

bool LETermZmodem::TerminalClosing() {
    return gTerminalClosing;
}

int LETermZmodem::WriteRaw(const void* buffer, int count) {
    if (gTerminalClosing) {
        return kXferLinkError;
    }
    const int n = terminal_->WriteBuffer(buffer, count);
    return n < 0 ? kXferLinkError : n;
}

int LETermZmodem::ReadRaw(void* buffer, int count) {
    const DWORD start = GetTickCount();
    for (bool idled = false;; idled = true) {
        if (gTerminalClosing) {
            return kXferLinkError;
        }
        const int n = terminal_->ReadBuffer(buffer, count);
        if (n > 0) {
            return n;
        }
        if (n < 0 && n != kXferTimeout) {
            return kXferLinkError;
        }
        if (GetTickCount() - start >= static_cast<DWORD>(ReadWaitLimit())) {
            return 0;
        }
        // The idle step may bring the bytes (the host link's does): read again at once after the
        // first, and only then give the processor away between tries.
        if (idled) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        Yield();
    }
}

int LETermZmodem::CheckAbort() {
    return gTerminalClosing ? kXferLinkError : 0;
}

int LETermZmodem::Yield() {
    if (yielding_) {
        return 0;
    }
    yielding_ = true;
    // The link's idle step takes the host's waiting bytes and runs one posted message; the window
    // system's own events (the line's socket, paint, the Cancel button) run after it.
    if (GFComLink* link = terminal_->Link()) {
        link->SystemIdle();
    }
    platform::PumpPendingMessages();
    yielding_ = false;
    return 0;
}

int LETermZmodem::InputCount() {
    return gTerminalClosing ? 0 : terminal_->InputCount();
}

int LETermZmodem::OutputCount() {
    return gTerminalClosing ? 0 : terminal_->OutputCount();
}

void LETermZmodem::ClearInput() {
    if (!gTerminalClosing) {
        terminal_->PurgeInput();
    }
}

} // namespace term
