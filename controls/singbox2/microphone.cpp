// microphone.cpp: opening the input, queuing the buffer and counting it.
#include "controls/singbox2/microphone.h"

#include "platform/prompt/prompt.h"

namespace singbox2 {

namespace {

// Passes one buffer back and forth between the input and the score: Sample lends it out, and
// BufferFull takes it back and has its bytes counted. While queued_ marks it as lent, further
// Sample calls are dropped. Without an open input, Sample, BufferFull and Close do nothing.
constexpr std::uint32_t kLevel = 0xCCCCCCCC;

} // namespace

BOOL CMicrophone::Open(HWND dialog) {
    platform::WaveInFormat format;
    format.microphone = true;
    // The callback only posts the buffer's address, so the scoring runs when the dialog handles
    // the message, not inside the callback.
    platform::WaveInResult opened = platform::OpenWaveIn(format, [dialog](std::uint8_t* data, std::size_t) {
        ::PostMessage(dialog, MM_WIM_DATA, 0, reinterpret_cast<LPARAM>(data));
    });
    if (!opened.input) {
        platform::MessageBox(nullptr, opened.error, "Error", platform::MB_OK | platform::MB_ICONERROR);
        return FALSE;
    }
    platform::RecordMixerSetting({"microphone volume", 0xCCCC});
    platform::RecordMixerSetting({"recording source", 1});
    platform::RecordMixerSetting({"wave volume", kLevel});
    platform::RecordMixerSetting({"auxiliary volume", kLevel});
    input_ = std::move(opened.input);
    queued_ = false;
    started_ = false;
    return TRUE;
}

void CMicrophone::Sample() {
    if (!input_ || queued_) {
        return;
    }
    queued_ = true;
    input_->AddBuffer(buffer_.data(), buffer_.size());
    if (!started_) {
        started_ = input_->Start();
    }
}

void CMicrophone::BufferFull(LPARAM buffer) {
    // A message handled after Close finds input_ null and is dropped.
    if (!input_ || reinterpret_cast<const std::uint8_t*>(buffer) != buffer_.data()) {
        return;
    }
    queued_ = false;
    score_.AddSample(buffer_.data(), buffer_.size());
}

void CMicrophone::Close() {
    if (!input_) {
        return;
    }
    input_->Reset();
    input_.reset();
    queued_ = false;
    started_ = false;
}

} // namespace singbox2
