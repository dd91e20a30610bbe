// ansi_capture.cpp: the emulator's capture files (sr_ansi_terminal.h). A text capture holds what
// was displayed, LF written as CR LF and no CR of its own; a raw capture every byte received. A write
// that fails ends the capture and is reported.
#include "controls/term/core/sr_ansi_terminal.h"

namespace term {

bool SRAnsiTerminal::OpenCapture(const std::string& path, int mode) {
    CloseCapture();
    if (mode != kCaptureText && mode != kCaptureRaw) {
        return false;
    }
    captureFile_ = std::fopen(path.c_str(), "ab");
    if (captureFile_ == nullptr) {
        return false;
    }
    captureMode_ = mode;
    capturePaused_ = false;
    return true;
}

int SRAnsiTerminal::PauseCapture(bool paused) {
    if (captureMode_ == kCaptureNone) {
        return 0;
    }
    capturePaused_ = paused;
    return 1;
}

void SRAnsiTerminal::CloseCapture() {
    std::FILE* file = captureFile_;
    captureFile_ = nullptr;
    captureMode_ = kCaptureNone;
    capturePaused_ = false;
    if (file != nullptr && std::fclose(file) != 0 && captureFailed_) {
        captureFailed_();
    }
}

void SRAnsiTerminal::CaptureWrite(const char* bytes, std::size_t count) {
    if (std::fwrite(bytes, 1, count, captureFile_) == count) {
        return;
    }
    std::fclose(captureFile_);
    captureFile_ = nullptr;
    captureMode_ = kCaptureNone;
    capturePaused_ = false;
    if (captureFailed_) {
        captureFailed_();
    }
}

void SRAnsiTerminal::CaptureRaw(int byte) {
    if (captureMode_ == kCaptureRaw && !capturePaused_) {
        const char c = static_cast<char>(byte);
        CaptureWrite(&c, 1);
    }
}

void SRAnsiTerminal::CaptureText(int byte) {
    if (captureMode_ != kCaptureText || capturePaused_) {
        return;
    }
    if (byte == '\n') {
        CaptureWrite("\r\n", 2);
    } else {
        const char c = static_cast<char>(byte);
        CaptureWrite(&c, 1);
    }
}

} // namespace term
