// resource_mgr.cpp: the resource registry, its factory and the deferred release.
#include "zvscore/resource_mgr.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/content_resource.h"
#include "zvscore/image_resource.h"
#include "zvscore/media_ops.h"
#include "zvscore/media_resource.h"
#include "zvscore/mp3_resource.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/zvs_mgr.h"

#include "tunedeck/mp3_play.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

// Keeps resources in one list, each under an upper-case name and a numeric id, and decides when
// they are created, shared and destroyed. CreateResource hands out the id, and RegistResource uses
// it to join an object, the first of which starts the load. UnregistResource sends the release
// through the message window if there is one; the window procedure passes it to
// UnregistResourceFromMessage, and when the last object leaves, the resource asks DeleteResource
// to remove it. The same window also forwards the end-of-play messages of MCI and the MP3 player.
LRESULT CWndResMsg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ZVS_UNREGISTRESOURCE) {
        return ZVSMgr::GetResourceMgr()->UnregistResourceFromMessage(static_cast<short>(wParam),
                                                                     reinterpret_cast<CZVMLObj*>(lParam));
    }
    if (msg == MM_MCINOTIFY) {
        return DispatchMCINotify(wParam, lParam);
    }
    if (msg == WM_MP3_END) {
        return OnMP3End(wParam);
    }
    return 0;
}

CResourceMgr::CResourceMgr() = default;

CResourceMgr::~CResourceMgr() {
    // This must happen here: once this destructor has ended, the base class destructor can no
    // longer reach the DeleteContent of this class.
    Reset();
    m_pWnd.reset();
}

CMP3Play* CResourceMgr::GetMP3Play() {
    if (m_pMP3 == nullptr) {
        m_pMP3 = std::make_unique<CMP3Play>();
    }
    return m_pMP3.get();
}

void CResourceMgr::DeleteContent(void* data) {
    auto* resource = static_cast<CResource*>(data);
    // Out of the queue first, while the whole resource is there to be cancelled.
    ZVSMgr::GetStreamMgr()->UnregistStream(resource);
    resource->Reset();
    delete resource;
}

void CResourceMgr::Reset() {
    std::vector<CResource*> all;
    while (GetNodeNum() != 0) {
        tagLINKNODE* node = GetHeadNode()->prev;
        all.push_back(static_cast<CResource*>(node->data));
        // The node gives up its pointer before it goes, because the resource must live on in the
        // vector until the list is empty. Only then does the second loop delete, so a release made
        // meanwhile finds no entry.
        node->data = nullptr;
        DelNode(node);
    }
    for (CResource* resource : all) {
        DeleteContent(resource);
    }
}

CResource* CResourceMgr::MakeResource(int kind) {
    switch (kind) {
    case RES_BACK:
    case RES_PAGE:
        // With nothrow a failed allocation gives null, which CreateResource turns into -1.
        return new (std::nothrow) CContainerResource;
    case RES_LISTTEXT:
    case RES_FIELDTEXT:
    case RES_SCRIPT:
        return new (std::nothrow) CTextResource;
    case RES_OCL:
        return new (std::nothrow) COCLResource;
    case RES_FRAME:
        return new (std::nothrow) CZVSResource;
    case RES_IMAGE:
        return new (std::nothrow) CImageResource;
    case RES_MIDI:
        return new (std::nothrow) CMIDIResource;
    case RES_WAVE:
        return new (std::nothrow) CWaveResource;
    case RES_MP3:
        return new (std::nothrow) CMP3Resource;
    default:
        // Kind 8 has no class.
        return nullptr;
    }
}

short CResourceMgr::CreateResource(short id, int kind, const char* name, const char* stamp, int clip) {
    if (!CCacheMgr::IsSafeName(name)) {
        return -1;
    }
    std::string upper(name);
    // SearchResource compares exactly, so "logo.gif" and "Logo.GIF" share one resource only
    // because of this step. Whoever searches by name must pass it in upper case.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (CResource* existing = SearchResource(upper.c_str())) {
        // The id is read first because the new stamp may notify objects, and these may release the
        // resource. For a known name the requested id, kind and clip flag are ignored, so the
        // result can differ from the id asked for.
        const short gurid = existing->GetResourceGUID();
        existing->ResetResourceTimeStamp(stamp);
        return gurid;
    }
    CResource* resource = MakeResource(kind);
    if (resource == nullptr) {
        return -1;
    }
    resource->SetResourceType(kind);
    // A negative or taken id is replaced. A free id below 0x7000 is kept and moves the counter up:
    // after id 20 the search goes on at 21. An id such as 0x7001 is kept without moving it.
    if (id < 0 || SearchResource(id) != nullptr) {
        id = NextFreeGURID();
    } else if (id < 0x7000 && id > m_nLastGURID) {
        m_nLastGURID = id;
    }
    // Until AddNode succeeds the resource belongs to this method, so either failure deletes it
    // here.
    if (id < 0 || AddNode(static_cast<void*>(resource)) < 0) {
        delete resource;
        return -1;
    }
    // The name must be set before SetClipResource, which starts the load and builds the cache path
    // from it.
    resource->RegistResourceInfo(id, upper.c_str(), stamp);
    if (clip != 0) {
        resource->SetClipResource();
    }
    return id;
}

