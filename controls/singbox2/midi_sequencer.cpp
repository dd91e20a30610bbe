// midi_sequencer.cpp: the process's one sequencer. One lock guards its whole state; every
// operation and every timer callback holds it, so freeing the song waits for a callback that is
// running, and a callback whose timer was killed meanwhile finds its id no longer armed and leaves.
// Messages are shown after the lock is released, so that a modal box never holds it. Each timer is
// armed for the next event's time on the song's own clock, measured from the song's start on the
// process clock, so a callback that runs late makes the next wait shorter instead of the song longer.
#include "controls/singbox2/midi_sequencer.h"

#include "controls/singbox2/packed_song.h"
#include "controls/singbox2/song_file.h"
#include "platform/core/clock.h"
#include "platform/core/mm_timer.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace singbox2 {
namespace {

using namespace platform;

constexpr UINT kPeriod = 1;
// A one-shot timer waits at most this long; a longer delay is waited in several.
constexpr std::uint64_t kLongestWait = 0xFFFF;
constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;

struct Failure {
    std::string text;    // CP949
    std::string caption; // CP949
};

void Show(const Failure& failure) {
    platform::MessageBox(nullptr, failure.text, failure.caption, kErrorBox);
}

// From the timer thread the box is shown on the user-interface thread.
void ShowFromAnyThread(Failure failure) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        Show(failure);
        return;
    }
    QMetaObject::invokeMethod(
        app, [failure] { Show(failure); }, Qt::QueuedConnection);
}

Failure Korean(const char* utf8) {
    return {Utf8ToCp949(utf8), Utf8ToCp949("확인")};
}

Failure TimerFailure() {
    return Korean("타이머를 시작할 수 없습니다.");
}

enum class PlayState { Stopped, Playing, Paused };

std::atomic<decltype(SequencerTimerCalls::getDevCaps)> g_getDevCaps{&timeGetDevCaps};
std::atomic<decltype(SequencerTimerCalls::setEvent)> g_setEvent{&timeSetEvent};

class Sequencer : public SongSink {
public:
    // Made on first use and kept until the module's exit work releases it (a timer callback may
    // still be on its way at the process's exit, so no static destructor frees it).
    static Sequencer& Instance() {
        Sequencer* instance = Slot().load();
        if (instance == nullptr) {
            Sequencer* made = new Sequencer;
            if (Slot().compare_exchange_strong(instance, made)) {
                instance = made;
            } else {
                delete made;
            }
        }
        return *instance;
    }
    static void Release() {
        if (Sequencer* instance = Slot().exchange(nullptr)) {
            instance->Close();
            delete instance;
        }
    }

    BOOL Open(HWND window) {
        {
            std::lock_guard lock(lock_);
            if (out_ != nullptr) {
                return TRUE;
            }
        }
        if (midiOutGetNumDevs() == 0) {
            Show({"No MIDI output device found.", "Not Installed?"});
            return FALSE;
        }
        HMIDIOUT out = nullptr;
        const MMRESULT error =
            midiOutOpen(&out, MIDI_MAPPER, reinterpret_cast<DWORD_PTR>(&MidiOutCall), 0, CALLBACK_FUNCTION);
        if (error != MMSYSERR_NOERROR) {
            char text[256] = "";
            midiOutGetErrorText(error, text, sizeof text);
            Show({text, "MIDI Error"});
            return FALSE;
        }
        midiOutSetVolume(out, 0xCCCCCCCC);
        std::lock_guard lock(lock_);
        out_ = out;
        window_ = window;
        return TRUE;
    }

    void Close() {
        Free();
        std::lock_guard lock(lock_);
        if (out_ != nullptr) {
            midiOutClose(out_);
            out_ = nullptr;
        }
    }

    BOOL Load(const char* path, SongLoadResult* result) {
        {
            std::lock_guard lock(lock_);
            if (out_ == nullptr) {
                return FALSE;
            }
        }
        Free();
        SongFile song;
        if (auto failure = ReadSong(path, song)) {
            Show(*failure);
            return FALSE;
        }
        std::lock_guard lock(lock_);
        song_ = std::move(song);
        loaded_ = true;
        serial_ = ++lastSerial_ & 0xFFFFFFFF;
        if (result != nullptr) {
            *result = SongLoadResult{};
            result->hasLyrics = song_.hasLyrics ? 1 : 0;
            std::copy(song_.categories.begin(), song_.categories.end(), result->categories.begin());
            result->lyrics = song_.hasLyrics ? song_.bytes.data() + song_.tracks.back().dataStart : nullptr;
            result->lyricsEnd = song_.hasLyrics ? song_.bytes.data() + song_.tracks.back().end : nullptr;
        }
        return TRUE;
    }

    void Free() {
        std::lock_guard lock(lock_);
        if (!loaded_) {
            return;
        }
        RewindLocked();
        song_ = SongFile{};
        loaded_ = false;
        serial_ = 0;
    }

