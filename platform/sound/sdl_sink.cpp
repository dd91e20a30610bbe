// sdl_sink.cpp: SDL2 queued-audio voices for the prompt and the wave-audio devices.
#include "platform/sound/sdl_sink.h"

namespace platform {

// Plays waves by queueing their samples from a byte offset to the end on an SDL device, and works
// out the position from what is left in the queue. One voice serves prompts and is replaced by
// each PlayWave; the others are kept by alias. Sequencer aliases have a MIDI player instead, which
// playing, stopping and querying look for first. Audio is started before a sink exists and
// released only after its players and voices are gone.
std::unique_ptr<SdlSoundSink> SdlSoundSink::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlSoundSink>(new SdlSoundSink);
}

SdlSoundSink::~SdlSoundSink() {
    sequencers_.clear();
    prompt_.Close();
    for (auto& [alias, voice] : voices_) {
        voice.Close();
    }
    // Balances the start in Create; SDL counts these calls, so other users of its audio keep
    // running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundSink::OpenVoice(Voice& voice, std::shared_ptr<const WaveSound> wave) {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(wave->samplesPerSec);
    wanted.format = wave->bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(wave->channels);
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    voice.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (voice.device == 0) {
        return false;
    }
    // The time of one device buffer: 1024 frames at 22050 Hz give 1024000 / 22050, or 46 ms.
    // Multiplying first keeps the division from losing the value.
    voice.bufferMs = obtained.freq > 0 ? static_cast<DWORD>(obtained.samples * 1000 / obtained.freq) : 0;
    voice.wave = std::move(wave);
    voice.queuedFrom = voice.position = 0;
    voice.playing = false;
    return true;
}

std::size_t SdlSoundSink::Voice::Position() const {
    if (!playing) {
        return position;
    }
    const std::size_t queued = SDL_GetQueuedAudioSize(device);
    const std::size_t end = wave->samples.size();
    // With 1000 bytes of samples started at 200 and 300 still queued, the position is 700. The
    // limit keeps it from falling before queuedFrom. It counts what has left the queue, which runs
    // ahead of what is heard.
    return end - std::min(queued, end - queuedFrom);
}

void SdlSoundSink::Voice::Start(std::size_t from) {
    SDL_PauseAudioDevice(device, 1);
    SDL_ClearQueuedAudio(device);
    // An offset past the end is cut to the end, so the length below cannot wrap and nothing is
    // queued.
    queuedFrom = position = std::min(from, wave->samples.size());
    const std::size_t length = wave->samples.size() - queuedFrom;
    if (length > 0 &&
        SDL_QueueAudio(device, wave->samples.data() + queuedFrom, static_cast<Uint32>(length)) == 0) {
        playing = true;
        SDL_PauseAudioDevice(device, 0);
    }
}

void SdlSoundSink::Voice::Stop() {
    // Must come first: Position reads the queue only while `playing` is set, and the queue is
    // emptied below.
    position = Position();
    playing = false;
    SDL_PauseAudioDevice(device, 1);
    SDL_ClearQueuedAudio(device);
}

void SdlSoundSink::Voice::Close() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    wave.reset();
    playing = false;
}

bool SdlSoundSink::PlayWave(std::shared_ptr<const WaveSound> wave, const std::string&, bool wait) {
    // Cuts off a prompt still sounding, even when the new wave then turns out to be null or cannot
    // be opened.
    prompt_.Close();
    if (!wave || !OpenVoice(prompt_, std::move(wave))) {
        return false;
    }
    prompt_.Start(0);
    if (wait && prompt_.playing) {
        // A stalled output must not hold the caller for ever: give up a second after the sound's end.
        const Uint64 deadline = SDL_GetTicks64() + prompt_.wave->DurationMs() + 1000;
        while (SDL_GetQueuedAudioSize(prompt_.device) > 0 && SDL_GetTicks64() < deadline) {
            SDL_Delay(5);
        }
        SDL_Delay(prompt_.bufferMs + 10); // the last buffer is still in the output
        prompt_.Close();
    }
    return true;
}

void SdlSoundSink::OpenDevice(const std::string& alias, MciDeviceType type, const std::string& path,
                              std::shared_ptr<const WaveSound> wave) {
    // A sequencer without a synthesizer (no sound font) stays silent.
    if (type == MciDeviceType::Sequencer) {
        // The old player goes before the new file is tried, so a failed open leaves the alias
        // without one.
        sequencers_.erase(alias);
        if (auto player = MidiFilePlayer::Open(path)) {
            sequencers_[alias] = std::move(player);
        }
        return;
    }
    if (!wave) {
        return;
    }
    // Opened in a local first, so a failure leaves the alias's earlier voice as it was. Voice has
    // no destructor: the old device must be closed before its number is overwritten, and the local
    // going out of scope does not close the new one.
    Voice voice;
    if (OpenVoice(voice, std::move(wave))) {
        voices_[alias].Close();
        voices_[alias] = std::move(voice);
    }
}

void SdlSoundSink::PlayDevice(const std::string& alias, std::optional<DWORD> fromMs) {
    if (const auto sequencer = sequencers_.find(alias); sequencer != sequencers_.end()) {
        sequencer->second->Play(fromMs);
        return;
    }
    const auto it = voices_.find(alias);
    if (it == voices_.end()) {
        return;
    }
    Voice& voice = it->second;
    // Without fromMs the voice goes on from where it is. A time for which the wave has no offset
    // counts as its end.
    std::size_t from = voice.Position();
    if (fromMs) {
        from = voice.wave->OffsetOfMs(*fromMs).value_or(voice.wave->samples.size());
    }
    voice.Start(from);
}

bool SdlSoundSink::IsDevicePlaying(const std::string& alias) const {
    if (const auto sequencer = sequencers_.find(alias); sequencer != sequencers_.end()) {
        return sequencer->second->IsPlaying();
    }
    const auto it = voices_.find(alias);
    // `playing` stays set when the sound runs out, so the queue has to be checked as well.
    return it != voices_.end() && it->second.playing && SDL_GetQueuedAudioSize(it->second.device) > 0;
}

void SdlSoundSink::StopDevice(const std::string& alias) {
    if (const auto sequencer = sequencers_.find(alias); sequencer != sequencers_.end()) {
        sequencer->second->Stop();
    }
    const auto it = voices_.find(alias);
    if (it != voices_.end()) {
        it->second.Stop();
    }
}

void SdlSoundSink::CloseDevice(const std::string& alias) {
    sequencers_.erase(alias);
    const auto it = voices_.find(alias);
    if (it != voices_.end()) {
        // Erasing the entry alone would leave the SDL device open.
        it->second.Close();
        voices_.erase(it);
    }
}

} // namespace platform
