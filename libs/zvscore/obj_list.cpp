// obj_list.cpp: the object tree's node operations, searches and hit test.
#include "zvscore/obj_list.h"

#include "zvscore/container_obj.h"
#include "zvscore/content_obj.h"
#include "zvscore/zvs_util.h"

#include <QPainterPath>
#include <new>

// Keeps the object tree: each parent points at its first child, and siblings form a closed ring in
// drawing order. A new list is a ring of one, so unlinking it is harmless even before it is added
// anywhere. AddObj appends at the end of the parent's ring, DelObj and Reset go through
// DeleteNodeObj, and the searches walk the same links. Adding takes ownership, since clearing a
// parent deletes its children's objects.
CObjList::CObjList() {
    next = this;
    prev = this;
}

CObjList::~CObjList() {
    Reset();
}

void CObjList::Reset() {
    while (firstChild != nullptr) {
        // The first child's prev is the last child, so children go from the top down. Unlink
        // clears firstChild with the final one, which ends the loop.
        DeleteNodeObj(firstChild->prev);
    }
}

CObjList* CObjList::Init(CZVMLObj* obj, CZVMLObj* parentObj) {
    if (obj == nullptr) {
        return nullptr;
    }
    object = obj;
    obj->SetNode(this);
    SetParent(parentObj);
    return this;
}

int CObjList::SetParent(CZVMLObj* obj) {
    // Sets the upward link alone; joining the parent's ring is AddObj's work.
    parent = obj ? obj->GetNode() : nullptr;
    return 1;
}

int CObjList::AddObj(CZVMLObj* obj, CZVMLObj* parentObj) {
    if (obj == nullptr || parentObj == nullptr || (parentObj->GetType() & ZVML_TYPE_CONTAINER) == 0 ||
        parentObj->GetNode() == nullptr) {
        return -3;
    }
    tagZVMLOBJNODE* node = nullptr;
    if (auto* container = dynamic_cast<CContainerObj*>(obj)) {
        // A container brings its own embedded node, so nothing is allocated and its existing
        // children come along with it.
        node = container->GetObjList();
    } else {
        node = new (std::nothrow) tagZVMLOBJNODE;
        if (node == nullptr) {
            return -4;
        }
        node->object = obj;
        obj->SetNode(node);
    }
    tagZVMLOBJNODE* parentNode = parentObj->GetNode();
    node->parent = parentNode;
    if (parentNode->firstChild == nullptr) {
        node->next = node;
        node->prev = node;
        parentNode->firstChild = node;
    } else {
        tagZVMLOBJNODE* first = parentNode->firstChild;
        node->next = first;
        // The old last node must be read from first->prev before that link is overwritten. Adding
        // C to A, B gives C.prev = B and C.next = A, then B.next = C and A.prev = C.
        node->prev = first->prev;
        first->prev->next = node;
        first->prev = node;
    }
    return 1;
}

void CObjList::Unlink(tagZVMLOBJNODE* node) {
    tagZVMLOBJNODE* parentNode = node->parent;
    if (parentNode != nullptr && parentNode->firstChild == node) {
        // Done while node->next still names the sibling; an only child points at itself and leaves
        // the parent empty.
        parentNode->firstChild = (node->next == node) ? nullptr : node->next;
    }
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->next = node;
    node->prev = node;
    node->parent = nullptr;
}

void CObjList::DeleteNodeObj(tagZVMLOBJNODE* node) {
    CZVMLObj* obj = node->object;
    // Must be found out before the delete: a container's node lies inside the object and goes with
    // it, while other nodes are freed separately below.
    const bool embedded = dynamic_cast<CContainerObj*>(obj) != nullptr;
    Unlink(node);
    delete obj;
    if (!embedded) {
        delete node;
    }
}

int CObjList::DelObj(CZVMLObj* obj) {
    if (obj == nullptr) {
        return -1;
    }
    const WORD type = obj->GetType();
    if (type == ZVML_FRAME || type == ZVML_PAGE || type == ZVML_BACK) {
        return -5;
    }
    if (obj->GetNode() == nullptr) {
        delete obj;
        return 1;
    }
    DeleteNodeObj(obj->GetNode());
    return 1;
}

namespace {

// Tests a node before its children, depth first, so a search can return the starting container
// itself. The ring has no null end, hence the stop on coming back to the first child.
template <typename Match> CZVMLObj* SearchTree(const tagZVMLOBJNODE* node, const Match& match) {
    if (node->object != nullptr && match(node->object)) {
        return node->object;
    }
    const tagZVMLOBJNODE* first = node->firstChild;
    if (first == nullptr) {
        return nullptr;
    }
    const tagZVMLOBJNODE* child = first;
    do {
        if (CZVMLObj* found = SearchTree(child, match)) {
            return found;
        }
        child = child->next;
    } while (child != first);
    return nullptr;
}

} // namespace

CZVMLObj* CObjList::SearchObj(WORD id) const {
    return SearchTree(this, [id](const CZVMLObj* obj) { return obj->GetID() == id; });
}

CZVMLObj* CObjList::SearchObj(const std::string& name) const {
    return SearchTree(this, [&name](const CZVMLObj* obj) {
        return ZVSUtil::CompareStringA(obj->GetName().c_str(), name.c_str(), -1) == 0;
    });
}

CZVMLObj* CObjList::SearchObj(const POINT* pt) const {
    if (firstChild == nullptr || pt == nullptr) {
        return nullptr;
    }
    // Walks backwards from the last child, which is drawn on top, so the topmost hit wins. A
    // container's children are tried before the container itself.
    const tagZVMLOBJNODE* last = firstChild->prev;
    const tagZVMLOBJNODE* child = last;
    do {
        CZVMLObj* obj = child->object;
        if (obj->GetType() & ZVML_TYPE_CONTAINER) {
            if (auto* container = dynamic_cast<CContainerObj*>(obj)) {
                if (CZVMLObj* found = container->SearchObj(pt)) {
                    return found;
                }
            }
        }
        auto* content = dynamic_cast<CContentObj*>(obj);
        if (content != nullptr && content->IsVisible()) {
            QPainterPath region;
            if (content->GetRegion(nullptr, region) == 1 && RegionHolds(region, *pt)) {
                return obj;
            }
        }
        child = child->prev;
    } while (child != last);
    return nullptr;
}
