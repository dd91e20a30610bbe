// obj_list.h: the object tree. Every object has a node; siblings form a circular doubly linked ring
// in drawing order (first child drawn first, last child on top) and the parent points at the first
// child. CObjList is the node a container embeds, with the tree's operations; any other object gets a
// node of its own from the heap when it is added.
#pragma once

#include "zvscore/zvs_types.h"

#include <string>

class CZVMLObj;

struct tagZVMLOBJNODE {
    CZVMLObj* object = nullptr;
    tagZVMLOBJNODE* parent = nullptr;
    tagZVMLOBJNODE* firstChild = nullptr;
    tagZVMLOBJNODE* next = nullptr;
    tagZVMLOBJNODE* prev = nullptr;
};

class CObjList : public tagZVMLOBJNODE {
public:
    CObjList();
    ~CObjList();
    CObjList(const CObjList&) = delete;
    CObjList& operator=(const CObjList&) = delete;

    void Reset();
    CObjList* Init(CZVMLObj* obj, CZVMLObj* parent);
    int SetParent(CZVMLObj* obj);
    int AddObj(CZVMLObj* obj, CZVMLObj* parent);
    int DelObj(CZVMLObj* obj);
    CZVMLObj* SearchObj(WORD id) const;
    CZVMLObj* SearchObj(const std::string& name) const;
    CZVMLObj* SearchObj(const POINT* pt) const;

    CZVMLObj* GetNodeObj() const { return object; }
    tagZVMLOBJNODE* GetNextNode() const { return next; }
    tagZVMLOBJNODE* GetPrevNode() const { return prev; }
    tagZVMLOBJNODE* GetChildNode() const { return firstChild; }
    tagZVMLOBJNODE* GetHeadNode() const { return parent; }
    CObjList* GetZVMLObjList() { return this; }

    // Takes a node out of its parent's ring, keeping the parent's first-child link valid.
    static void Unlink(tagZVMLOBJNODE* node);
    // Unlinks the node's object and deletes it together with a heap node.
    static void DeleteNodeObj(tagZVMLOBJNODE* node);
};
