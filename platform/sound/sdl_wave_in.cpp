// sdl_wave_in.cpp: the wave input on the machine's capture device, one SDL audio device per input.
// SDL's audio thread hands over what it captured; it fills the oldest buffer added, and a full one
// is given back with its notice. What arrives while no buffer waits is dropped.
#include "platform/sound/wave_in.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

// Captures unsigned 8-bit samples into buffers lent by the caller and gives each back through a
// notice once it is full. Open has to succeed before Start, since the device begins paused.
// AddBuffer queues buffers on the caller's thread while SDL's audio thread fills them through
// Captured and Take, and lock_ guards the queue between them. A buffer's memory must stay valid
// until its notice or a Reset.
class SdlWaveIn : public WaveIn {
public:
    explicit SdlWaveIn(FullNotice full) : full_(std::move(full)) {}
    ~SdlWaveIn() override {
        // Closing the device first ends the callbacks, which use this object's members. The
        // subsystem is released only if Open started it, which keeps SDL's count even.
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
        }
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // An empty string means success. After a failure the destructor undoes whatever had been
    // started.
    std::string Open(const WaveInFormat& format) {
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!started_) {
            return SDL_GetError();
        }
        SDL_AudioSpec wanted{};
        wanted.freq = format.samplesPerSec;
        wanted.format = AUDIO_U8;
        wanted.channels = static_cast<Uint8>(format.channels);
        // Frames per callback: at 11025 Hz, 512 frames are about 46 ms of sound.
        wanted.samples = 512;
        wanted.callback = &SdlWaveIn::Captured;
        wanted.userdata = this;
        const std::string name = format.microphone ? Microphone() : std::string();
        // A null name asks SDL for its default capture device. No format changes are allowed, so
        // SDL converts the input to the wanted format.
        device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &wanted, nullptr, 0);
        if (device_ == 0) {
            const std::string error = SDL_GetError();
            // An empty SDL error would read as success, so a text is put in its place.
            return error.empty() ? "No wave input device." : error;
        }
        return {};
    }
    void AddBuffer(std::uint8_t* data, std::size_t size) override {
        std::lock_guard lock(lock_);
        buffers_.push_back({data, size, 0});
    }
    bool Start() override {
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    // A partly filled buffer keeps its count, and a later Start goes on filling it.
    void Stop() override { SDL_PauseAudioDevice(device_, 1); }
    void Reset() override {
        // Paused before lock_ is taken: the audio thread takes lock_ inside its callback, so
        // holding it during an SDL device call could leave the two waiting for each other. The
        // buffers are then forgotten without notices.
        SDL_PauseAudioDevice(device_, 1);
        std::lock_guard lock(lock_);
        buffers_.clear();
    }

private:
    // The capture device of the microphone by name; empty for the default.
    static std::string Microphone() {
        std::string defaultName;
        char* name = nullptr;
        SDL_AudioSpec spec{};
        if (SDL_GetDefaultAudioInfo(&name, &spec, 1) == 0 && name != nullptr) {
            defaultName = name;
            // SDL allocates this name for the caller, so it is copied and then freed.
            SDL_free(name);
        }
        std::vector<std::string> names;
        for (int i = 0, count = SDL_GetNumAudioDevices(1); i < count; ++i) {
            if (const char* device = SDL_GetAudioDeviceName(i, 1)) {
                names.emplace_back(device);
            }
        }
        return MicrophoneDevice(defaultName, names);
    }

    struct Buffer {
        std::uint8_t* data;
        std::size_t size;
        std::size_t filled;
    };

    static void SDLCALL Captured(void* self, Uint8* stream, int length) {
        static_cast<SdlWaveIn*>(self)->Take(stream, static_cast<std::size_t>(length));
    }
    void Take(const Uint8* stream, std::size_t length) {
        std::lock_guard lock(lock_);
        while (length > 0 && !buffers_.empty()) {
            Buffer& buffer = buffers_.front();
            // A block may span buffers: 512 bytes arriving with 300 free in the first fill it, and
            // the other 212 go to the next.
            const std::size_t step = std::min(length, buffer.size - buffer.filled);
            std::memcpy(buffer.data + buffer.filled, stream, step);
            buffer.filled += step;
            stream += step;
            length -= step;
            if (buffer.filled == buffer.size) {
                // Runs on SDL's audio thread with lock_ held, so the notice must not call
                // AddBuffer or Reset directly; both take the same lock.
                full_(buffer.data, buffer.size);
                buffers_.pop_front();
            }
        }
    }

    FullNotice full_;
    std::mutex lock_;
    std::deque<Buffer> buffers_;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

WaveInResult OpenSdlWaveIn(const WaveInFormat& format, WaveIn::FullNotice full) {
    if (format.channels < 1 || format.channels > 2 || format.samplesPerSec <= 0) {
        return {nullptr, "Invalid wave input format."};
    }
    auto input = std::make_unique<SdlWaveIn>(std::move(full));
    std::string error = input->Open(format);
    if (!error.empty()) {
        // `input` is destroyed on this return, which closes what Open had managed to start.
        return {nullptr, std::move(error)};
    }
    return {std::move(input), {}};
}

} // namespace platform
