// ocl_unit.cpp: reading unit files and the registry of units.
#include "zvscore/ocl_unit.h"

#include "zvscore/container_obj.h"
#include "zvscore/content_obj.h"
#include "zvscore/obj_record.h"
#include "zvscore/object_mgr.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <new>

// Loads a unit from an archive into a root object, its records and its resources, and keeps the
// list through which units are found by name. Serialization builds the root from the head bytes,
// creates the named resources, reads the root and then sends it two messages. The manager's
// entries point at units without owning them; removing an entry normally releases the resource
// behind it, while ForgetOCLUnit suppresses that release through a shared flag.
COCLUnit::~COCLUnit() {
    // The root and the records go first, so that the unit's own objects are gone before its
    // resources are offered for deletion below.
    delete m_pRoot;
    m_pOwnRecords.reset();
    // The unit's resources go with it unless objects still use them.
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    for (void* p : m_ResourceList) {
        resources->DeleteResource(static_cast<tagRESOURCEINFO*>(p)->gurid);
    }
    m_ResourceList.Reset();
}

int COCLUnit::SetOCLHead(const tagOCLHEAD* head) {
    m_Head = *head;
    // The type code is stored low byte first: bytes 5 and 6 holding 0x08 and 0x10 give 0x1008, for
    // which the factory makes a CRectObj.
    const auto type = static_cast<WORD>(head->bytes[5] | (head->bytes[6] << 8));
    CZVMLObj* root = ZVSMgr::GetObjectMgr()->CreateObject(type);
    if (root == nullptr) {
        return -2;
    }
    delete m_pRoot;
    m_pRoot = root;
    m_pOwnRecords.reset();
    // A container whose code has the top bit set lends its own record list; for other roots the
    // unit allocates one. m_pRecords is a plain pointer to whichever applies, and m_pOwnRecords
    // being null later tells Serialization which case holds.
    if (auto* container = dynamic_cast<CContainerObj*>(root); container != nullptr && (type & 0x8000)) {
        m_pRecords = container->GetRecordList();
    } else {
        m_pOwnRecords = std::make_unique<CObjRecordList>();
        m_pRecords = m_pOwnRecords.get();
    }
    return 1;
}

int COCLUnit::Serialization(CZVMLArchive& ar) {
    if (!ar.IsLoading()) {
        return -1;
    }
    tagOCLHEAD head;
    ar.Read(head.bytes, sizeof head.bytes);
    if (SetOCLHead(&head) != 1) {
        return -2;
    }
    WORD count = 0;
    ar >> count;
    // An entry takes at least its id, its kind and its name's length byte.
    ar.Require(static_cast<std::size_t>(count) * 4);
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    for (WORD i = 0; i < count; ++i) {
        WORD rid = 0;
        BYTE kind = 0;
        std::string name;
        ar >> rid >> kind >> name;
        const short gurid = resources->CreateResource(-1, kind, name.c_str(), nullptr, 0);
        // The entry's fields have been read by now, so a resource that could not be created is
        // left out without losing the place in the stream. For the others the list ties the file's
        // RID to the global id.
        if (gurid >= 0) {
            m_ResourceList.RegistResource(static_cast<short>(rid), gurid);
        }
    }
    ar.Serialize(m_pRoot);
    // A root that lends its record list supplies its own id range, and no further list is read.
    // Otherwise the record list follows in the stream and the range shrinks to the root's single
    // id.
    if (auto* container = dynamic_cast<CContainerObj*>(m_pRoot);
        container != nullptr && m_pOwnRecords == nullptr) {
        m_wMinOID = container->GetMinOID();
        m_wMaxOID = container->GetMaxOID();
    } else {
        m_pRecords->Serialization(ar);
        m_wMinOID = m_wMaxOID = m_pRoot->GetID();
    }
    const WORD type = m_pRoot->GetType();
    // Pages and backs keep the default area of 600 by 335; other content objects replace it with
    // their own.
    if (type != ZVML_PAGE && type != ZVML_BACK) {
        if (auto* content = dynamic_cast<CContentObj*>(m_pRoot)) {
            m_rcArea = content->GetArea();
        }
    }
    m_pRoot->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    // The message carries the address of the list filled above, so it has to come after the
    // resource loop.
    m_pRoot->WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(&m_ResourceList), 0);
    return 1;
}

