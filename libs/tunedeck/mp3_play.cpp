// mp3_play.cpp: the player's members: opening, the thread's start and stop, pause, seeks, the
// information record and the online settings.
#include "tunedeck/mp3_play.h"

#include "platform/prompt/prompt.h"
#include "platform/sound/wave_out.h"
#include "tunedeck/mp3_play_block.h"
#include "tunedeck/mp3_tables.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The player whose decoding thread plays, if any (user-interface thread only).
CMP3Play* g_playing = nullptr;

} // namespace

// ClearSound is used rather than DoStop, which would open the file again for another play.
void MP3LibraryExit() {
    if (CMP3Play* playing = g_playing)
        playing->ClearSound();
}

// Receives the thread's device-failure notice and shows the box on the user-interface thread.
class CMP3Play::ErrorWindow : public MessageWindow {
public:
    // The pointer clears itself when the widget is destroyed, so a notice that arrives late does
    // not reach a dead owner.
    QPointer<QWidget> owner;
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_MP3_DEVICEERROR)
            platform::MessageBox(owner, "Could not open wave device.", "Audio playback error",
                                 platform::MB_OK | platform::MB_ICONERROR);
        return 0;
    }
};

CMP3Play::CMP3Play()
    : m_block(std::make_unique<CMP3PlayBlock>()), m_errorWindow(std::make_unique<ErrorWindow>()) {
    CMP3PlayBlock* block = m_block.get();
    block->errorWindow = m_errorWindow->GetSafeHwnd();
    // The online wait sleeps on the block's wake-up: a stop or new download data ends it early.
    block->waitPeriod = [block](int milliseconds) {
        std::unique_lock lock(block->wakeLock);
        // The wait has no predicate, so a timeout, a wake-up and a spurious return look alike; the
        // caller has to check its own condition again.
        block->wake.wait_for(lock, std::chrono::milliseconds(milliseconds));
    };
}

// The thread works on m_block and must be joined before the members go; destroying a joinable
// std::thread would also terminate the process.
CMP3Play::~CMP3Play() {
    ClearSound();
}

float CMP3Play::TotalMilliseconds() const {
    if (!m_block->reader || m_first.plainFrameBytes <= 0)
        return 0.0f;
    return m_first.millisecondsPerFrame *
           static_cast<float>(m_block->reader->FrameEstimate(m_first.plainFrameBytes));
}

// The order matters: Reset ends an earlier play, and m_owner has to be settled before ReinitMPEG
// copies it into the block. Online mode is read here, so SetOnlineConfig has to come before Init.
// Returns 1, or -1 when the file or its first header can't be read.
int CMP3Play::Init(MessageWindow* owner, const char* path, void* user) {
    Reset();
    m_errorWindow->owner = dynamic_cast<QWidget*>(owner);
    if (m_block->online) {
        m_progress.Create(owner, *this);
        m_owner = m_progress.GetSafeHwnd();
    } else {
        m_owner = owner ? owner->GetSafeHwnd() : HWND();
    }
    m_path = path ? path : "";
    if (ReinitMPEG() < 0) {
        // Nothing will play, so nothing would ever close the window.
        m_progress.Destroy();
        // A frame count of zero makes Loaded() false, which turns the seek and position calls into
        // no-ops.
        m_totalFrames = m_seekStep = 0;
        return -1;
    }
    OkPlay();
    NoStop();
    m_block->user = user;
    m_totalTime = static_cast<int32_t>(TotalMilliseconds());
    m_flags |= MP3F_LOADED;
    return 1;
}

// Resumes a paused thread or starts a new one. NoPlay leaves the paused bit alone, so the test
// after it still works: flags 0x33 while paused become 0x53 and then 0x55 (loaded, running,
// playing, started). Without the ready bit the call changes nothing and returns 1.
int CMP3Play::DoPlay() {
    if (!(m_flags & MP3F_LOADED))
        return 0;
    if (!(m_flags & MP3F_READY))
        return 1;
    NoPlay();
    if ((m_flags & MP3F_PAUSED) && m_thread.joinable()) {
        m_flags = (m_flags & 0xF9) | 0x04;
        {
            std::lock_guard lock(m_block->deviceLock);
            if (m_block->device)
                m_block->device->Restart();
        }
        {
            std::lock_guard lock(m_block->wakeLock);
            m_block->paused = false;
        }
        m_block->Wake();
    } else {
        MPEGPlay();
    }
    return 1;
}

