// obj_record.h: records, named lists of object attributes that a container carries in the object
// stream. The host can push values into them, ask for them, or have a record polled; each record
// registers itself with the record manager when it is read and leaves it when it is destroyed.
#pragma once

#include "zvscore/linked_list.h"

#include <string>

class CObjRecordList;
class CValList;
class CZVMLArchive;
class CZVMLObj;

struct tagOBJFIELD {
    WORD oid = 0;
    WORD attr = 0;
    WORD index = 0;
};

class CObjFieldList : public CLinkedList {
public:
    ~CObjFieldList() override;
    void DeleteContent(void* data) override;

    int AddField(WORD oid, WORD attr, WORD index);
    int GetField(int n, WORD& oid, WORD& attr, WORD& index) const;
    void RemakingObjectID(WORD newBase, WORD oldBase);
    void Copy(const CObjFieldList& other);
};

// Mode bits 6-7.
constexpr BYTE ZVS_RECORD_PUSH = 0x80;
constexpr BYTE ZVS_RECORD_POLL = 0x40;

class CObjRecord {
public:
    CObjRecord() = default;
    virtual ~CObjRecord();
    CObjRecord(const CObjRecord&) = delete;
    CObjRecord& operator=(const CObjRecord&) = delete;

    int Serialization(CZVMLArchive& ar);
    void AddFields(const CObjRecord& other);
    void Copy(const CObjRecord& other);
    bool IsInCurBackPage() const;
    // Whether the frame's window is on screen (a frame without a window counts as shown): a polled
    // record stays quiet while the presentation is hidden behind another service.
    bool IsShown() const;
    void PutRecordData(CValList& values);
    void GetRecordData(CValList& values);
    void GetRecordInfo(CValList& values) const;
    void OnTimer();

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    BYTE GetMode() const { return m_byMode; }
    void SetMode(BYTE mode) { m_byMode = mode; }
    DWORD GetInterval() const { return m_dwInterval; }
    void SetInterval(DWORD interval) { m_dwInterval = interval; }
    bool IsPush() const { return (m_byMode & 0xC0) == ZVS_RECORD_PUSH; }
    bool IsPolled() const { return (m_byMode & 0xC0) == ZVS_RECORD_POLL; }
    CObjFieldList* GetFields() { return &m_Fields; }
    const CObjFieldList* GetFields() const { return &m_Fields; }
    CObjRecordList* GetOwner() const { return m_pOwner; }
    void SetOwner(CObjRecordList* owner) { m_pOwner = owner; }

private:
    std::string m_strName;
    BYTE m_byMode = 0;
    DWORD m_dwInterval = 0;
    CObjFieldList m_Fields;
    CObjRecordList* m_pOwner = nullptr;
    WORD m_wTickCount = 0;
};

class CObjRecordList : public CLinkedList {
public:
    ~CObjRecordList() override;
    void DeleteContent(void* data) override;

    int AddRecord(CObjRecord* record);
    int DelRecord(int n);
    CObjRecord* SearchRecord(const std::string& name) const;
    void RemakingObjectID(WORD newBase, WORD oldBase);
    CObjRecordList& operator+=(const CObjRecord& record);
    CObjRecordList& operator+=(const CObjRecordList& other);
    CObjRecordList& operator=(const CObjRecordList& other);
    int Serialization(CZVMLArchive& ar);

    CZVMLObj* GetOwnerObj() const { return m_pOwnerObj; }
    void SetOwnerObj(CZVMLObj* obj) { m_pOwnerObj = obj; }

private:
    CZVMLObj* m_pOwnerObj = nullptr;
};
