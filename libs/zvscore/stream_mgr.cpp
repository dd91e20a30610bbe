// stream_mgr.cpp: the download queue, its requests to the host and the routing of data parts.
#include "zvscore/stream_mgr.h"

#include "zvscore/browser_interface.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/resource.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include <cstdio>
#include <new>
#include <vector>

// Queues resources for download and gives each an id, by which the host's data parts find their
// way back to it. RegistStream adds an entry and asks the host for the file at once if the queue
// was empty or the transfer type is 1; PutDataToResource feeds the arriving parts to the resource.
// Calls into a resource may take its entry out of the queue, so entries are looked up again
// afterwards. UnregistStream requests nothing further: under type 0, Resume asks for the next
// head. The resource's waiting flag marks requested entries, and Cancel(-2) relies on it.
CStreamMgr::~CStreamMgr() {
    // Emptied here because, once this destructor has finished, a virtual call no longer reaches
    // this class's DeleteContent.
    Reset();
}

void CStreamMgr::DeleteContent(void* data) {
    auto* entry = static_cast<tagSTREAMINFO*>(data);
    // The node is already out of the list, so the cancel's own leaving finds nothing to take out.
    if (entry->resource != nullptr && entry->resource->GetResourceState() == 3) {
        entry->resource->OLS_ResCancel();
    }
    // Only the queue entry is freed; the resource belongs to someone else.
    delete entry;
}

tagSTREAMINFO* CStreamMgr::SearchStream(CResource* resource) const {
    for (void* p : *this) {
        auto* entry = static_cast<tagSTREAMINFO*>(p);
        if (entry->resource == resource) {
            return entry;
        }
    }
    return nullptr;
}

tagSTREAMINFO* CStreamMgr::SearchStream(int streamId) const {
    for (void* p : *this) {
        auto* entry = static_cast<tagSTREAMINFO*>(p);
        if (entry->id == streamId) {
            return entry;
        }
    }
    return nullptr;
}

// The queue must not be empty: both callers here test GetNodeNum first.
tagSTREAMINFO* CStreamMgr::GetFirstStream() const {
    return static_cast<tagSTREAMINFO*>(GetHeadNode()->next->data);
}

// Returns the new id, or -1 with nothing left queued. A resource already in the queue is not
// looked for, so it would get a second entry.
int CStreamMgr::AddStream(CResource* resource) {
    auto* entry = new (std::nothrow) tagSTREAMINFO;
    if (entry == nullptr) {
        return -1;
    }
    m_nNextID = m_nNextID > 0x7FFF ? 0 : m_nNextID + 1;
    entry->id = m_nNextID;
    entry->resource = resource;
    if (AddNode(static_cast<void*>(entry)) < 0) {
        delete entry;
        return -1;
    }
    return entry->id;
}

int CStreamMgr::DelStream(CResource* resource) {
    tagSTREAMINFO* entry = SearchStream(resource);
    if (entry == nullptr) {
        return -2;
    }
    DelNode(static_cast<void*>(entry));
    return 1;
}

void CStreamMgr::Request(const tagSTREAMINFO* entry) {
    m_wTransStat = 1;
    CResource* resource = entry->resource;
    // Resource and id are read out first, so the entry is not touched once the calls below begin.
    const int id = entry->id;
    // Set before the host is asked, so that an answer given inside that call is not overwritten
    // afterwards.
    resource->SetWaitingState(1);
    ZVSMgr::GetBrwIntface()->RequestFileToHost(id, resource->GetResourceType(), resource->GetResourceName());
}

// Returns 1 once the resource is queued, even if its request has not gone out, and -3 if it could
// not be queued.
int CStreamMgr::RegistStream(CResource* resource) {
    // Taken before AddStream, which would make the count at least 1.
    const bool wasEmpty = GetNodeNum() == 0;
    const int id = AddStream(resource);
    if (id < 0) {
        return -3;
    }
    if (!wasEmpty && m_wTransType != 1) {
        return 1;
    }
    Request(SearchStream(id));
    return 1;
}

// The status drops to 0 and Request raises it to 1 again, so it stays 0 only when nothing is
// queued.
void CStreamMgr::RequestFirstStream() {
    m_wTransStat = 0;
    if (GetNodeNum() == 0) {
        return;
    }
    Request(GetFirstStream());
}

// Returns 1 even for null or for a resource that is not queued; the latter still has its waiting
// flag cleared.
int CStreamMgr::UnregistStream(CResource* resource) {
    if (resource == nullptr) {
        return 1;
    }
    DelStream(resource);
    resource->SetWaitingState(0);
    return 1;
}

int CStreamMgr::UnregistStream(int streamId) {
    tagSTREAMINFO* entry = SearchStream(streamId);
    if (entry == nullptr) {
        return -2;
    }
    return UnregistStream(entry->resource);
}