// Running flags of 0x55 become 0x17 and, after OkPlay, 0x33: still playing, but paused and ready
// for DoPlay. `paused` is set before the device is halted, and the two locks are not held
// together.
int CMP3Play::DoPause() {
    if (!m_thread.joinable())
        return -1;
    if ((m_flags & MP3F_PLAYING) && !(m_flags & MP3F_PAUSED)) {
        m_flags = (m_flags & 0xBD) | 0x02;
        {
            std::lock_guard lock(m_block->wakeLock);
            m_block->paused = true;
        }
        std::lock_guard lock(m_block->deviceLock);
        if (m_block->device)
            m_block->device->Pause();
        OkPlay();
    }
    return 1;
}

// Returns -1 without a thread and 1 when nothing plays. Otherwise the thread is ended and the file
// opened afresh, because ClearSound drops the reader; the next DoPlay then begins at the first
// frame.
int CMP3Play::DoStop() {
    if (!m_thread.joinable())
        return -1;
    if (!(m_flags & MP3F_PLAYING))
        return 1;
    ClearSound();
    m_flags &= ~(MP3F_PLAYING | MP3F_PAUSED);
    OkPlay();
    NoStop();
    const int result = ReinitMPEG();
    if (result < 0) {
        m_flags = MP3F_LOADED;
        m_totalFrames = m_seekStep = m_totalTime = 0;
    }
    return result;
}

// The loaded bit stays set, but the zero frame count keeps Loaded() false until an Init succeeds.
void CMP3Play::Reset() {
    ClearSound();
    m_flags = MP3F_LOADED;
    m_totalFrames = m_seekStep = m_totalTime = 0;
}

// Ends the thread and then releases what it used; this order must be kept, since the thread reads
// through the block's reader and header. It can be called with no thread, and then just clears the
// state.
void CMP3Play::ClearSound() {
    m_flags &= 0xF3;
    CMP3PlayBlock& block = *m_block;
    if (m_thread.joinable()) {
        if (m_flags & MP3F_PAUSED) {
            m_flags &= ~MP3F_PAUSED;
            std::lock_guard lock(block.deviceLock);
            if (block.device) {
                // Reset drops the sound still queued, and Restart takes the device out of its
                // pause so that the thread is not left waiting on it.
                block.device->Reset();
                block.device->Restart();
            }
        }
        {
            // The pause is lifted before the stop flag is set and the thread woken, so a paused
            // thread gets to see the stop.
            std::lock_guard lock(block.wakeLock);
            block.paused = false;
        }
        {
            std::lock_guard lock(block.mutex);
            if (!block.finished.load())
                block.stop = true;
        }
        block.Wake();
        // Every wait of the thread watches the stop flag, so it ends promptly; it is never killed.
        m_thread.join();
    }
    if (g_playing == this)
        g_playing = nullptr;
    block.reader.reset();
    block.header.reset();
    block.crc = nullptr;
}

// Prepares the block for a new play and must be called with no thread running, as it replaces the
// reader and header. A stop or seek left from the last play is cleared first, or it would act on
// the new one. Returns -1 if opening or the first header fails.
int CMP3Play::ReinitMPEG() {
    CMP3PlayBlock& block = *m_block;
    block.owner = m_owner;
    {
        std::lock_guard lock(block.mutex);
        block.stop = false;
        block.seekPending = false;
        block.seekFrame = 0;
    }
    block.finished = false;
    block.reader = std::make_unique<CMP3BitStream>();
    block.header = std::make_unique<CMP3Header>();
    block.crc = nullptr;
    block.reader->SetPlayState(&block);
    block.outputScale = 32768.0f;
    if (!block.reader->Open(m_path) || !block.header->ReadHeader(*block.reader, &block.crc))
        return -1;
    const CMP3Header& h = *block.header;
    m_first = {h.layer,      h.version,  h.mode,      h.sampleRateIndex,   h.bitRateIndex,
               h.protection, h.original, h.copyright, h.PlainFrameBytes(), h.MillisecondsPerFrame()};
    m_totalFrames = h.MinimumFrames(*block.reader);
    // One seek step is an eighth of the file: 1000 frames give 125. Fewer than 8 frames give a
    // step of 0.
    m_seekStep = m_totalFrames >> 3;
    return 1;
}

