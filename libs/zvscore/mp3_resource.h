// mp3_resource.h: CMP3Resource, MP3 music (kind 9), played by the resource manager's one MP3 player,
// while it is still downloading once enough of it has arrived (or only after the download, when
// asked). The player's end of play (WM_MP3_END to the resource window) stops an unfinished download
// and releases the resource.
#pragma once

#include "zvscore/resource.h"

#include "platform/core/messages.h"

class CMP3Resource : public CResource {
public:
    ~CMP3Resource() override;
    int RES_OnLineDecodeSrt() override;
    int RES_OnLineDecode(const char* data, int length) override;
    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;

    void SetAfterDownload(int on) { m_nAfterDownload = on; }
    // Bytes that must have arrived before play starts during a download (above 0; else 10000).
    void SetStartBytes(int bytes) { m_nStartBytes = bytes > 0 ? bytes : 10000; }
    bool IsStarted() const { return m_nStarted != 0; }

private:
    void PlayCacheFile();
    void Play(const char* path);

    int m_nStartBytes = 10000;
    int m_nAfterDownload = 0;
    int m_nStarted = 0;
};

// The player's end of play for the resource it was given (validated against the registry first).
LRESULT OnMP3End(WPARAM resource);
