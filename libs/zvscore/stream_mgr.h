// stream_mgr.h: CStreamMgr, the download queue: resources the cache cannot supply, in request order,
// each with a stream id (1, 2, ... 32768, 0, 1, ...) that the host's data parts name. With transfer
// type 0 one request is out at a time and the next goes when the previous ends; with type 1 every
// request goes out when queued. Its length is the number of downloads pending.
#pragma once

#include "zvscore/linked_list.h"

class CResource;

struct tagSTREAMINFO {
    int id = 0;
    CResource* resource = nullptr; // not owned
};

class CStreamMgr : public CLinkedList {
public:
    ~CStreamMgr() override;
    void DeleteContent(void* data) override;

    int RegistStream(CResource* resource);
    int UnregistStream(CResource* resource);
    int UnregistStream(int streamId);
    int PutDataToResource(int streamId, int part, const char* data, long size);
    int StopTransferResource(CResource* resource);
    void Cancel(int what);
    void Resume();

    // streamId -1 is the head of the queue.
    CResource* GetResource(int streamId) const;
    long GetResRevBytes(int streamId) const;
    int GetResourceType(int streamId) const;
    const char* GetResourceName(int streamId) const;
    int GetStreamID(CResource* resource) const;
    int IsStreamTransfer() const;
    int GetStreamNum() const { return GetNodeNum(); }
    int GetTransType() const { return m_wTransType; }
    void SetTransType(int type) { m_wTransType = static_cast<WORD>(type); }
    int GetTransStat() const { return m_wTransStat; }
    void SetTransStat(int stat) { m_wTransStat = static_cast<WORD>(stat); }

    int AddStream(CResource* resource);
    int DelStream(CResource* resource);
    tagSTREAMINFO* SearchStream(CResource* resource) const;
    tagSTREAMINFO* SearchStream(int streamId) const;
    tagSTREAMINFO* GetFirstStream() const;
    void RequestFirstStream();

private:
    void Request(const tagSTREAMINFO* entry);

    int m_nNextID = 0;
    WORD m_wTransType = 0;
    WORD m_wTransStat = 0;
};
