// media_ops.cpp: the sound operations and the routing of MCI end-of-play notices.
#include "zvscore/media_ops.h"

#include "zvscore/media_resource.h"
#include "zvscore/mp3_resource.h"
#include "zvscore/zvs_mgr.h"

#include "tunedeck/mp3_play.h"

namespace {

// The sound resource of the name, made when there is none; null when the name is taken by a
// resource of another kind or none can be made.
CResource* CreateSound(int kind, const char* name) {
    CResourceMgr* mgr = ZVSMgr::GetResourceMgr();
    const short id = mgr->CreateResource(-1, kind, name, nullptr, 0);
    CResource* resource = id >= 0 ? mgr->SearchResource(id) : nullptr;
    return resource != nullptr && resource->GetResourceType() == kind ? resource : nullptr;
}

} // namespace

int CZVSMediaOps::OpPlayMidi(const char* name, int repeat) {
    if (repeat == 0) {
        return 1;
    }
    // A sound whose resource still exists is found again: loading or playing, it starts nothing new;
    // kept by a frame ("CL") and silent, it plays again.
    if (CResource* resource = CreateSound(RES_MIDI, name)) {
        static_cast<CMIDIResource*>(resource)->SetRepeat(repeat);
        const bool kept = resource->IsClipResource() != 0 && resource->GetResourceState() == 6;
        ZVSMgr::GetResourceMgr()->RegistResource(resource->GetResourceGUID(), nullptr);
        if (kept) {
            static_cast<CMIDIResource*>(resource)->PlayAgain();
        }
    }
    return 1;
}

int CZVSMediaOps::OpStopMidi() {
    CloseSoundDevice(RES_MIDI, "midi");
    return 1;
}

int CZVSMediaOps::OpPlayWave(const char* name, int wait) {
    if (CResource* resource = CreateSound(RES_WAVE, name)) {
        static_cast<CWaveResource*>(resource)->SetWait(wait);
        const bool kept = resource->IsClipResource() != 0 && resource->GetResourceState() == 6;
        ZVSMgr::GetResourceMgr()->RegistResource(resource->GetResourceGUID(), nullptr);
        if (kept) {
            static_cast<CWaveResource*>(resource)->PlayAgain();
        }
    }
    return 1;
}

int CZVSMediaOps::OpStopWave() {
    CloseSoundDevice(RES_WAVE, "wave");
    return 1;
}

int CZVSMediaOps::OpPlayMP3(const char* name, int afterDownload, int startBytes) {
    if (CResource* resource = CreateSound(RES_MP3, name)) {
        auto* mp3 = static_cast<CMP3Resource*>(resource);
        mp3->SetAfterDownload(afterDownload);
        mp3->SetStartBytes(startBytes);
        ZVSMgr::GetResourceMgr()->RegistResource(resource->GetResourceGUID(), nullptr);
    }
    return 1;
}

int CZVSMediaOps::OpStopMP3() {
    CMP3Play* player = ZVSMgr::GetResourceMgr()->GetMP3Play();
    player->DoStop();
    player->Reset();
    return 1;
}

LRESULT DispatchMCINotify(WPARAM flags, LPARAM deviceId) {
    for (void* data : *ZVSMgr::GetResourceMgr()) {
        auto* resource = static_cast<CResource*>(data);
        const int kind = resource->GetResourceType();
        if ((kind == RES_MIDI || kind == RES_WAVE) &&
            static_cast<CMMFileResource*>(resource)->OnMCINotify(flags, static_cast<long>(deviceId)) != 0) {
            return 1;
        }
    }
    return 0;
}
