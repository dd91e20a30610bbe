// mp3_resource.cpp: the MP3 resource's play during and after its download, and its end.
#include "zvscore/mp3_resource.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/zvs_mgr.h"

#include "tunedeck/mp3_play.h"

CMP3Resource::~CMP3Resource() {
    CResourceMgr* mgr = ZVSMgr::GetResourceMgr();
    if (mgr->GetMP3User() == this) {
        // Nothing may play for a resource that is gone.
        mgr->GetMP3Play()->DoStop();
        mgr->GetMP3Play()->Reset();
        mgr->SetMP3User(nullptr);
    }
}

void CMP3Resource::Play(const char* path) {
    CResourceMgr* mgr = ZVSMgr::GetResourceMgr();
    mgr->SetMP3User(this);
    CMP3Play* player = mgr->GetMP3Play();
    if (player->Init(mgr->GetWndResMsg(), path, this) == 1) {
        player->DoPlay();
    }
}

void CMP3Resource::PlayCacheFile() {
    char path[CCacheMgr::kSlotChars];
    if (GetCacheFile(path)) {
        Play(path);
    }
}

int CMP3Resource::RES_OnLineDecodeSrt() {
    if (m_nAfterDownload == 0) {
        ZVSMgr::GetResourceMgr()->GetMP3Play()->SetOnlineConfig(GetResourceTotalSize(), m_nStartBytes);
    }
    return CResource::RES_OnLineDecodeSrt();
}

int CMP3Resource::RES_OnLineDecode(const char* data, int length) {
    if (m_nAfterDownload == 0) {
        const long before = GetResourceReceiveBytes();
        if (m_nStarted == 0 && before > m_nStartBytes) {
            m_nStarted = 1;
            PlayCacheFile();
        }
        ZVSMgr::GetResourceMgr()->GetMP3Play()->SetOnlineData(
            static_cast<unsigned long>(GetResourceTotalSize()), static_cast<unsigned long>(before + length));
    }
    return CResource::RES_OnLineDecode(data, length);
}

int CMP3Resource::RES_OnLineDecodeEnd() {
    if (m_nAfterDownload != 0 && GetResourceState() != 5 && GetResourceState() != 7) {
        m_nStarted = 1;
        PlayCacheFile();
    }
    return CResource::RES_OnLineDecodeEnd();
}

int CMP3Resource::RES_LocalDecode(const char* path) {
    ZVSMgr::GetResourceMgr()->GetMP3Play()->ResetOnlineConfig();
    m_nStarted = 1;
    Play(path);
    SetResourceState(6);
    return CResource::RES_LocalDecode(path);
}

LRESULT OnMP3End(WPARAM resource) {
    CResourceMgr* mgr = ZVSMgr::GetResourceMgr();
    CResource* ended = nullptr;
    for (void* p : *mgr) {
        if (reinterpret_cast<WPARAM>(p) == resource) {
            ended = static_cast<CResource*>(p);
        }
    }
    if (ended == nullptr || ended->GetResourceType() != RES_MP3) {
        return 0;
    }
    if (mgr->GetMP3User() == ended) {
        // The player has ended this piece; its thread and file are let go before the file may go.
        mgr->GetMP3Play()->DoStop();
        mgr->GetMP3Play()->Reset();
        mgr->SetMP3User(nullptr);
    }
    // Played to its end (or stopped) before the download ended: the rest is not wanted.
    if (ended->GetResourceState() != 6) {
        ZVSMgr::GetStreamMgr()->StopTransferResource(ended);
    }
    mgr->UnregistResource(ended->GetResourceGUID(), nullptr, 1);
    return 1;
}
