// container_obj.h: CContainerObj, the base of every object with children (frames, backs, pages,
// groups): it keeps them in drawing order, draws them clipped one by one, finds the topmost one under
// a point, passes load-time messages on, keeps its children's radio-button choice, and reads and
// writes its children and its record list after its own record.
#pragma once

#include "zvscore/obj_list.h"
#include "zvscore/obj_record.h"
#include "zvscore/zvml_obj.h"

class CObjPtrList;

class CContainerObj : public virtual CZVMLObj {
public:
    ~CContainerObj() override;

    virtual CZVMLObj* SearchObj(const POINT* pt);

    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    WORD RemakingObjectID(WORD newBase, WORD oldBase) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int AddObj(CZVMLObj* obj) { return m_ObjList.AddObj(obj, this); }
    int DelObj(CZVMLObj* obj) { return m_ObjList.DelObj(obj); }
    int SetParent(CZVMLObj* obj) { return m_ObjList.SetParent(obj); }
    CZVMLObj* SearchObj(WORD id) const { return m_ObjList.SearchObj(id); }
    CZVMLObj* SearchObj(const std::string& name) const { return m_ObjList.SearchObj(name); }
    CObjList* GetObjList() { return &m_ObjList; }
    CObjRecordList* GetRecordList() { return &m_Records; }

    void BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    int SetRID(short rid, short gurid);
    void RegistWndObj(CObjPtrList* list);

    void RadioBtnSelect(CZVMLObj* btn);
    void SetRadioBtnObj(CZVMLObj* btn);
    void SetRadioBtnObj(int id);
    void SetRadioBtnObj(const std::string& name);
    int GetRadioBtnObjID() const;
    const char* GetRadioBtnObjName() const;

    int AddObjRecord(CObjRecordList* records);
    int AddObjRecord(CObjRecord* record);

    WORD GetMinOID() const { return m_wMinOID; }
    WORD GetMaxOID() const { return m_wMaxOID; }
    void MakingMinOID(WORD id);
    void MakingMaxOID(WORD id);

protected:
    CContainerObj();
    // Draws the children, each clipped to its area grown by one pixel, inside the context's clip box.
    int DrawChildren(CDC* dc);

private:
    void RedrawUnion(CZVMLObj* a, CZVMLObj* b);

    CObjList m_ObjList;
    CObjRecordList m_Records;
    CZVMLObj* m_pRadioBtn = nullptr;
    WORD m_wMinOID = 0xFFFF;
    WORD m_wMaxOID = 0;
};
