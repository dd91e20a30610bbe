// engine_lists.cpp: object, page, back, resource-id and frame lists.
#include "zvscore/engine_lists.h"

#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvml_obj.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"

#include <new>

// Searches, steps through and merges linked lists whose nodes carry untyped pointers, which each
// class casts back to its own element type. The walks written out here end when they come back to
// the head node, which holds no element. Object searches run from the tail, page steps stay within
// the two ends, and the resource list translates between a frame's ids and global ones. The owning
// lists free their elements through DeleteContent, so their destructors call Reset themselves.
CZVMLObj* CObjPtrList::SearchObj(WORD id) const {
    // Going backwards from the tail means that, among objects sharing an id, the one nearest the
    // end is found.
    for (const tagLINKNODE* n = GetHeadNode()->prev; n != GetHeadNode(); n = n->prev) {
        auto* obj = static_cast<CZVMLObj*>(n->data);
        if (obj->GetID() == id) {
            return obj;
        }
    }
    return nullptr;
}

CZVMLObj* CObjPtrList::SearchObj(const std::string& name) const {
    for (const tagLINKNODE* n = GetHeadNode()->prev; n != GetHeadNode(); n = n->prev) {
        auto* obj = static_cast<CZVMLObj*>(n->data);
        if (ZVSUtil::CompareStringA(obj->GetName().c_str(), name.c_str(), -1) == 0) {
            return obj;
        }
    }
    return nullptr;
}

// Reset has to run here, while DeleteContent still resolves to this class; in the base destructor
// a virtual call would no longer reach this override.
COwnedObjPtrList::~COwnedObjPtrList() {
    Reset();
}

// The cast back from void* adjusts nothing, so elements must have been stored as CZVMLObj
// pointers.
void COwnedObjPtrList::DeleteContent(void* data) {
    delete static_cast<CZVMLObj*>(data);
}

// The last page returns itself, so a loop waiting for null would not end there. Null means that
// the argument is null, not a page, or not in this list.
CZVMLObj* CPagePtrList::GetNextPage(CZVMLObj* page) const {
    if (page == nullptr || page->GetType() != ZVML_PAGE) {
        return nullptr;
    }
    const tagLINKNODE* node = SearchNode(page);
    if (node == nullptr) {
        return nullptr;
    }
    return node->next == GetHeadNode() ? page : static_cast<CZVMLObj*>(node->next->data);
}

// Mirrors GetNextPage: the first page is its own predecessor.
CZVMLObj* CPagePtrList::GetPrevPage(CZVMLObj* page) const {
    if (page == nullptr || page->GetType() != ZVML_PAGE) {
        return nullptr;
    }
    const tagLINKNODE* node = SearchNode(page);
    if (node == nullptr) {
        return nullptr;
    }
    return node->prev == GetHeadNode() ? page : static_cast<CZVMLObj*>(node->prev->data);
}

// Pages count from 1 here and nodes from 0, so page 1 is node 0.
CZVMLObj* CPagePtrList::GetPageAt(int n) const {
    if (n <= 0) {
        return nullptr;
    }
    const tagLINKNODE* node = SearchNode(n - 1);
    return node ? static_cast<CZVMLObj*>(node->data) : nullptr;
}

CZVMLObj* CPagePtrList::GetFirstPage() const {
    return static_cast<CZVMLObj*>(GetHeadNode()->next->data);
}

CZVMLObj* CPagePtrList::GetLastPage() const {
    return static_cast<CZVMLObj*>(GetHeadNode()->prev->data);
}

CResourceList::~CResourceList() {
    Reset();
}

void CResourceList::DeleteContent(void* data) {
    delete static_cast<tagRESOURCEINFO*>(data);
}

// Does not look for an existing entry; a caller that wants no duplicates must check first, as
// operator+= does.
int CResourceList::RegistResource(short rid, short gurid) {
    auto* info = new (std::nothrow) tagRESOURCEINFO{rid, gurid};
    if (info == nullptr) {
        return -4;
    }
    // A failed AddNode leaves the entry outside the list, so it must be freed here.
    if (AddNode(info) != 1) {
        delete info;
        return -4;
    }
    return 1;
}

// -1 stands for "not found", so it cannot serve as a real global id.
int CResourceList::ConvertRIDtoGURID(short rid) const {
    for (void* p : *this) {
        const auto* info = static_cast<const tagRESOURCEINFO*>(p);
        if (info->rid == rid) {
            return info->gurid;
        }
    }
    return -1;
}

int CResourceList::ConvertGURIDtoRID(short gurid) const {
    for (void* p : *this) {
        const auto* info = static_cast<const tagRESOURCEINFO*>(p);
        if (info->gurid == gurid) {
            return info->rid;
        }
    }
    return -1;
}

int CResourceList::UnregistResource(short rid) {
    for (tagLINKNODE* n = GetHeadNode()->next; n != GetHeadNode(); n = n->next) {
        if (static_cast<tagRESOURCEINFO*>(n->data)->rid == rid) {
            // Returning at once matters, because the loop would otherwise read the next link of a
            // deleted node. Only the first match is removed.
            DelNode(n);
            return 1;
        }
    }
    return -3;
}

CResourceList& CResourceList::operator+=(const CResourceList& other) {
    if (&other == this) {
        return *this;
    }
    for (void* p : other) {
        const auto* info = static_cast<const tagRESOURCEINFO*>(p);
        // With 1→50 here, merging 1→60, 2→50 and 3→70 skips 2→50 because 50 is known, adds 3→70 as
        // it is, and stores 60→60 because rid 1 is taken. A merged resource's rid can therefore
        // change, so look it up again by its global id.
        if (ConvertGURIDtoRID(info->gurid) != -1) {
            continue;
        }
        if (ConvertRIDtoGURID(info->rid) == -1) {
            RegistResource(info->rid, info->gurid);
        } else {
            RegistResource(info->gurid, info->gurid);
        }
    }
    return *this;
}

int CResourceList::Save(std::ostream& out) const {
    static constexpr const char* kNames[] = {"BK", "PG", "IM", "LB", "FL", "SR", "MD", "WV", "AV", "M3"};
    for (void* p : *this) {
        const auto* info = static_cast<const tagRESOURCEINFO*>(p);
        const CResource* resource = ZVSMgr::GetResourceMgr()->SearchResource(info->gurid);
        // Types above 9 have no entry in kNames, so they are left out, as are ids the resource
        // manager does not find.
        if (resource == nullptr || resource->GetResourceType() > 9) {
            continue;
        }
        out << kNames[resource->GetResourceType()] << " = " << resource->GetResourceName() << ", "
            << info->rid;
        if (resource->GetResourceTimeStamp()[0] != '\0') {
            out << ", " << resource->GetResourceTimeStamp();
        }
        out << "\r\n";
    }
    return 1;
}

// Returns 1 whether the frame was added or already present.
int CFrameList::AddFrame(CFrameObj* frame) {
    if (SearchNode(static_cast<void*>(frame)) == nullptr) {
        AddNode(static_cast<void*>(frame));
    }
    return 1;
}

// Going through AddFrame keeps frames found in both lists from appearing twice.
CFrameList& CFrameList::operator+=(const CFrameList& other) {
    for (void* p : other) {
        AddFrame(static_cast<CFrameObj*>(p));
    }
    return *this;
}
