// record_mgr.h: CRecordMgr, the engine-wide list of registered records that the host link reaches by
// name, and the value type of each object attribute id. Its requests to the host (announce or
// withdraw a push record, ask for a polled record's data) go through IRecordHostLink, which the host
// link fills in.
#pragma once

#include "zvscore/linked_list.h"

#include <string>

class CObjRecord;
class CValList;

class IRecordHostLink {
public:
    virtual void SendPushRecordInfo(const std::string& name, int on) = 0;
    virtual void RequestRecordDataToHost(const std::string& name) = 0;

protected:
    ~IRecordHostLink() = default;
};

class CRecordMgr : public CLinkedList {
public:
    // The value type of an attribute id (0 integer, 2 colour, 3 string), -1 for an unknown id.
    static int GetObjAtrValueType(int id);

    void SetHostLink(IRecordHostLink* link) { m_pHostLink = link; }
    IRecordHostLink* GetHostLink() const { return m_pHostLink; }

    CObjRecord* SearchRecord(const std::string& name) const;
    int RegistRecord(CObjRecord* record);
    int UnregistRecord(CObjRecord* record);
    void OnTimer();
    int PutRecordData(const std::string& name, CValList& values);
    int GetRecordData(const std::string& name, CValList& values);
    int GetRecordInfo(const std::string& name, CValList& values);

private:
    IRecordHostLink* m_pHostLink = nullptr;
};
