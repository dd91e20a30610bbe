// espeak_engine.cpp: espeak-ng as the speech engine, synthesising into memory with its Korean
// voice, in a module of its own (loaded with the first spoken line). The library is one per
// process: it is started on first use and serves every CTts.
#include "platform/speech/speech_engine.h"

#include "platform/text/cp949.h"

#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {
namespace {

int Collect(short* wav, int count, espeak_EVENT* events) {
    if (wav != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
        auto* samples = static_cast<std::vector<std::int16_t>*>(events->user_data);
        samples->insert(samples->end(), wav, wav + count);
    }
    return 0;
}

class EspeakEngine final : public SpeechEngine {
public:
    bool Load() override {
        std::lock_guard lock(mutex_);
        if (rate_ == 0) {
            const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
            if (rate <= 0) {
                return false;
            }
            espeak_SetSynthCallback(&Collect);
            if (espeak_SetVoiceByName("ko") != EE_OK) {
                return false;
            }
            rate_ = rate;
        }
        return true;
    }

    std::optional<WaveSound> Speak(std::string_view text) override {
        if (!Load()) {
            return std::nullopt;
        }
        std::lock_guard lock(mutex_);
        const std::string utf8 = Cp949ToUtf8(text);
        std::vector<std::int16_t> samples;
        if (espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         &samples) != EE_OK) {
            return std::nullopt;
        }
        WaveSound wave;
        wave.channels = 1;
        wave.samplesPerSec = static_cast<DWORD>(rate_);
        wave.bitsPerSample = 16;
        wave.samples.resize(samples.size() * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto value = static_cast<std::uint16_t>(samples[i]);
            wave.samples[2 * i] = static_cast<BYTE>(value & 0xFF);
            wave.samples[2 * i + 1] = static_cast<BYTE>(value >> 8);
        }
        return wave;
    }

private:
    std::mutex mutex_;
    int rate_ = 0;
};

} // namespace
} // namespace platform

extern "C" platform::SpeechEngine* lumo_speech_engine() {
    static platform::EspeakEngine espeak;
    return &espeak;
}
