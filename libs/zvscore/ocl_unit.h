// ocl_unit.h: object units. A unit is a reusable piece of presentation in a file of its own: one
// root object (a single object, a group, a page or a back) with the resources its objects use and
// its object records. COCLManager is the engine-wide registry of loaded units by name (the upper-case
// file name); COCLUnit is one unit in memory and the reader of the unit file:
//   8 head bytes (bytes 5-6: the root's type code), u16 resource count, per resource u16 RID, u8
//   kind and a string name, the root's object record, and for a root that is not a container its
//   record list.
#pragma once

#include "zvscore/engine_lists.h"
#include "zvscore/obj_record.h"
#include "zvscore/zvs_types.h"

#include <memory>
#include <string>

class CZVMLArchive;
class CZVMLObj;

struct tagOCLHEAD {
    BYTE bytes[8] = {};
};

class COCLUnit {
public:
    COCLUnit() = default;
    ~COCLUnit();
    COCLUnit(const COCLUnit&) = delete;
    COCLUnit& operator=(const COCLUnit&) = delete;

    // Reads the unit (a loading archive); 1 on success. Archive errors propagate.
    int Serialization(CZVMLArchive& ar);
    int SetOCLHead(const tagOCLHEAD* head);

    CZVMLObj* GetZVMLObj() const { return m_pRoot; }
    CObjRecordList* GetObjRecordList() const { return m_pRecords; }
    CResourceList* GetResourceList() { return &m_ResourceList; }
    WORD GetMinOID() const { return m_wMinOID; }
    WORD GetMaxOID() const { return m_wMaxOID; }
    const RECT* GetObjArea() const { return &m_rcArea; }
    const tagOCLHEAD* GetOCLHead() const { return &m_Head; }

private:
    CZVMLObj* m_pRoot = nullptr;
    CObjRecordList* m_pRecords = nullptr;
    std::unique_ptr<CObjRecordList> m_pOwnRecords;
    CResourceList m_ResourceList;
    WORD m_wMinOID = 0xFFFF;
    WORD m_wMaxOID = 0;
    RECT m_rcArea{0, 0, 600, 335};
    tagOCLHEAD m_Head;
};

struct tagOCLUNITINFO {
    std::string name;
    short resourceId = -1;
    COCLUnit* unit = nullptr; // owned by its resource
};

class COCLManager : public CLinkedList {
public:
    ~COCLManager() override;
    // Removing an entry releases its resource.
    void DeleteContent(void* data) override;

    int RegistOCLUnit(const char* name, const char* stamp);
    COCLUnit* SearchOCLUnit(const char* name) const;
    COCLUnit* SearchOCLUnit(int n) const;
    int IsValidOCLUnit(COCLUnit* unit) const;
    int AddOCLUnit(const char* name, COCLUnit* unit, short resourceId);
    int DelOCLUnit(const char* name);
    COCLUnit* CreateOCLUnit();
    // The unit's resource drops it (its load failed, or it is freed): the entry goes and the
    // resource is not released again.
    void ForgetOCLUnit(COCLUnit* unit);

private:
    tagOCLUNITINFO* SearchEntry(const char* name) const;

    bool m_bRelease = true;
};
