// tts.cpp: the speech engine stand-in: without a speech service on the platform it never loads.
#include "controls/ad/tts.h"

namespace {
constexpr int kNoEngine = 1;
}

CTts::CTts(QWidget*, int, short, short) {}

CTts::~CTts() {
    if (loaded_) {
        FreeTTS();
    }
}

int CTts::LoadTTS() {
    loaded_ = false;
    return kNoEngine;
}

void CTts::TextToSpeechStop() {}

void CTts::FreeTTS() {
    loaded_ = false;
}
