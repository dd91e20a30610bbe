// sdl_sink.h: the machine's audio output, through SDL2. Each sound gets its own SDL audio device
// (SDL converts the wave's format to the output's and mixes the devices), fed with the whole
// sound at once through SDL's queue. A sequencer device plays its MIDI file on a synthesizer of its
// own (midi_file_player.h). Private to platform/sound.
#pragma once

#include "platform/sound/midi_file_player.h"
#include "platform/sound/sound_sink.h"

#include <SDL.h>
#include <map>
#include <memory>

namespace platform {

class SdlSoundSink : public SoundSink {
public:
    // Null when SDL's audio cannot be started (no output on this machine).
    static std::unique_ptr<SdlSoundSink> Create();
    ~SdlSoundSink() override;
    SdlSoundSink(const SdlSoundSink&) = delete;
    SdlSoundSink& operator=(const SdlSoundSink&) = delete;

    bool PlayWave(std::shared_ptr<const WaveSound> wave, const std::string& source, bool wait) override;
    void OpenDevice(const std::string& alias, MciDeviceType type, const std::string& path,
                    std::shared_ptr<const WaveSound> wave) override;
    void PlayDevice(const std::string& alias, std::optional<DWORD> fromMs) override;
    void StopDevice(const std::string& alias) override;
    bool IsDevicePlaying(const std::string& alias) const override;
    void CloseDevice(const std::string& alias) override;

private:
    // One sound on one SDL device; the position is a byte offset into the wave's samples.
    struct Voice {
        SDL_AudioDeviceID device = 0;
        DWORD bufferMs = 0; // how long the output holds what left the queue
        std::shared_ptr<const WaveSound> wave;
        std::size_t queuedFrom = 0; // where the bytes now queued began
        std::size_t position = 0;   // where the voice stopped
        bool playing = false;

        std::size_t Position() const;
        void Start(std::size_t from);
        void Stop();
        void Close();
    };

    SdlSoundSink() = default;
    static bool OpenVoice(Voice& voice, std::shared_ptr<const WaveSound> wave);

    Voice prompt_;
    std::map<std::string, Voice> voices_;                               // wave-audio devices by alias
    std::map<std::string, std::unique_ptr<MidiFilePlayer>> sequencers_; // by alias
};

} // namespace platform
