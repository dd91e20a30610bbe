// resource.cpp: the resource base: registration of objects, the start of a load from the cache or
// the host, the download steps and the notifications to objects.
#include "zvscore/resource.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/content_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The cache slot of a kind, -1 for a kind without one.
int CacheSlot(int kind) {
    switch (kind) {
    case RES_BACK:
    case RES_PAGE:
        return 3;
    case RES_IMAGE:
        return 0;
    case RES_LISTTEXT:
    case RES_FIELDTEXT:
    case RES_SCRIPT:
        return 7;
    case RES_MIDI:
        return 6;
    case RES_WAVE:
    case RES_MP3:
        return 5;
    case RES_MOVIE:
        return 4;
    case RES_OCL:
        return 8;
    case RES_FRAME:
        return 2;
    // A new resource has kind 101 and ends here as well, so it has no cache path until
    // SetResourceType gives it a real kind.
    default:
        return -1;
    }
}

} // namespace

CResource::CResource() = default;

CResource::~CResource() {
    // A file still open here belongs to an unfinished download: its temporary file is removed, not
    // renamed into the cache.
    if (m_pWriteFile != nullptr) {
        std::fclose(m_pWriteFile);
        std::remove(m_strWriteTemp.c_str());
    }
    // The derived part is already destroyed at this point, so a virtual call on this object
    // reaches the version of CResource. DeleteContent therefore withdraws the stream before it
    // deletes.
    ZVSMgr::GetStreamMgr()->UnregistStream(this);
    ZVSMgr::GetTimerMgr()->DelResource(this);
}

int CResource::RES_OnLineDecodeSrt() {
    m_nReceived = 0;
    SetResourceState(2);
    NotifyObj(0, StateCode(), 2);
    return 1;
}

int CResource::RES_OnLineDecode(const char*, int length) {
    m_nReceived += length;
    SetResourceState(3);
    NotifyObj(1, StateCode(), 3);
    return 1;
}

int CResource::RES_OnLineDecodeEnd() {
    // States 5 and 7 skip the time stamp and the step to 6. A good download goes 3, 4, 6, with the
    // stamp written between 4 and 6. State 5 is not announced again below, because OLS_ResCancel
    // has already told the objects.
    const int state = GetResourceState();
    if (state != 5 && state != 7) {
        SetResourceState(4);
        NotifyObj(0, StateCode(), 4);
        ZVSMgr::GetCacheMgr()->WriteTimeStamp(m_strName.c_str(), m_strStamp.c_str());
        SetResourceState(6);
    }
    if (GetResourceState() != 5) {
        NotifyObj(1, StateCode(), static_cast<unsigned>(GetResourceState()));
    }
    ZVSMgr::GetStreamMgr()->UnregistStream(this);
    return 1;
}

int CResource::RES_OnLineCancel() {
    return 1;
}

int CResource::RES_LocalDecode(const char*) {
    NotifyObj(1, StateCode(), static_cast<unsigned>(GetResourceState()));
    return 1;
}

int CResource::MakeResourceHandle() {
    return 1;
}

int CResource::FreeResourceHandle() {
    m_hHandle = 0;
    return 1;
}

unsigned CResource::StateCode() const {
    // GURID 5 gives 0x00C80005, and an unset id of -1 gives 0x00C8FFFF.
    return MAKELONG(static_cast<WORD>(m_nGURID), ZVS_NOTIFY_RESOURCE);
}

void CResource::RegistResourceInfo(short id, const char* name, const char* stamp) {
    m_nGURID = id;
    m_strName = name != nullptr ? name : "";
    // A null stamp leaves the stored one as it is, and a longer one is cut: of 14 characters the
    // first 12 are kept.
    if (stamp != nullptr) {
        m_strStamp.assign(stamp, ZVSUtil::StringLength(stamp) < 12 ? ZVSUtil::StringLength(stamp) : 12);
    }
}

void CResource::Reset() {
    FreeResourceHandle();
    m_strName.clear();
}

void CResource::SetWaitingState(int on) {
    if (on != 0) {
        // m_wState also holds the state number in its low seven bits and the write-through flag in
        // 0x8000, so only this bit may change: 0x8003 becomes 0x8083.
        m_wState |= 0x80;
    } else {
        m_wState &= ~0x80;
    }
}

