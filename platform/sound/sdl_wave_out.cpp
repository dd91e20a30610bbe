// sdl_wave_out.cpp: the streamed output on the machine's sound, one SDL audio device per output.
// SDL's audio thread pulls the queued buffers through the device callback; silence fills the gaps.
#include "platform/sound/wave_out.h"
#include "platform/sound/wave_out_queue.h"

#include <SDL.h>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

class SdlWaveOut : public WaveOut {
public:
    explicit SdlWaveOut(DoneNotice done) : queue_(std::move(done)) {}
    ~SdlWaveOut() override {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL keeps error texts per thread and frees them only for threads it made itself; the
        // outputs are opened and closed on the player's decoding thread.
        SDL_TLSCleanup();
    }
    // Each output holds SDL's audio subsystem (SDL counts them) for as long as it lives.
    bool Open(const WaveOutFormat& format) {
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!started_)
            return false;
        SDL_AudioSpec wanted{};
        wanted.freq = format.samplesPerSec;
        wanted.format = AUDIO_S16LSB;
        wanted.channels = static_cast<Uint8>(format.channels);
        wanted.samples = 1024;
        wanted.callback = &SdlWaveOut::Feed;
        wanted.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0)
            return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    void Write(const uint8_t* data, std::size_t size) override { queue_.Push(data, size); }
    void Pause() override { SDL_PauseAudioDevice(device_, 1); }
    void Restart() override { SDL_PauseAudioDevice(device_, 0); }
    void Reset() override { queue_.Drop(); }
    bool Close() override { return queue_.Empty(); }

private:
    static void SDLCALL Feed(void* self, Uint8* stream, int length) {
        const std::size_t size = static_cast<std::size_t>(length);
        const std::size_t taken = static_cast<SdlWaveOut*>(self)->queue_.Take(stream, size);
        std::memset(stream + taken, 0, size - taken);
    }

    WaveOutQueue queue_;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

std::unique_ptr<WaveOut> OpenSdlWaveOut(const WaveOutFormat& format, WaveOut::DoneNotice done) {
    if (format.channels < 1 || format.channels > 2 || format.samplesPerSec <= 0)
        return nullptr;
    auto out = std::make_unique<SdlWaveOut>(std::move(done));
    if (!out->Open(format))
        return nullptr;
    return out;
}

} // namespace platform
