// tts.h: CTts, the speech engine the advertisement control keeps loaded while the member's speech
// setting is on. The control never speaks through it. The platform has no speech yet, so loading
// always reports that the engine is not ready and the control lets the object go again.
#pragma once

class QWidget;

class CTts {
public:
    CTts(QWidget* window, int reserved, short voice, short speed);
    ~CTts();
    CTts(const CTts&) = delete;
    CTts& operator=(const CTts&) = delete;

    // 0 when the engine is ready.
    int LoadTTS();
    void TextToSpeechStop();
    void FreeTTS();
    bool IsLoaded() const { return loaded_; }

private:
    bool loaded_ = false;
};