int CResource::AddObj(CZVMLObj* obj) {
    // An object registered again (its page's resource and its frame both register it) is listed once:
    // it leaves the list once, when it is deleted.
    if (obj != nullptr && m_Objects.SearchNode(static_cast<void*>(obj)) == nullptr) {
        m_Objects.AddNode(static_cast<void*>(obj));
    }
    // State 0 means that no load has begun, so this call starts one. The object had to be listed
    // before this, because RegistStream gives the handle to the listed objects only.
    if (GetResourceState() == 0) {
        RegistStream();
        return 1;
    }
    if (obj != nullptr) {
        // Past state 0 RegistStream does nothing, so a late object gets the handle here and is
        // told the present state, for example 6 when the file is ready.
        if (COnLineAttr* online = obj->GetOnLineAttr()) {
            online->SetOnLineRHndlByGURID(m_nGURID, m_hHandle);
        }
        obj->WindowProc(WM_NOTIFY, StateCode(), GetResourceState());
    }
    return 1;
}

int CResource::DelObj(CZVMLObj* obj) {
    if (obj != nullptr) {
        m_Objects.DelNode(static_cast<void*>(obj));
    }
    if (m_Objects.GetNodeNum() != 0) {
        return 1;
    }
    // Only the last object's leaving stops a download: others may still wait for it.
    const int state = GetResourceState();
    // State 0 never entered the queue and state 6 has already left it; the others are withdrawn
    // here.
    if (state >= 1 && state != 6) {
        ZVSMgr::GetStreamMgr()->UnregistStream(this);
    }
    // DeleteResource may destroy this very object, so no member may be used after it. A clip
    // resource stays registered without objects.
    if (m_nClip == 0) {
        ZVSMgr::GetResourceMgr()->DeleteResource(m_nGURID);
    }
    return 1;
}

void CResource::RegistStream() {
    if (GetResourceState() != 0) {
        return;
    }
    // State 1 is set before anything else, so a call that comes back here during the load returns
    // at the test above.
    SetResourceState(1);
    MakeResourceHandle();
    // The objects get the handle before decoding starts, so their slots are filled when the first
    // notification arrives.
    for (void* p : m_Objects) {
        if (COnLineAttr* online = static_cast<CZVMLObj*>(p)->GetOnLineAttr()) {
            online->SetOnLineRHndlByGURID(m_nGURID, m_hHandle);
        }
    }
    char path[CCacheMgr::kSlotChars];
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    // A cached file that passes the check is decoded at once and never enters the download queue.
    // A kind without a cache slot fails the first test and goes straight to the queue.
    if (GetCacheFile(path) && cache->IsCacheFile(m_strName.c_str(), path, m_strStamp.c_str()) == 1) {
        RES_LocalDecode(path);
        return;
    }
    ZVSMgr::GetStreamMgr()->RegistStream(this);
}

void CResource::SetClipResource() {
    // The flag keeps DelObj from deleting the resource when its last object leaves; the load
    // starts now, without waiting for an object.
    m_nClip = 1;
    RegistStream();
}

void CResource::ResetResourceTimeStamp(const char* stamp) {
    if (stamp == nullptr || stamp[0] == '\0' || ZVSUtil::CompareTimeStamp(m_strStamp.c_str(), stamp) >= 0) {
        return;
    }
    // A resource with no stamp yet counts as older than any.
    FreeResourceHandle();
    m_strStamp.assign(stamp, ZVSUtil::StringLength(stamp) < 12 ? ZVSUtil::StringLength(stamp) : 12);
    // State 0 lets a later AddObj or RegistStream load the file again. Nothing is fetched here,
    // the objects are only told.
    SetResourceState(0);
    NotifyObj(1, StateCode(), 0);
}

bool CResource::GetCacheFile(char* path) const {
    path[0] = '\0';
    const int slot = CacheSlot(m_wKind);
    if (slot < 0) {
        return false;
    }
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    return cache->MakeFPF(path, cache->GetSlot(slot), m_strName.c_str()) == 1;
}

