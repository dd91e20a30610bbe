// content_resource.cpp: loading backs, pages, frame texts, texts and units from a download or the
// cache into the object, frame or unit that asked for them.
#include "zvscore/content_resource.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/container_obj.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/ocl_unit.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include "platform/files/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

// Upper limit for one buffered download, 16 MiB, shared by all resources of this class and checked
// in RES_OnLineDecode.
std::size_t CStrBufResource::s_nMaxBytes = 16u * 1024u * 1024u;

// Returns null if the file cannot be opened or the memory is not available. An empty file gives an
// empty string instead, so callers can tell the two apart. The added zero byte lets the result be
// used as a C string.
std::unique_ptr<char[]> ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[text.size() + 1]);
    if (buffer != nullptr) {
        text.copy(buffer.get(), text.size());
        buffer[text.size()] = '\0';
    }
    return buffer;
}

// The handle is only the address of the string; m_pBuffer remains the owner. Whoever frees the
// buffer must also see that the handle is cleared.
int CStrBufResource::MakeResourceHandle() {
    m_pBuffer = std::make_unique<std::string>();
    SetResourceHandle(reinterpret_cast<long>(m_pBuffer.get()));
    return 1;
}

int CStrBufResource::FreeResourceHandle() {
    m_pBuffer.reset();
    return CResource::FreeResourceHandle();
}

// Collects the pieces of a download and creates the buffer at the first one if needed. Once the
// state is 7, failed, later pieces are dropped.
int CStrBufResource::RES_OnLineDecode(const char* data, int length) {
    if (m_pBuffer == nullptr) {
        MakeResourceHandle();
    }
    if (GetResourceState() == 7) {
        return 0;
    }
    // Checked before appending, so the buffer never grows beyond the limit: 10 MiB held plus a
    // piece of 7 MiB fails. The state is set before the objects are notified, so they already find
    // the failure.
    if (m_pBuffer->size() + static_cast<std::size_t>(length) > s_nMaxBytes) {
        m_pBuffer->clear();
        SetResourceState(7);
        NotifyObj(1, StateCode(), 7);
        return 0;
    }
    m_pBuffer->append(data, static_cast<std::size_t>(length));
    return CResource::RES_OnLineDecode(data, length);
}

// Frees the text and clears the handle, so derived classes must finish using GetBuffer before they
// call this.
int CStrBufResource::RES_OnLineDecodeEnd() {
    m_pBuffer.reset();
    SetResourceHandle(0);
    return CResource::RES_OnLineDecodeEnd();
}

// Releases the first object in the list. As this may be the last release and delete the resource,
// callers do it as their final step and touch no member afterwards.
void CStrBufResource::UnregistLoader() {
    if (GetNodeNum() == 0) {
        return;
    }
    auto* loader = static_cast<CZVMLObj*>(GetObjects()->GetNext(GetObjects()->GetHeadNode()));
    ZVSMgr::GetResourceMgr()->UnregistResource(GetResourceGUID(), loader, 0);
}

// The vector is taken by value because callers pass m_arrLoaders, which would vanish together with
// the resource during the loop.
void CStrBufResource::UnregistLoaders(std::vector<CZVMLObj*> loaders) {
    // Only locals from here on: the last release may delete this resource.
    const short id = GetResourceGUID();
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    for (CZVMLObj* loader : loaders) {
        resources->UnregistResource(id, loader, 0);
    }
}

// A snapshot to iterate over, since loading an object can run scripts that change the list itself.
std::vector<CZVMLObj*> CStrBufResource::WaitingObjects() {
    std::vector<CZVMLObj*> objects;
    for (void* p : *GetObjects()) {
        objects.push_back(static_cast<CZVMLObj*>(p));
    }
    return objects;
}

// Compares addresses only and does not look into the object. The list holds CZVMLObj addresses,
// and with a virtual base a derived pointer may differ, so the search must start from a CZVMLObj
// pointer.
bool CStrBufResource::Holds(CZVMLObj* obj) {
    return GetObjects()->SearchNode(static_cast<void*>(obj)) != nullptr;
}

// Marks the load as failed and deletes the cached file, so that the same unreadable data is not
// picked up again next time.
void CStrBufResource::FailAndDropCacheCopy() {
    SetResourceState(7);
    char path[CCacheMgr::kSlotChars];
    if (GetCacheFile(path)) {
        std::remove(path);
    }
}

// Fills the first waiting object from the archive and starts it. Returns 1, or -3 when nobody
// waits or the archive throws.
int CContainerResource::LoadContainer(CZVMLArchive& ar) {
    if (GetNodeNum() == 0) {
        return -3;
    }
    auto* obj = static_cast<CZVMLObj*>(GetObjects()->GetNext(GetObjects()->GetHeadNode()));
    try {
        ar.Serialize(obj);
    } catch (const CZVMLArchiveException&) {
        return -3;
    }
    // The order matters: the content must be read before the script is initialised, the children
    // get the frame's resource list before the object is entered, and the frame registers window
    // objects last, when all of them exist.
    obj->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    auto* container = dynamic_cast<CContainerObj*>(obj);
    if (m_pFrame != nullptr && container != nullptr) {
        container->BroadcastMessage(WM_OBJ_REGISTRESOURCE,
                                    reinterpret_cast<WPARAM>(m_pFrame->GetResourceList()), 0);
    }
    obj->WindowProc(WM_OBJ_ENTER, 0, 0);
    if (m_pFrame != nullptr) {
        m_pFrame->RegistWndObj();
    }
    return 1;
}