short CResourceMgr::NextFreeGURID() {
    // Ids run up to 0x6FFF (0x7000 and above belong to frame texts); past that they start again at the
    // lowest free one, so that a long session never hands out a negative or a taken id.
    for (int tries = 0; tries < 0x7000; ++tries) {
        // The counter starts at 0, so the first id is 1, and 0 comes up only after the wrap. The
        // 0x7000 tries visit each id from 0 to 0x6FFF once, so -1 means that all are taken.
        m_nLastGURID = m_nLastGURID >= 0x6FFF ? 0 : m_nLastGURID + 1;
        if (SearchResource(static_cast<short>(m_nLastGURID)) == nullptr) {
            return static_cast<short>(m_nLastGURID);
        }
    }
    return -1;
}

int CResourceMgr::DeleteResource(short id) {
    CResource* resource = SearchResource(id);
    // A resource that still has objects stays; the result is 0 either way.
    if (resource != nullptr && resource->GetNodeNum() == 0) {
        DelNode(static_cast<void*>(resource));
    }
    return 0;
}

int CResourceMgr::RegistResource(short id, CZVMLObj* obj) {
    CResource* resource = SearchResource(id);
    if (resource == nullptr) {
        return -3;
    }
    resource->AddObj(obj);
    return 1;
}

int CResourceMgr::UnregistResource(short id, CZVMLObj* obj, int post) {
    if (id == -1) {
        return -2;
    }
    if (m_pWnd != nullptr) {
        // The id travels as 16 bits and WindowProc casts it back to short, so -2 goes as 0xFFFE
        // and arrives as -2.
        const auto wParam = static_cast<WPARAM>(static_cast<WORD>(id));
        const auto lParam = reinterpret_cast<LPARAM>(obj);
        // A posted release leaves the object listed until the message is handled; a sent one is
        // done before this method returns.
        if (post != 0) {
            m_pWnd->PostMessage(WM_ZVS_UNREGISTRESOURCE, wParam, lParam);
        } else {
            m_pWnd->SendMessage(WM_ZVS_UNREGISTRESOURCE, wParam, lParam);
        }
        return 1;
    }
    UnregistResourceFromMessage(id, obj);
    return 1;
}

int CResourceMgr::UnregistResourceFromMessage(short id, CZVMLObj* obj) {
    // An unknown id is ignored, since a posted release can arrive after its resource has gone.
    if (CResource* resource = SearchResource(id)) {
        resource->DelObj(obj);
    }
    return 1;
}

CResource* CResourceMgr::SearchResource(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (void* p : *this) {
        auto* resource = static_cast<CResource*>(p);
        if (std::strcmp(resource->GetResourceName(), name) == 0) {
            return resource;
        }
    }
    return nullptr;
}

CResource* CResourceMgr::SearchResource(short id) const {
    for (void* p : *this) {
        auto* resource = static_cast<CResource*>(p);
        if (resource->GetResourceGUID() == id) {
            return resource;
        }
    }
    return nullptr;
}

int CResourceMgr::CreateWndResMsg() {
    if (m_nWndUsers++ == 0) {
        m_pWnd = std::make_unique<CWndResMsg>();
    }
    return 1;
}

int CResourceMgr::DeleteWndResMsg() {
    // The window is shared by count: the first user makes it and the last one destroys it. The
    // test for more than 0 keeps a surplus call from driving the count negative.
    if (m_nWndUsers > 0 && --m_nWndUsers == 0) {
        m_pWnd.reset();
    }
    return 1;
}

IZVSMediaOps* CResourceMgr::SetMediaOps(IZVSMediaOps* ops) {
    IZVSMediaOps* previous = m_pMedia;
    m_pMedia = ops;
    return previous;
}