bool CResource::CloseWriteFile() {
    if (m_pWriteFile == nullptr) {
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool flushed = std::fflush(m_pWriteFile) == 0 && fsync(fileno(m_pWriteFile)) == 0;
    // The file is closed even after a failed flush, and the result counts because fclose can still
    // report a write error.
    const bool closed = std::fclose(m_pWriteFile) == 0;
    m_pWriteFile = nullptr;
    char path[CCacheMgr::kSlotChars];
    std::error_code ec;
    if (flushed && closed && GetCacheFile(path)) {
        // The temporary file lies beside its target, so the rename replaces an older cached file
        // in one step.
        std::filesystem::rename(m_strWriteTemp, path, ec);
        if (!ec) {
            return true;
        }
    }
    std::filesystem::remove(m_strWriteTemp, ec);
    return false;
}

int CResource::OLS_ResOpen(int total) {
    m_nTotal = total;
    if (IsWriteThrough()) {
        char path[CCacheMgr::kSlotChars];
        // A file left from an earlier attempt is dropped before a new one is opened.
        if (m_pWriteFile != nullptr) {
            std::fclose(m_pWriteFile);
            std::remove(m_strWriteTemp.c_str());
            m_pWriteFile = nullptr;
        }
        if (GetCacheFile(path)) {
            m_strWriteTemp = std::string(path) + ".partXXXXXX";
            // mkstemp writes the unique name over the six X characters in the string itself, so
            // m_strWriteTemp then holds the name that the later rename or remove needs.
            const int fd = mkstemp(m_strWriteTemp.data());
            m_pWriteFile = fd >= 0 ? fdopen(fd, "wb") : nullptr;
            // A failed fdopen does not take over the descriptor, so it is closed here by hand.
            if (fd >= 0 && m_pWriteFile == nullptr) {
                close(fd);
                std::remove(m_strWriteTemp.c_str());
            }
        }
        if (m_pWriteFile == nullptr) {
            // The download ends here: its objects learn the failure and the next request can go out.
            SetResourceState(7);
            NotifyObj(1, StateCode(), 7);
            ZVSMgr::GetStreamMgr()->UnregistStream(this);
            return 0;
        }
    }
    return RES_OnLineDecodeSrt();
}

int CResource::OLS_ResWrite(const char* data, int length) {
    if (GetResourceState() == 7) {
        return 0;
    }
    if (IsWriteThrough()) {
        // fwrite can store fewer bytes than asked, for example on a full disk, so any count but
        // the full length is a failure.
        if (m_pWriteFile == nullptr || std::fwrite(data, 1, static_cast<std::size_t>(length), m_pWriteFile) !=
                                           static_cast<std::size_t>(length)) {
            SetResourceState(7);
            OLS_ResClose();
            return 0;
        }
    }
    RES_OnLineDecode(data, length);
    return 1;
}

int CResource::OLS_ResClose() {
    // State 7 must be set before RES_OnLineDecodeEnd runs, or a time stamp would be written for a
    // file that never reached the cache.
    if (IsWriteThrough() && !CloseWriteFile()) {
        SetResourceState(7);
    }
    return RES_OnLineDecodeEnd();
}

int CResource::OLS_ResCancel() {
    if (GetResourceState() == 7) {
        return 0;
    }
    // The state changes before the close, so that RES_OnLineDecodeEnd writes no time stamp.
    SetResourceState(5);
    NotifyObj(1, StateCode(), 5);
    RES_OnLineCancel();
    return OLS_ResClose();
}

void CResource::SendNotifyMessageA(unsigned code, long value) {
    // The list is emptied first, so afterwards it holds only the frames that this one notification
    // touched.
    m_FrameList.Reset();
    // Objects may leave the list while they are told: walk a copy and skip those gone.
    std::vector<CZVMLObj*> objects;
    for (void* p : m_Objects) {
        objects.push_back(static_cast<CZVMLObj*>(p));
    }
    for (CZVMLObj* obj : objects) {
        if (m_Objects.SearchNode(static_cast<void*>(obj)) == nullptr) {
            continue;
        }
        obj->WindowProc(WM_NOTIFY, code, value);
        CFrameObj* frame = obj->GetFrameObj();
        // The object has had its message by now; the test only decides whether its frame is marked
        // for repaint.
        if (frame == nullptr || !frame->IsInCurBackPage(obj)) {
            continue;
        }
        m_FrameList.AddFrame(frame);
        if (obj->GetType() & ZVML_TYPE_CONTAINER) {
            frame->UpdateValidateRect(nullptr);
        } else if (auto* content = dynamic_cast<CContentObj*>(obj);
                   content != nullptr && content->IsVisible()) {
            frame->UpdateValidateRect(&content->GetArea());
        }
    }
}

int CResource::NotifyObj(int repaint, unsigned code, unsigned value) {
    SendNotifyMessageA(code, static_cast<long>(value));
    // SendNotifyMessageA has just filled m_FrameList. With repaint 0, or for these three kinds,
    // the marked frames are not updated here and stay in the list that OnTimer returns.
    if (repaint != 0 && m_wKind != RES_MIDI && m_wKind != RES_WAVE && m_wKind != RES_MOVIE) {
        for (void* p : m_FrameList) {
            static_cast<CFrameObj*>(p)->UpdateValidate();
        }
    }
    return 1;
}
