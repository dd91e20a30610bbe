// tts.cpp: CTts over the installed speech engine and a streamed wave output.
#include "platform/speech/tts.h"

#include "platform/speech/speech_engine.h"

namespace {

// Speaks each line by having the current engine render it to PCM and writing that to one wave
// output kept open between lines. A buffer stays in queued_ until the output's callback has
// counted it as done; the callback touches only the shared Done counter, and ReleaseDone later
// frees that many buffers. TextToSpeechPlay is refused until LoadTTS has succeeded.
constexpr unsigned long kNotReady = 1;
constexpr unsigned long kNotSpoken = 2;

} // namespace

CTts::CTts(QWidget*, int, short, short) {}

CTts::~CTts() {
    FreeTTS();
}

unsigned long CTts::LoadTTS() {
    loaded_ = platform::CurrentSpeechEngine().Load();
    return loaded_ ? 0 : kNotReady;
}

void CTts::ReleaseDone() {
    std::size_t done = 0;
    {
        std::lock_guard lock(done_->lock);
        done = done_->count;
        done_->count = 0;
    }
    // Notices carry only a count, so buffers are taken to finish in the order written: 2 done with
    // 3 queued frees the two oldest.
    for (; done > 0 && !queued_.empty(); --done) {
        queued_.pop_front();
    }
}

unsigned long CTts::TextToSpeechPlay(const char* text, int) {
    if (!loaded_ || text == nullptr) {
        return kNotReady;
    }
    ReleaseDone();
    auto wave = platform::CurrentSpeechEngine().Speak(text);
    if (!wave || wave->samples.empty() || wave->channels != 1 || wave->bitsPerSample != 16) {
        return kNotSpoken;
    }
    if (!output_ || rate_ != wave->samplesPerSec) {
        if (output_) {
            output_->Reset();
            output_->Close();
            ReleaseDone();
        }
        // A weak reference lets a notice that comes after the CTts is gone find nothing and do
        // nothing.
        std::weak_ptr<Done> done = done_;
        output_ = platform::OpenWaveOut({1, static_cast<int>(wave->samplesPerSec)}, [done] {
            if (const auto alive = done.lock()) {
                std::lock_guard lock(alive->lock);
                ++alive->count;
            }
        });
        rate_ = wave->samplesPerSec;
        if (!output_) {
            return kNotSpoken;
        }
    }
    // Queued before Write, so the pointer handed over is into the deque's own buffer; adding at
    // the back or removing at the front leaves the other buffers in place.
    queued_.push_back(std::move(wave->samples));
    output_->Write(queued_.back().data(), queued_.back().size());
    return 0;
}

void CTts::TextToSpeechStop() {
    if (output_) {
        output_->Reset();
    }
    ReleaseDone();
}

void CTts::FreeTTS() {
    if (output_) {
        output_->Reset();
        output_->Close();
        output_.reset();
    }
    {
        // A count left over here would release buffers of the next session too early.
        std::lock_guard lock(done_->lock);
        done_->count = 0;
    }
    queued_.clear();
    loaded_ = false;
}
