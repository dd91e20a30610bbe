// tts.h: CTts, the text-to-speech object that controls keep while the member's speech setting is
// on (the chat control reads every new line aloud; the memo and advertisement controls load it as
// well). Lines are spoken in order through a streamed wave output of the platform's sound, so a
// test's recording output (recording_wave_out.h) hears them; the engine is espeak-ng unless a test
// installs another (speech_engine.h). Texts are CP949. User-interface thread only.
#pragma once

#include "platform/sound/wave_out.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class QWidget;

class CTts {
public:
    // The owner window and three values that select nothing on this platform.
    CTts(QWidget* owner, int reserved, short voice, short speed);
    virtual ~CTts();
    CTts(const CTts&) = delete;
    CTts& operator=(const CTts&) = delete;

    // 0 when the engine is ready; any other value is a failure.
    unsigned long LoadTTS();
    // Speaks text after what is still being spoken; 0 when it was queued.
    unsigned long TextToSpeechPlay(const char* text, int flags);
    // Stops speaking and drops what is queued.
    void TextToSpeechStop();
    // Releases the engine's output; the object may be loaded again.
    void FreeTTS();
    // True while the engine is loaded (the object's own window exists).
    bool IsWindow() const { return loaded_; }

private:
    // Finished buffers are released on the next call; the output's thread only counts them.
    void ReleaseDone();

    bool loaded_ = false;
    std::unique_ptr<platform::WaveOut> output_;
    unsigned long rate_ = 0;
    // Buffers handed to the output, oldest first; each lives until its done notice.
    std::deque<std::vector<unsigned char>> queued_;
    struct Done {
        std::mutex lock;
        std::size_t count = 0;
    };
    std::shared_ptr<Done> done_ = std::make_shared<Done>();
};
