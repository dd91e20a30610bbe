// mp3_play.h: the MP3 player. One CMP3Play plays one MPEG audio file: Init opens it and reads its
// first frame header, DoPlay starts the decoding thread that plays it on the wave output, and the
// owner window hears of progress, seeks and the end by posted messages (mp3_decode_thread.h). In
// online mode the file is still being downloaded: the reader waits for data, and a small progress
// window shows download and play progress and stands in for the owner (it passes WM_MP3_END on).
// All members are called on the user-interface thread. One CMP3Play plays at a time in a process:
// starting one stops the one that plays (as its DoStop would), and the library's exit work stops
// whatever still plays.
#pragma once

#include "platform/core/messages.h"
#include "tunedeck/mp3_decode_thread.h"
#include "tunedeck/mp3_progress_wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

struct CMP3PlayBlock;

constexpr uint32_t MP3F_LOADED = 0x01;
constexpr uint32_t MP3F_PAUSED = 0x02;
constexpr uint32_t MP3F_RUNNING = 0x04;
constexpr uint32_t MP3F_SEEKING = 0x08;
constexpr uint32_t MP3F_PLAYING = 0x10;
constexpr uint32_t MP3F_READY = 0x20;
constexpr uint32_t MP3F_STARTED = 0x40;

// Texts of the first frame header, each NUL-terminated (CP949).
struct tagMPEGINFO {
    char szVersion[16];
    char szLayer[8];
    char szMode[32];
    char szFrequency[16];
    char szBitrate[16];
    char szCRC[64];
    char szOriginal[64];
    char szCopyright[64];
    char szFrames[16];
    char szLength[16];
    char szSize[16];
};
static_assert(sizeof(tagMPEGINFO) == 328);

// The library's exit work, for the module that links it: stops the player that still plays (its
// device is reset, nothing drains) and releases its decoder.
void MP3LibraryExit();

class CMP3Play {
public:
    CMP3Play();
    ~CMP3Play();
    CMP3Play(const CMP3Play&) = delete;
    CMP3Play& operator=(const CMP3Play&) = delete;

    int Init(MessageWindow* owner, const char* path, void* user);
    int DoPlay();
    int DoPause();
    int DoStop();
    void Reset();
    int DoRewind();
    int DoFastForward();
    int DoStartposition();
    int DoMovePositionByTime(int seconds);
    int DoMovePositionByFrme(int percent);
    int GetCurrentPosition();
    int GetTickCount();
    int GetTotalTime();
    int GetMPEGInfo(tagMPEGINFO* info);
    void SetOnlineConfig(long totalSize, int prebuffer);
    void ResetOnlineConfig();
    void SetOnlineData(unsigned long total, unsigned long received);

    // The flags word and the handle the thread posts to (the progress window in online mode), for
    // those who watch the player's state.
    uint32_t Flags() const { return m_flags; }
    HWND Owner() const { return m_owner; }

protected:
    void ClearSound();
    int ReinitMPEG();
    int MPEGPlay();
    void Rewind(int toStart);
    int CurrentFrame();
    void OkPlay() { m_flags = (m_flags & 0x9B) | 0x20; }
    void NoPlay() { m_flags = (m_flags & 0x8F) | 0x50; }
    void NoStop() { m_flags &= 0xEF; }

private:
    friend void MP3LibraryExit();
    class ErrorWindow;
    bool Loaded() const { return (m_flags & MP3F_LOADED) != 0 && m_totalFrames != 0; }
    int MillisecondsPerFrame() const { return static_cast<int>(m_first.millisecondsPerFrame); }
    // The play-time estimate of the file's length now (online: the declared size).
    float TotalMilliseconds() const;
    void RequestSeek(int frame);

    // A copy of the first frame header's fields: the thread changes the header with every frame.
    struct FirstHeader {
        int layer = 0, version = 1, mode = 0, sampleRateIndex = 0, bitRateIndex = 0;
        int protection = 1, original = 0, copyright = 0;
        int plainFrameBytes = 0;
        float millisecondsPerFrame = 0.0f;
    };

    HWND m_owner;
    std::string m_path;
    FirstHeader m_first;
    uint32_t m_flags = 0;
    std::unique_ptr<CMP3PlayBlock> m_block;
    std::thread m_thread;
    int32_t m_totalFrames = 0;
    int32_t m_totalTime = 0;
    int32_t m_seekStep = 0;
    std::unique_ptr<ErrorWindow> m_errorWindow;
    CMP3ProgressWnd m_progress;
};
