// media_ops.h: CZVSMediaOps, the sound operations of the resource manager: play and stop MIDI, wave
// and MP3 resources by name.
#pragma once

#include "zvscore/resource_mgr.h"

class CZVSMediaOps : public IZVSMediaOps {
public:
    int OpPlayMidi(const char* name, int repeat) override;
    int OpStopMidi() override;
    int OpPlayWave(const char* name, int wait) override;
    int OpStopWave() override;
    int OpPlayMP3(const char* name, int afterDownload, int startBytes) override;
    int OpStopMP3() override;
    virtual ~CZVSMediaOps() = default;
};

// Routes the end of play of an MCI device to the sound resource that opened it.
LRESULT DispatchMCINotify(WPARAM flags, LPARAM deviceId);