int CContainerResource::RES_OnLineDecodeEnd() {
    const int state = GetResourceState();
    if (state != 5 && state != 7) {
        // The string is built with an explicit size because the data is binary and may contain
        // zero bytes.
        std::stringstream bytes(std::string(GetBuffer() ? GetBuffer() : "", GetBufferSize()));
        CZVMLArchive ar(&bytes, CZVMLArchive::kLoading);
        if (LoadContainer(ar) != 1) {
            FailAndDropCacheCopy();
        }
    }
    CStrBufResource::RES_OnLineDecodeEnd();
    // Comes last, after the base class has finished, because the resource may no longer exist when
    // it returns.
    UnregistLoader();
    return 1;
}

// The cache counterpart of the download path: it reads straight from the file. A file that cannot
// be opened counts as a failed load, just like one with bad content.
int CContainerResource::RES_LocalDecode(const char* path) {
    std::fstream file(path, std::ios::in | std::ios::binary);
    int result = -3;
    if (file) {
        CZVMLArchive ar(&file, CZVMLArchive::kLoading);
        result = LoadContainer(ar);
    }
    if (result == 1) {
        SetResourceState(6);
    } else {
        FailAndDropCacheCopy();
    }
    CResource::RES_LocalDecode(path);
    UnregistLoader();
    return 1;
}

// Gives the text to all waiting frames, but only the first one's result is returned and decides
// the resource's state. The objects to release are gathered in m_arrLoaders: the first in any
// case, the others only if they were given the text.
int CZVSResource::LoadFrameText(const char* text) {
    const std::vector<CZVMLObj*> waiting = WaitingObjects();
    // The first object asked for the load: it is released whatever the text does.
    m_arrLoaders.assign(waiting.begin(), waiting.begin() + (waiting.empty() ? 0 : 1));
    if (waiting.empty() || text == nullptr || text[0] == '\0') {
        return -3;
    }
    int result = -3;
    for (CZVMLObj* obj : waiting) {
        auto* frame = dynamic_cast<CFrameObj*>(obj);
        if (obj == waiting.front()) {
            result = frame != nullptr ? frame->LoadFrame(text) : -3;
        } else if (frame != nullptr && Holds(obj)) {
            frame->LoadFrame(text);
            m_arrLoaders.push_back(obj);
        }
    }
    return result;
}

int CZVSResource::RES_OnLineDecodeEnd() {
    const int state = GetResourceState();
    if (state != 5 && state != 7) {
        // The state is set before the base class call, which also frees the buffer, so the text
        // has to be used up by now.
        SetResourceState(LoadFrameText(GetBuffer()) == 1 ? 6 : 7);
    } else {
        // A cancelled or failed download runs nothing; the one that asked is released.
        const std::vector<CZVMLObj*> waiting = WaitingObjects();
        m_arrLoaders.assign(waiting.begin(), waiting.begin() + (waiting.empty() ? 0 : 1));
    }
    CStrBufResource::RES_OnLineDecodeEnd();
    // Moving the list out leaves nothing to be read from this object while the releases run.
    UnregistLoaders(std::move(m_arrLoaders));
    return 1;
}

int CZVSResource::RES_LocalDecode(const char* path) {
    const std::unique_ptr<char[]> text = ReadWholeFile(path);
    // An unreadable file arrives as a null text, which LoadFrameText turns into -3 and so into
    // state 7.
    SetResourceState(LoadFrameText(text.get()) == 1 ? 6 : 7);
    CResource::RES_LocalDecode(path);
    UnregistLoaders(std::move(m_arrLoaders));
    return 1;
}

// Walks a snapshot and checks before each object that it is still listed, because a frame script
// started for an earlier one may have removed it.
void CTextResource::SetTextToObject(const char* text) {
    for (CZVMLObj* obj : WaitingObjects()) {
        if (Holds(obj)) {
            SetTextTo(obj, text);
        }
    }
}

void CTextResource::SetTextTo(CZVMLObj* obj, const char* text) {
    // For a frame the text is script code: it is stored, initialised and then entered, and nothing
    // is repainted here.
    if (obj->GetType() == ZVML_FRAME) {
        obj->SetScriptCode(text != nullptr ? text : "");
        obj->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
        obj->WindowProc(WM_OBJ_ENTER, 0, 0);
        return;
    }
    auto* field = obj->GetType() == ZVML_FIELD ? dynamic_cast<CFieldObj*>(obj) : nullptr;
    auto* list = obj->GetType() == ZVML_LISTBOX ? dynamic_cast<CListBoxObj*>(obj) : nullptr;
    if (field != nullptr) {
        field->SetTextData(text != nullptr ? text : "");
        field->RecalcArea();
    } else if (list != nullptr) {
        list->SetListBoxItem(text, 1);
        list->RecalcArea();
    } else {
        return;
    }
    // Repainting follows RecalcArea, so it covers the area that belongs to the new text. Objects
    // of other types have already returned above.
    if (CFrameObj* frame = obj->GetFrameObj()) {
        frame->UpdateRect(&dynamic_cast<CContentObj*>(obj)->GetArea());
    }
}