// Returns -2 for an unknown id, otherwise 1, whether or not the resource accepted the data.
int CStreamMgr::PutDataToResource(int streamId, int part, const char* data, long size) {
    tagSTREAMINFO* entry = SearchStream(streamId);
    if (entry == nullptr) {
        return -2;
    }
    CResource* resource = entry->resource;
    resource->SetWaitingState(0);
    const bool bytes = data != nullptr && size != 0;
    switch (part) {
    case 0:
        // A failed open ends the download and takes the entry out; the resource stays.
        if (resource->OLS_ResOpen(static_cast<int>(size)) == 1 && bytes) {
            resource->OLS_ResWrite(data, static_cast<int>(size));
        }
        // The entry may have gone during the open or write, so the queue is searched by resource
        // instead of using the old pointer.
        if (SearchStream(resource) != nullptr) {
            resource->SetWaitingState(1);
        }
        break;
    case 1:
        if (bytes) {
            resource->OLS_ResWrite(data, static_cast<int>(size));
        }
        if (SearchStream(resource) != nullptr) {
            resource->SetWaitingState(1);
        }
        break;
    case 2:
        // The close may delete the resource; nothing touches it afterwards.
        if (bytes && resource->OLS_ResWrite(data, static_cast<int>(size)) == 0 &&
            SearchStream(resource) == nullptr) {
            break;
        }
        resource->OLS_ResClose();
        break;
    default:
        break;
    }
    return 1;
}

int CStreamMgr::StopTransferResource(CResource* resource) {
    tagSTREAMINFO* entry = resource != nullptr ? SearchStream(resource) : nullptr;
    if (entry == nullptr) {
        return -2;
    }
    // Copied because Cancel searches by id again; if the host callback has already removed the
    // entry, that search finds nothing.
    const int id = entry->id;
    ZVSMgr::GetBrwIntface()->OnCancelTransfer(id);
    char path[CCacheMgr::kSlotChars];
    if (resource->GetCacheFile(path)) {
        std::remove(path);
    }
    Cancel(id);
    return 1;
}

// -1 empties the queue, -2 drops the entries whose resource is not waiting, and an id cancels that
// stream. With type 0 and three entries of which only the head is requested, -2 removes the two
// behind it.
void CStreamMgr::Cancel(int what) {
    if (what < 0) {
        ZVSMgr::GetSystemInfo()->SetInputWait(0);
    }
    if (what == -2) {
        // Collected first, since deleting nodes inside the loop would pull the list from under its
        // iterator.
        std::vector<tagSTREAMINFO*> waiting;
        for (void* p : *this) {
            auto* entry = static_cast<tagSTREAMINFO*>(p);
            if (!entry->resource->IsWaitingState()) {
                waiting.push_back(entry);
            }
        }
        for (tagSTREAMINFO* entry : waiting) {
            DelNode(static_cast<void*>(entry));
        }
    } else if (what == -1) {
        Reset();
    } else if (tagSTREAMINFO* entry = SearchStream(what)) {
        entry->resource->OLS_ResCancel();
    }
}

// Under type 1 each request went out on registration, so there is nothing to start.
void CStreamMgr::Resume() {
    if (m_wTransType == 0) {
        RequestFirstStream();
    }
}

CResource* CStreamMgr::GetResource(int streamId) const {
    if (streamId == -1) {
        return GetNodeNum() == 0 ? nullptr : GetFirstStream()->resource;
    }
    const tagSTREAMINFO* entry = SearchStream(streamId);
    return entry != nullptr ? entry->resource : nullptr;
}

long CStreamMgr::GetResRevBytes(int streamId) const {
    const CResource* resource = GetResource(streamId);
    return resource != nullptr ? resource->GetResourceReceiveBytes() : -2;
}

int CStreamMgr::GetResourceType(int streamId) const {
    const CResource* resource = GetResource(streamId);
    return resource != nullptr ? resource->GetResourceType() : -2;
}

const char* CStreamMgr::GetResourceName(int streamId) const {
    const CResource* resource = GetResource(streamId);
    return resource != nullptr ? resource->GetResourceName() : nullptr;
}

// Returns -1 for a resource that is not queued; test for it before passing the result to
// GetResource, where -1 means the head.
int CStreamMgr::GetStreamID(CResource* resource) const {
    const tagSTREAMINFO* entry = SearchStream(resource);
    return entry != nullptr ? entry->id : -1;
}

int CStreamMgr::IsStreamTransfer() const {
    for (void* p : *this) {
        if (static_cast<tagSTREAMINFO*>(p)->resource->GetResourceState() == 3) {
            return 1;
        }
    }
    return 0;
}
