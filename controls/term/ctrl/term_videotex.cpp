// term_videotex.cpp: the videotex object over the terminal's link (term_videotex.h).
#include "controls/term/ctrl/term_videotex.h"

#include "controls/term/session/term_mode.h"

// Passes the decoder's caret, drawing and waiting calls to the view while the relay still holds
// it, and the decoder's reads and writes to the emulator's port. Once the relay is cut, its calls
// return at once without effect.
void CTermVideotexRelay::CreateCaret(QSize size) {
    if (view_ != nullptr) {
        view_->CreateCaret(size);
    }
}

void CTermVideotexRelay::ShowCaretAt(QPoint topLeft) {
    if (view_ != nullptr) {
        view_->ShowCaretAt(topLeft);
    }
}

void CTermVideotexRelay::HideCaret() {
    if (view_ != nullptr) {
        view_->HideCaret();
    }
}

void CTermVideotexRelay::DestroyCaret() {
    if (view_ != nullptr) {
        view_->DestroyCaret();
    }
}

void CTermVideotexRelay::InvalidateDrawing(const QRect& rect) {
    if (view_ != nullptr) {
        view_->InvalidateDrawing(rect);
    }
}

void CTermVideotexRelay::Wait(DWORD ms) {
    if (view_ != nullptr) {
        view_->Wait(ms);
    }
}

int CTermVideotex::ReadByte() {
    // The qualified call runs GFSerial's own ReadChar even if the port's class overrides it.
    return port_.GFSerial::ReadChar(kReadWaitMs);
}

void CTermVideotex::WriteByte(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    port_.WriteBuffer(&c, 1);
}

void CTermVideotex::EndMode(int) {
    term::SetTermMode(term::TM_NORMAL);
    Stop();
}

void CTermVideotex::ForgetView() {
    // Cutting before stopping means that nothing Stop does can reach the view through the relay.
    Cut();
    Stop();
}