int CMP3Play::MPEGPlay() {
    if (g_playing && g_playing != this)
        g_playing->DoStop();
    // A finished thread stays joinable, and assigning a new one over it would terminate the
    // process.
    if (m_thread.joinable())
        m_thread.join();
    g_playing = this;
    CMP3PlayBlock* block = m_block.get();
    block->exitCode = 0;
    // The lambda captures the block rather than the player; the block outlives the thread because
    // ClearSound joins before the members are destroyed.
    m_thread = std::thread([block] { block->exitCode = MP3DecodeThread(*block); });
    m_flags |= MP3F_RUNNING;
    return 1;
}

// Frame and flag change under one lock, so code holding that lock sees both or neither. A newer
// request replaces one not yet taken.
void CMP3Play::RequestSeek(int frame) {
    std::lock_guard lock(m_block->mutex);
    m_block->seekFrame = frame;
    m_block->seekPending = true;
}

void CMP3Play::Rewind(int toStart) {
    // Clamped at the start: from frame 100 with a step of 125 the target is 0.
    const int target = toStart ? 0 : std::max(0, CurrentFrame() - m_seekStep);
    RequestSeek(target);
}

int CMP3Play::CurrentFrame() {
    return m_block->reader ? m_block->reader->CurrentFrame() : 0;
}

int CMP3Play::DoRewind() {
    if (!Loaded())
        return 0;
    Rewind(0);
    return 1;
}

int CMP3Play::DoStartposition() {
    if (!Loaded())
        return 0;
    Rewind(1);
    return 1;
}

int CMP3Play::DoFastForward() {
    if (!Loaded())
        return 0;
    const int target = CurrentFrame() + m_seekStep;
    // A step that would reach or pass the end is dropped, and the call still returns 1.
    if (target < m_totalFrames) {
        m_flags |= MP3F_SEEKING;
        RequestSeek(target);
    }
    return 1;
}

int CMP3Play::DoMovePositionByTime(int seconds) {
    if (!Loaded())
        return 0;
    const int m = MillisecondsPerFrame();
    // The product is formed in 64 bits so that a large `seconds` can't overflow before the range
    // check. The frame time is in whole milliseconds: at 26 ms, second 60 is frame 2307.
    if (seconds >= 0 && static_cast<int64_t>(seconds) * 1000 <= m_totalTime && m > 0) {
        m_flags |= MP3F_SEEKING;
        RequestSeek(static_cast<int>(static_cast<int64_t>(seconds) * 1000 / m));
    }
    return 1;
}

int CMP3Play::DoMovePositionByFrme(int percent) {
    if (!Loaded())
        return 0;
    if (percent >= 0 && percent <= 100) {
        m_flags |= MP3F_SEEKING;
        RequestSeek(static_cast<int>(static_cast<int64_t>(percent) * m_totalFrames / 100));
    }
    return 1;
}

// Returns -1, not 0, when nothing is loaded, since 0 is a valid position. Loaded() also rules out
// a zero m_totalFrames, the divisor below.
int CMP3Play::GetCurrentPosition() {
    if (!Loaded())
        return -1;
    return static_cast<int>(static_cast<int64_t>(CurrentFrame()) * 100 / m_totalFrames);
}

int CMP3Play::GetTickCount() {
    if (!Loaded())
        return 0;
    return static_cast<int>(static_cast<int64_t>(CurrentFrame()) * MillisecondsPerFrame() / 1000);
}

