// engine_lists.h: the element lists of the object core built on CLinkedList: object pointer lists
// (searched from the end), a frame's pages and backs (owned), the map between a frame's resource ids
// and the global ones, and the engine timer's list of frames.
#pragma once

#include "zvscore/linked_list.h"

#include <ostream>
#include <string>

class CFrameObj;
class CZVMLObj;

class CObjPtrList : public CLinkedList {
public:
    CZVMLObj* SearchObj(WORD id) const;
    CZVMLObj* SearchObj(const std::string& name) const;
};

// Owns its objects: deleting an element deletes the object.
class COwnedObjPtrList : public CObjPtrList {
public:
    ~COwnedObjPtrList() override;
    void DeleteContent(void* data) override;
};

class CPagePtrList : public COwnedObjPtrList {
public:
    CZVMLObj* GetNextPage(CZVMLObj* page) const;
    CZVMLObj* GetPrevPage(CZVMLObj* page) const;
    CZVMLObj* GetPageAt(int n) const;
    CZVMLObj* GetFirstPage() const;
    CZVMLObj* GetLastPage() const;
};

class CBackPtrList : public COwnedObjPtrList {};

struct tagRESOURCEINFO {
    short rid = -1;
    short gurid = -1;
};

class CResourceList : public CLinkedList {
public:
    ~CResourceList() override;
    void DeleteContent(void* data) override;

    int RegistResource(short rid, short gurid);
    int ConvertRIDtoGURID(short rid) const;
    int ConvertGURIDtoRID(short gurid) const;
    int UnregistResource(short rid);
    CResourceList& operator+=(const CResourceList& other);
    // Writes the resource lines of a frame-definition text ("IM = NAME, rid[, stamp]" and CR LF).
    int Save(std::ostream& out) const;
};

class CFrameList : public CLinkedList {
public:
    int AddFrame(CFrameObj* frame);
    CFrameList& operator+=(const CFrameList& other);
};