    BOOL Play() {
        std::optional<Failure> failure;
        {
            std::lock_guard lock(lock_);
            if (out_ == nullptr || !loaded_) {
                return FALSE;
            }
            if (state_ == PlayState::Playing) {
                return TRUE;
            }
            if (state_ == PlayState::Stopped) {
                player_.Start();
                pausedUs_ = 0;
            }
            // The song's clock goes on from where it stood.
            startTick_ = GetTickCount() - static_cast<DWORD>((pausedUs_ + 999) / 1000);
            state_ = PlayState::Playing;
            player_.PlayDue(HorizonUsLocked());
            timeBeginPeriod(kPeriod);
            if (!ArmLocked()) {
                timeEndPeriod(kPeriod);
                state_ = PlayState::Stopped;
                failure = TimerFailure();
            }
        }
        if (failure) {
            Show(*failure);
            return FALSE;
        }
        return TRUE;
    }

    void Pause() {
        std::lock_guard lock(lock_);
        if (state_ != PlayState::Playing) {
            return;
        }
        state_ = PlayState::Paused;
        // Play resumes with the next event at once: the song's clock goes on from its time.
        pausedUs_ = player_.dueUs();
        KillTimerLocked();
        timeEndPeriod(kPeriod);
        AllNotesOffLocked();
    }

    void Rewind() {
        std::lock_guard lock(lock_);
        RewindLocked();
    }

    int KeyShift(int shift) {
        std::lock_guard lock(lock_);
        shift = std::clamp(shift, -SongPlayer::kMaxKeyShift, SongPlayer::kMaxKeyShift);
        if (shift != player_.keyShift()) {
            player_.set_keyShift(shift);
            AllNotesOffLocked();
        }
        return player_.keyShift();
    }

    void Division(int division) {
        std::lock_guard lock(lock_);
        player_.set_division(static_cast<std::uint16_t>(std::clamp(division, 24, 500)));
    }

    int CurrentDivision() {
        std::lock_guard lock(lock_);
        return player_.division();
    }

    void SetVolume(DWORD volume) {
        std::lock_guard lock(lock_);
        if (out_ != nullptr) {
            midiOutSetVolume(out_, volume);
        }
    }

    DWORD Volume() {
        std::lock_guard lock(lock_);
        DWORD volume = 0;
        if (out_ == nullptr || midiOutGetVolume(out_, &volume) != MMSYSERR_NOERROR) {
            return 0;
        }
        return volume;
    }

    DWORD Serial() {
        std::lock_guard lock(lock_);
        return serial_;
    }

    void OnTimer(UINT timerId) {
        std::optional<Failure> failure;
        {
            std::lock_guard lock(lock_);
            if (timerId != timer_) {
                return;
            }
            timer_ = 0;
            if (state_ != PlayState::Playing) {
                timeEndPeriod(kPeriod);
                return;
            }
            const std::uint64_t horizon = HorizonUsLocked();
            // A wait longer than one timer comes here before the event is due.
            if (player_.dueUs() <= horizon) {
                player_.PlayDue(horizon);
            }
            if (player_.ended()) {
                state_ = PlayState::Stopped;
                timeEndPeriod(kPeriod);
                Notify(kGasaSongEnd, 0);
            } else if (!ArmLocked()) {
                state_ = PlayState::Stopped;
                timeEndPeriod(kPeriod);
                failure = TimerFailure();
            }
        }
        if (failure) {
            ShowFromAnyThread(*failure);
        }
    }

    // SongSink: called with the lock held.
    void ShortMessage(DWORD message) override { midiOutShortMsg(out_, message); }
    void LongMessage(const std::uint8_t* data, std::size_t size) override {
        midiOutLongMsg(out_, data, static_cast<UINT>(size));
    }
    void Notify(GasaEvent event, LPARAM value) override {
        PostMessage(window_, GasaEventMessage(), event | WPARAM{serial_} << 16, value);
    }

private:
    Sequencer() = default;
    static std::atomic<Sequencer*>& Slot() {
        static std::atomic<Sequencer*> slot{nullptr};
        return slot;
    }