// Worked out anew from the reader at each call, while m_totalTime keeps the value taken at Init.
int CMP3Play::GetTotalTime() {
    if (!Loaded() || !m_block->reader)
        return 0;
    return static_cast<int>(TotalMilliseconds() / 1000.0f);
}

// Returns 0 and leaves `info` untouched without an open file. The header texts come from m_first,
// as the thread may be changing the live header. Clamps and masks keep each table index in range.
int CMP3Play::GetMPEGInfo(tagMPEGINFO* info) {
    if (!info || !m_block->header || !m_block->reader)
        return 0;
    std::memset(info, 0, sizeof *info);
    const FirstHeader& h = m_first;
    const CMP3BitStream& reader = *m_block->reader;
    std::snprintf(info->szVersion, sizeof info->szVersion, "%s", h.version == 1 ? "MPEG-1" : "MPEG-2 LSF");
    static const char* const kLayers[] = {"", "I", "II", "III"};
    std::snprintf(info->szLayer, sizeof info->szLayer, "%s", kLayers[std::clamp(h.layer, 0, 3)]);
    static const char* const kModes[] = {"Stereo", "Joint stereo", "Dual channel", "Single channel"};
    std::snprintf(info->szMode, sizeof info->szMode, "%s", kModes[h.mode & 3]);
    static const char* const kRates[2][3] = {{"22.05 kHz", "24 kHz", "16 kHz"},
                                             {"44.1 kHz", "48 kHz", "32 kHz"}};
    // Version 1 selects the second row, version 2 the first.
    std::snprintf(info->szFrequency, sizeof info->szFrequency, "%s",
                  kRates[h.version & 1][std::clamp(h.sampleRateIndex, 0, 2)]);
    // Indices 0 and 15 stand for no fixed rate and are handled before the table is asked.
    if (h.bitRateIndex == 0)
        std::snprintf(info->szBitrate, sizeof info->szBitrate, "free format");
    else if (h.bitRateIndex == 15)
        std::snprintf(info->szBitrate, sizeof info->szBitrate, "forbidden");
    else
        std::snprintf(info->szBitrate, sizeof info->szBitrate, "%d kbit/s",
                      mp3tables::BitRate(h.version, h.layer, h.bitRateIndex));
    // The protection bit is inverted in the header: 0 means that a CRC follows.
    std::snprintf(info->szCRC, sizeof info->szCRC, "%s", h.protection == 0 ? "Yes" : "No");
    std::snprintf(info->szOriginal, sizeof info->szOriginal, "%s", h.original ? "Yes" : "No");
    std::snprintf(info->szCopyright, sizeof info->szCopyright, "%s", h.copyright ? "Yes" : "No");
    std::snprintf(info->szFrames, sizeof info->szFrames, "%d", m_totalFrames);
    // " 초" (seconds) in CP949.
    std::snprintf(info->szLength, sizeof info->szLength, "%d \xC3\xCA",
                  static_cast<int>(TotalMilliseconds() / 1000.0f));
    std::snprintf(info->szSize, sizeof info->szSize, "%d KB", static_cast<int>(reader.FileLength() >> 10));
    return 1;
}

void CMP3Play::SetOnlineConfig(long totalSize, int prebuffer) {
    m_block->online = true;
    // Negative sizes become 0 and large ones are capped to fit the 32-bit field.
    m_block->totalSize = static_cast<int32_t>(std::clamp<long>(totalSize, 0, INT32_MAX));
    m_block->prebuffer = std::max(prebuffer, 0);
    m_block->Wake();
}

void CMP3Play::ResetOnlineConfig() {
    m_block->online = false;
    m_block->totalSize = 0;
    m_block->prebuffer = 0;
    m_block->Wake();
}

// Ignored outside online mode. The wake-up lets a thread waiting for data look again at once
// instead of sleeping out its period.
void CMP3Play::SetOnlineData(unsigned long total, unsigned long received) {
    if (!m_block->online)
        return;
    m_progress.SetDownload(total, received);
    m_block->Wake();
}
