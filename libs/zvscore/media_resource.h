// media_resource.h: the sound resources. MIDI music (kind 6) and wave sounds (kind 7) play through the
// multimedia command strings of platform/sound/mci.h, once their file is in the cache; the end of play
// (MM_MCINOTIFY to the resource manager's window) replays a repeated MIDI or releases the resource.
#pragma once

#include "zvscore/resource.h"

#include "platform/sound/mci.h"

using platform::MCI_NOTIFY_ABORTED;
using platform::MCI_NOTIFY_FAILURE;
using platform::MCI_NOTIFY_SUCCESSFUL;
using platform::MCI_NOTIFY_SUPERSEDED;
using platform::MM_MCINOTIFY;

class CMMFileResource : public CResource {
public:
    explicit CMMFileResource(const char* alias) : m_pAlias(alias) {}
    ~CMMFileResource() override;
    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;

    // The end of play of deviceId; 0 when it is not this resource's device.
    virtual int OnMCINotify(WPARAM flags, long deviceId);
    long GetDeviceID() const { return m_nDeviceID; }
    // A kept sound that has loaded and is not playing plays again from the cache; 0 otherwise.
    int PlayAgain();

protected:
    virtual int OpenAndPlay(const char* path) = 0;
    const char* Alias() const { return m_pAlias; }
    // Opens the file under the alias; on an error the optional message and 0.
    int OpenDevice(const char* type, const char* path);
    int PlayDevice();
    void CloseDevice();
    // Released through the resource manager's window, after the current message; while a play is
    // waited for, only once the wait is over.
    void PostRelease();
    // Plays to the end in a loop of its own, in which paints and host data go on.
    int PlayAndWait();

private:
    const char* m_pAlias;
    bool m_bWaiting = false;
    bool m_bReleaseDue = false;
    long m_nDeviceID = -1;
};

class CMIDIResource : public CMMFileResource {
public:
    CMIDIResource() : CMMFileResource("midi") {}
    int OnMCINotify(WPARAM flags, long deviceId) override;
    void SetRepeat(int repeat) { m_nRepeat = repeat; }

protected:
    int OpenAndPlay(const char* path) override;

private:
    int m_nRepeat = 1;
};

class CWaveResource : public CMMFileResource {
public:
    CWaveResource() : CMMFileResource("wave") {}
    void SetWait(int wait) { m_nWait = wait; }

protected:
    int OpenAndPlay(const char* path) override;

private:
    int m_nWait = 0;
};

// Closes the device open under the alias. Closing a device that plays with notification aborts its
// play: its resource hears so and is released, as at any other end of play.
void CloseSoundDevice(int kind, const char* alias);

// Shows an MCI error as the engine does, when error output is on.
void ShowMCIError(unsigned long error);