    // The file unpacked when packed, read whole and checked; the message when it cannot be.
    static std::optional<Failure> ReadSong(const char* path, SongFile& song) {
        TIMECAPS caps{};
        if (g_getDevCaps.load()(&caps, sizeof caps) != TIMERR_NOERROR) {
            return Failure{Utf8ToCp949("멀티미디어 타이머가 없습니다."), "Error"};
        }
        UnpackSongFile(path);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return Korean("노래방 화일을 열지 못합니다.");
        }
        std::vector<std::uint8_t> bytes;
        std::optional<Failure> failure = ReadWhole(fd, bytes);
        ::close(fd);
        if (failure) {
            return failure;
        }
        switch (ReadSongFile(std::move(bytes), song)) {
        case SongFileError::None:
            return std::nullopt;
        case SongFileError::NotSong:
            return Korean("노래방 화일이 아닙니다.");
        case SongFileError::BadHeader:
            return Korean("노래방 화일의 헤더가 이상합니다.");
        case SongFileError::BadTrackHeader:
            return Korean("트랙헤더가 이상합니다.");
        case SongFileError::BadLyricsHeader:
            return Korean("가사트랙 헤더가 이상합니다.");
        }
        return Korean("노래방 화일이 아닙니다.");
    }

    static std::optional<Failure> ReadWhole(int fd, std::vector<std::uint8_t>& bytes) {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            return Korean("노래방 화일의 상태가 이상합니다.");
        }
        const auto size = static_cast<std::uint64_t>(status.st_size);
        try {
            if (size > kMaxSongBytes) {
                throw std::bad_alloc();
            }
            bytes.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            return Korean("메모리를 배정할 수 없습니다.");
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return Korean("노래방 화일을 읽을수가 없습니다.");
            }
            done += static_cast<std::size_t>(got);
        }
        return std::nullopt;
    }

    std::uint64_t ElapsedUsLocked() const {
        return std::uint64_t{static_cast<DWORD>(GetTickCount() - startTick_)} * 1000;
    }
    // Events within half a period of now play now: the clock counts whole milliseconds.
    std::uint64_t HorizonUsLocked() const { return ElapsedUsLocked() + 500; }

    // Arms the timer for the next event's time to the nearest millisecond, at least one period on.
    bool ArmLocked() {
        const std::uint64_t now = ElapsedUsLocked();
        const std::uint64_t due = player_.dueUs();
        const std::uint64_t delay = due > now ? (due - now + 499) / 1000 : 0;
        const std::uint64_t wait = std::clamp<std::uint64_t>(delay, kPeriod, kLongestWait);
        timer_ = g_setEvent.load()(static_cast<UINT>(wait), kPeriod, &TimeCallback, 0, TIME_ONESHOT);
        return timer_ != 0;
    }

    void KillTimerLocked() {
        if (timer_ != 0) {
            timeKillEvent(timer_);
            timer_ = 0;
        }
    }

    void AllNotesOffLocked() {
        if (out_ == nullptr) {
            return;
        }
        for (DWORD channel = 0; channel < 16; ++channel) {
            midiOutShortMsg(out_, 0xB0 | channel | 123 << 8);
        }
    }

    void RewindLocked() {
        const bool wasRunning = state_ == PlayState::Playing;
        state_ = PlayState::Stopped;
        KillTimerLocked();
        if (wasRunning) {
            timeEndPeriod(kPeriod);
        }
        if (out_ != nullptr) {
            midiOutReset(out_);
        }
        if (loaded_) {
            player_.Rewind();
        }
    }

    std::mutex lock_;
    HMIDIOUT out_ = nullptr;
    HWND window_;
    SongFile song_;
    SongPlayer player_{song_, *this};
    bool loaded_ = false;
    PlayState state_ = PlayState::Stopped;
    UINT timer_ = 0;
    DWORD startTick_ = 0;        // where the song's clock stood at 0 on the process clock
    std::uint64_t pausedUs_ = 0; // the song's clock when it was paused
    DWORD serial_ = 0;
    std::uint64_t lastSerial_ = 0;
};

} // namespace

UINT GasaEventMessage() {
    static const UINT message = RegisterWindowMessage("WM_GASA_EVENT");
    return message;
}

SequencerTimerCalls SetSequencerTimerCalls(SequencerTimerCalls calls) {
    SequencerTimerCalls previous;
    previous.getDevCaps = g_getDevCaps.exchange(calls.getDevCaps);
    previous.setEvent = g_setEvent.exchange(calls.setEvent);
    return previous;
}

DWORD CurrentSongSerial() {
    return Sequencer::Instance().Serial();
}

BOOL OpenMidi(HWND window) {
    return Sequencer::Instance().Open(window);
}

void CloseMidi() {
    Sequencer::Instance().Close();
}

void ReleaseSequencer() {
    Sequencer::Release();
}

BOOL LoadSong(const char* path, SongLoadResult* result) {
    return Sequencer::Instance().Load(path, result);
}

void FreeSong() {
    Sequencer::Instance().Free();
}

BOOL PlaySong() {
    return Sequencer::Instance().Play();
}

void PauseSong() {
    Sequencer::Instance().Pause();
}

void RewindSong() {
    Sequencer::Instance().Rewind();
}

int SetKeyShift(int shift) {
    return Sequencer::Instance().KeyShift(shift);
}

void SetDivision(int division) {
    Sequencer::Instance().Division(division);
}

int GetDivision() {
    return Sequencer::Instance().CurrentDivision();
}

DWORD GetMidiVolume() {
    return Sequencer::Instance().Volume();
}

void SetMidiVolume(DWORD volume) {
    Sequencer::Instance().SetVolume(volume);
}

void TimeCallback(UINT timerId, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    Sequencer::Instance().OnTimer(timerId);
}

void MidiOutCall(HMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

} // namespace singbox2