COCLManager::~COCLManager() {
    // The list is emptied here because virtual calls made from the base destructor would no longer
    // reach this class's DeleteContent.
    Reset();
}

void COCLManager::DeleteContent(void* data) {
    auto* entry = static_cast<tagOCLUNITINFO*>(data);
    // The id is copied out first, since the entry is deleted before the resource is released.
    const short id = entry->resourceId;
    delete entry;
    if (m_bRelease) {
        ZVSMgr::GetResourceMgr()->UnregistResource(id, nullptr, 0);
    }
}

// The comparison is exact and case-sensitive, so callers must pass the name in the form it was
// registered in. A null name finds nothing.
tagOCLUNITINFO* COCLManager::SearchEntry(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (void* p : *this) {
        auto* entry = static_cast<tagOCLUNITINFO*>(p);
        if (entry->name == name) {
            return entry;
        }
    }
    return nullptr;
}

int COCLManager::RegistOCLUnit(const char* name, const char* stamp) {
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    const short id = resources->CreateResource(-1, RES_OCL, name, stamp, 0);
    if (id >= 0) {
        resources->RegistResource(id, nullptr);
    }
    return 1;
}

COCLUnit* COCLManager::SearchOCLUnit(const char* name) const {
    const tagOCLUNITINFO* entry = SearchEntry(name);
    if (entry == nullptr) {
        return nullptr;
    }
    // A unit still loading is not there yet.
    const CResource* resource = ZVSMgr::GetResourceMgr()->SearchResource(entry->resourceId);
    return resource != nullptr && resource->GetResourceState() == 6 ? entry->unit : nullptr;
}

// Unlike the search by name, this does not look at the resource's state, so the unit returned may
// not have finished loading.
COCLUnit* COCLManager::SearchOCLUnit(int n) const {
    const tagLINKNODE* node = SearchNode(n);
    return node != nullptr ? static_cast<tagOCLUNITINFO*>(node->data)->unit : nullptr;
}

// Addresses are compared and the unit is not dereferenced, so a pointer to a unit that has already
// been destroyed can be passed.
int COCLManager::IsValidOCLUnit(COCLUnit* unit) const {
    for (void* p : *this) {
        if (static_cast<tagOCLUNITINFO*>(p)->unit == unit) {
            return 1;
        }
    }
    return 0;
}

int COCLManager::AddOCLUnit(const char* name, COCLUnit* unit, short resourceId) {
    // A name that is already listed has its entry updated in place, which keeps one entry per
    // name.
    if (tagOCLUNITINFO* entry = SearchEntry(name)) {
        entry->unit = unit;
        entry->resourceId = resourceId;
        return 1;
    }
    auto* entry = new (std::nothrow) tagOCLUNITINFO{name != nullptr ? name : "", resourceId, unit};
    if (entry == nullptr) {
        return -4;
    }
    const int result = AddNode(static_cast<void*>(entry));
    // The list did not take the entry, so it is still owned here and must be freed.
    if (result < 0) {
        delete entry;
    }
    return result;
}

int COCLManager::DelOCLUnit(const char* name) {
    tagOCLUNITINFO* entry = SearchEntry(name);
    return entry == nullptr ? -3 : DelNode(static_cast<void*>(entry));
}

COCLUnit* COCLManager::CreateOCLUnit() {
    return new (std::nothrow) COCLUnit;
}

// With the flag off, DeleteContent frees the entry and leaves the resource alone. The walk covers
// the whole ring up to the head node, so a unit listed under several names loses all of them. The
// unit itself is not deleted.
void COCLManager::ForgetOCLUnit(COCLUnit* unit) {
    m_bRelease = false;
    for (tagLINKNODE* node = GetHeadNode()->next; node != GetHeadNode();) {
        // The successor is saved first because removing the node makes its own link unusable.
        tagLINKNODE* next = node->next;
        if (static_cast<tagOCLUNITINFO*>(node->data)->unit == unit) {
            DelNode(node);
        }
        node = next;
    }
    m_bRelease = true;
}