int CTextResource::RES_OnLineDecodeEnd() {
    const int state = GetResourceState();
    // A cancelled or failed download leaves the objects' present text alone. A completed one
    // without data sets an empty text.
    if (state != 5 && state != 7) {
        SetTextToObject(GetBuffer() ? GetBuffer() : "");
    }
    return CStrBufResource::RES_OnLineDecodeEnd();
}

int CTextResource::RES_LocalDecode(const char* path) {
    const std::unique_ptr<char[]> text = ReadWholeFile(path);
    // Only an unreadable file fails. An empty one is a valid text and ends in state 6.
    if (text != nullptr) {
        SetTextToObject(text.get());
        SetResourceState(6);
    } else {
        SetResourceState(7);
    }
    return CResource::RES_LocalDecode(path);
}

// The manager must forget the unit before it is deleted, or it would keep a dangling pointer.
COCLResource::~COCLResource() {
    if (m_pUnit != nullptr) {
        ZVSMgr::GetOCLManager()->ForgetOCLUnit(m_pUnit);
        delete m_pUnit;
    }
}

// The unit is created and registered under the resource's name and id before its data is loaded;
// LoadOCLUnit fills it later. If no unit could be created, loading fails there.
int COCLResource::MakeResourceHandle() {
    COCLManager* units = ZVSMgr::GetOCLManager();
    m_pUnit = units->CreateOCLUnit();
    if (m_pUnit != nullptr) {
        units->AddOCLUnit(GetResourceName(), m_pUnit, GetResourceGUID());
    }
    SetResourceHandle(reinterpret_cast<long>(m_pUnit));
    return 1;
}

int COCLResource::FreeResourceHandle() {
    if (m_pUnit != nullptr) {
        ZVSMgr::GetOCLManager()->ForgetOCLUnit(m_pUnit);
        delete m_pUnit;
        // Cleared so that the destructor does not delete the unit a second time.
        m_pUnit = nullptr;
    }
    return CResource::FreeResourceHandle();
}

// Returns 1 only if the unit read itself completely. Otherwise it is withdrawn from the manager
// but not deleted, since this resource still owns it until the handle is freed or the destructor
// runs.
int COCLResource::LoadOCLUnit(const char* path) {
    std::fstream file(path, std::ios::in | std::ios::binary);
    int result = -3;
    if (file && m_pUnit != nullptr) {
        CZVMLArchive ar(&file, CZVMLArchive::kLoading);
        try {
            result = m_pUnit->Serialization(ar);
        } catch (const CZVMLArchiveException&) {
            result = -3;
        }
    }
    if (result != 1) {
        // The unit leaves the registry; the resource keeps its failed state until it is dropped.
        if (m_pUnit != nullptr) {
            ZVSMgr::GetOCLManager()->ForgetOCLUnit(m_pUnit);
        }
        return -3;
    }
    return 1;
}

// Moves the downloaded file from the image slot of the cache to the unit slot. On success path
// holds the unit slot's name, which the caller then loads from.
bool COCLResource::MoveToUnitSlot(char* path) {
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    char downloaded[CCacheMgr::kSlotChars];
    if (cache->GetIMGCacheFile(downloaded, GetResourceName()) != 1 ||
        cache->GetOCLCacheFile(path, GetResourceName()) != 1) {
        return false;
    }
    std::error_code ec;
    // If both names lead to the same file there is nothing to move, and going on would end by
    // removing the only copy. With the error code, a target that does not exist yet simply counts
    // as different.
    if (fs::equivalent(downloaded, path, ec)) {
        return true;
    }
    std::ifstream in(downloaded, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Closed before the removal below, because some systems refuse to delete an open file.
    in.close();
    // The download is removed only after the new file is completely written, so a failed write
    // leaves the original in place.
    if (!platform::WriteFileAtomically(path, bytes.str())) {
        return false;
    }
    fs::remove(downloaded, ec);
    return true;
}

int COCLResource::RES_OnLineDecodeEnd() {
    const int state = GetResourceState();
    if (state != 5 && state != 7) {
        char path[CCacheMgr::kSlotChars];
        // The path is filled in by the move, so loading may only be tried after it has succeeded.
        // If either step fails, the cached copy is deleted to keep it from being loaded later.
        if (!MoveToUnitSlot(path) || LoadOCLUnit(path) != 1) {
            SetResourceState(7);
            char unitCopy[CCacheMgr::kSlotChars];
            if (GetCacheFile(unitCopy)) {
                std::remove(unitCopy);
            }
        }
    }
    return CResource::RES_OnLineDecodeEnd();
}

int COCLResource::RES_LocalDecode(const char* path) {
    SetResourceState(LoadOCLUnit(path) == 1 ? 6 : 7);
    return CResource::RES_LocalDecode(path);
}
