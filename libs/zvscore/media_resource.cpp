// media_resource.cpp: opening, playing, replaying and closing the sound resources' devices.
#include "zvscore/media_resource.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include "platform/core/nested_loop.h"
#include "platform/prompt/prompt.h"
#include "platform/sound/mci.h"
#include "platform/sound/sound_sink.h"

#include <string>

namespace {

// Opens a cached sound file through MCI command strings, plays it, and closes the device at the
// end of play. Both load paths and PlayAgain lead to the virtual OpenAndPlay, which opens the
// device under the class's alias and starts play. The end comes back as a notice through
// OnMCINotify, or is found by polling when the play is waited for, and then the device is closed
// and PostRelease is called. m_nDeviceID ties these steps together: at -1 nothing is open, and a
// notice must carry the same id to count.
std::string Quoted(const char* path) {
    return std::string("\"") + path + "\"";
}

} // namespace

void ShowMCIError(unsigned long error) {
    if (ZVSMgr::GetSystemInfo()->IsOutputErrorMsg() == 0) {
        return;
    }
    const std::string text = "MCI error " + std::to_string(error);
    platform::MessageBox(nullptr, text, "", platform::MB_OK | platform::MB_ICONERROR);
}

// Sends the first resource of this kind with an open device an aborted notice under its own id, so
// closing and release take the normal end-of-play path. The walk stops there, before the list is
// read again after that release. With no such resource, the alias is closed directly and the
// result is ignored.
void CloseSoundDevice(int kind, const char* alias) {
    for (void* data : *ZVSMgr::GetResourceMgr()) {
        auto* resource = static_cast<CResource*>(data);
        if (resource->GetResourceType() == kind) {
            auto* sound = static_cast<CMMFileResource*>(resource);
            if (sound->GetDeviceID() >= 0) {
                sound->OnMCINotify(MCI_NOTIFY_ABORTED, sound->GetDeviceID());
                return;
            }
        }
    }
    platform::mciSendString(std::string("close ") + alias);
}

CMMFileResource::~CMMFileResource() {
    CloseDevice();
}

int CMMFileResource::RES_OnLineDecodeEnd() {
    char path[CCacheMgr::kSlotChars];
    if (GetCacheFile(path)) {
        OpenAndPlay(path);
    }
    return CResource::RES_OnLineDecodeEnd();
}

int CMMFileResource::RES_LocalDecode(const char* path) {
    OpenAndPlay(path);
    SetResourceState(6);
    return CResource::RES_LocalDecode(path);
}

int CMMFileResource::PlayAgain() {
    char path[CCacheMgr::kSlotChars];
    // State 6 is set by a finished local load, and an open device means the sound is still
    // playing; both are checked before the cache path is asked for.
    if (GetResourceState() != 6 || m_nDeviceID >= 0 || !GetCacheFile(path)) {
        return 0;
    }
    return OpenAndPlay(path);
}

int CMMFileResource::OpenDevice(const char* type, const char* path) {
    const std::string command = "open " + Quoted(path) + " type " + type + " alias " + Alias();
    const platform::MCIERROR error = platform::mciSendString(command);
    if (error != 0) {
        ShowMCIError(error);
        // Kept, a resource that cannot play would block its name until the engine is reset.
        PostRelease();
        return 0;
    }
    m_nDeviceID = static_cast<long>(platform::mciGetDeviceID(Alias()));
    return 1;
}

int CMMFileResource::PlayDevice() {
    CWndResMsg* wnd = ZVSMgr::GetResourceMgr()->GetWndResMsg();
    const platform::MCIERROR error = platform::mciSendString(
        std::string("play ") + Alias() + " from 0 notify", wnd != nullptr ? wnd->GetSafeHwnd() : HWND());
    if (error == 0) {
        return 1;
    }
    CloseDevice();
    // The device is already closed here, so it does not stay open behind the message box.
    ShowMCIError(error);
    PostRelease();
    return 0;
}

void CMMFileResource::CloseDevice() {
    if (m_nDeviceID < 0) {
        return;
    }
    platform::mciSendString(std::string("close ") + Alias());
    m_nDeviceID = -1;
}

void CMMFileResource::PostRelease() {
    if (m_bWaiting) {
        m_bReleaseDue = true;
        return;
    }
    ZVSMgr::GetResourceMgr()->UnregistResource(GetResourceGUID(), nullptr, 1);
}

int CMMFileResource::PlayAndWait() {
    // Sent without "notify", so no window message marks the end; the loop below asks the sound
    // sink instead.
    const platform::MCIERROR error = platform::mciSendString(std::string("play ") + Alias() + " from 0");
    if (error != 0) {
        CloseDevice();
        ShowMCIError(error);
        PostRelease();
        return 0;
    }
    // The loop runs inside this resource's load: what would release it is held until the loop ends.
    m_bWaiting = true;
    // Messages handled in the loop can start another wave, whose CloseSoundDevice closes this
    // device. m_nDeviceID then becomes -1, differs from this copy, and the wait ends.
    const long device = m_nDeviceID;
    platform::CloseWatch watch;
    while (m_nDeviceID == device && platform::CurrentSoundSink().IsDevicePlaying(Alias()) &&
           !watch.Closing()) {
        platform::WaitForMessages(20);
    }
    m_bWaiting = false;
    CloseDevice();
    m_bReleaseDue = false;
    PostRelease();
    return 1;
}

int CMMFileResource::OnMCINotify(WPARAM flags, long deviceId) {
    if (m_nDeviceID < 0 || deviceId != m_nDeviceID) {
        return 0;
    }
    if ((flags & (MCI_NOTIFY_SUCCESSFUL | MCI_NOTIFY_SUPERSEDED | MCI_NOTIFY_ABORTED | MCI_NOTIFY_FAILURE)) !=
        0) {
        CloseDevice();
        PostRelease();
    }
    return 1;
}

int CMIDIResource::OpenAndPlay(const char* path) {
    // An open "midi" device is left alone: a second MIDI fails on the duplicate alias.
    if (OpenDevice("sequencer", path) == 0) {
        return 0;
    }
    PlayDevice();
    return 1;
}

int CMIDIResource::OnMCINotify(WPARAM flags, long deviceId) {
    // m_nRepeat counts the replays still to come. From 2, two successful ends replay and leave 0,
    // and the third goes to the base class to close and release. A negative count is not lowered,
    // so it replays until another kind of notice arrives.
    if (deviceId == GetDeviceID() && GetDeviceID() >= 0 && flags == MCI_NOTIFY_SUCCESSFUL && m_nRepeat != 0) {
        if (m_nRepeat > 0) {
            --m_nRepeat;
        }
        PlayDevice();
        return 1;
    }
    return CMMFileResource::OnMCINotify(flags, deviceId);
}

int CWaveResource::OpenAndPlay(const char* path) {
    // Wave resources share one alias, so the previous sound must give it up before the open below.
    CloseSoundDevice(RES_WAVE, Alias());
    if (OpenDevice("waveaudio", path) == 0) {
        return 0;
    }
    if (m_nWait != 0) {
        return PlayAndWait();
    }
    PlayDevice();
    return 1;
}
