// container_obj.cpp: children in drawing order, their stream form and the container's messages.
#include "zvscore/container_obj.h"

#include "zvscore/content_obj.h"
#include "zvscore/dc.h"
#include "zvscore/engine_lists.h"
#include "zvscore/frame_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/radio_button.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <algorithm>
#include <memory>

namespace {

// Calls fn for every child node in list order; fn may not unlink the node it is given.
template <typename Fn> void ForEachChild(const tagZVMLOBJNODE* parent, const Fn& fn) {
    // The children form a ring, so the walk ends on meeting the first child again, not on a null
    // pointer. The extra test of firstChild in the loop condition stops it when fn has emptied the
    // list.
    const tagZVMLOBJNODE* first = parent->firstChild;
    if (first == nullptr) {
        return;
    }
    const tagZVMLOBJNODE* child = first;
    do {
        const tagZVMLOBJNODE* next = child->next;
        fn(child->object);
        child = next;
    } while (child != first && parent->firstChild != nullptr);
}

} // namespace

CContainerObj::CContainerObj() {
    m_ObjList.Init(this, nullptr);
    m_Records.SetOwnerObj(this);
}

CContainerObj::~CContainerObj() {
    m_Records.Reset();
    m_ObjList.Reset();
}

CZVMLObj* CContainerObj::SearchObj(const POINT* pt) {
    return m_ObjList.SearchObj(pt);
}

int CContainerObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    ForEachChild(&m_ObjList, [&](CZVMLObj* child) {
        child->RecalcControlPoints(oldArea, newArea);
        if (auto* content = dynamic_cast<CContentObj*>(child)) {
            content->RecalcArea();
        }
    });
    return 1;
}

// Passes the renumbering down the whole subtree and returns the largest ID reported by the
// children or by this object itself.
WORD CContainerObj::RemakingObjectID(WORD newBase, WORD oldBase) {
    WORD largest = 0;
    ForEachChild(&m_ObjList, [&](CZVMLObj* child) {
        largest = std::max(largest, child->RemakingObjectID(newBase, oldBase));
    });
    return std::max(largest, CZVMLObj::RemakingObjectID(newBase, oldBase));
}

int CContainerObj::DrawChildren(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    const RECT box = dc->GetClipBox();
    ForEachChild(&m_ObjList, [&](CZVMLObj* child) {
        RECT clip = box;
        if (auto* content = dynamic_cast<CContentObj*>(child)) {
            // The area is widened by one pixel on each side and cut to the caller's clip box: an
            // area from 10 to 20 may draw from 9 to 21 if the box allows it. Children that are not
            // content objects keep the whole box. Each clip starts from the saved box, so one
            // child's clip never narrows the next one's.
            clip = IntersectRect(box, InflateRect(content->GetArea(), 1, 1));
        }
        dc->SelectClipRect(clip);
        if (!IsRectEmpty(clip)) {
            child->Draw(dc);
        }
    });
    // The caller's clip box is put back, or later drawing would be confined to the last child's
    // area.
    dc->SelectClipRect(box);
    return 1;
}

int CContainerObj::Draw(CDC* dc) {
    return DrawChildren(dc);
}

LRESULT CContainerObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only these two messages are passed on to the children, and they get them before the
    // container handles the message itself.
    if (msg == WM_OBJ_INITSCRIPT || msg == WM_OBJ_REGISTRESOURCE) {
        BroadcastMessage(msg, wParam, lParam);
    }
    return CZVMLObj::WindowProc(msg, wParam, lParam);
}

void CContainerObj::BroadcastMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    ForEachChild(&m_ObjList, [&](CZVMLObj* child) { child->WindowProc(msg, wParam, lParam); });
}

int CContainerObj::Serialization(CZVMLArchive& ar) {
    CZVMLObj::Serialization(ar);
    if (ar.IsLoading()) {
        ar.EnterContainer();
        // The stream holds, for each child, a type word followed by the child's own data, and a
        // type of 0 closes the list. The saving branch below writes the same order, so the two
        // must change together.
        for (;;) {
            WORD type = 0;
            ar >> type;
            if (type == 0) {
                break;
            }
            std::unique_ptr<CZVMLObj> child(ZVSMgr::GetObjectMgr()->CreateObject(type));
            if (child == nullptr) {
                break;
            }
            ar.CountObject();
            // Linked before it is read, so that what a failed read leaves is freed with the tree.
            CZVMLObj* obj = child.release();
            AddObj(obj);
            ar.Serialize(obj);
            // A nested container read by this method has already folded its own ID and its
            // descendants' into its range, so merging its two bounds covers its subtree. With a
            // child of ID 5, a nested range of 9 to 14 and an own ID of 3, the range is widened to
            // take in 3 through 14.
            if (auto* container = dynamic_cast<CContainerObj*>(obj)) {
                MakingMinOID(container->GetMinOID());
                MakingMaxOID(container->GetMaxOID());
            } else {
                MakingMinOID(obj->GetID());
                MakingMaxOID(obj->GetID());
            }
        }
        ar.LeaveContainer();
        MakingMinOID(GetID());
        MakingMaxOID(GetID());
    } else {
        ForEachChild(&m_ObjList, [&](CZVMLObj* child) {
            ar << child->GetType();
            ar.Serialize(child);
        });
        ar << static_cast<WORD>(0);
    }
    // The same test guards loading and saving, so the record list is read just where it would be
    // written. An object without a frame always has one in its stream.
    CFrameObj* frame = GetFrameObj();
    if (frame == nullptr || frame->HasRecordLists()) {
        m_Records.Serialization(ar);
    }
    return 1;
}

CZVMLObj& CContainerObj::operator=(CZVMLObj& other) {
    auto* source = dynamic_cast<CContainerObj*>(&other);
    if (source == nullptr || &other == this) {
        return CZVMLObj::operator=(other);
    }
    // Children and records are copied only between containers of the same type; a mismatch throws
    // before anything here is changed.
    if (other.GetType() != GetType()) {
        throw CCopyObjException(2);
    }
    ForEachChild(&source->m_ObjList, [&](CZVMLObj* child) {
        // The unique_ptr owns the copy until AddObj takes it, so an exception while copying frees
        // the unfinished child. Children added before the exception stay in this container. Copies
        // join the children already present, as nothing here clears the list first.
        std::unique_ptr<CZVMLObj> copy(ZVSMgr::GetObjectMgr()->CreateObject(child->GetType()));
        if (copy == nullptr) {
            throw CCopyObjException(3);
        }
        *copy = *child;
        AddObj(copy.release());
    });
    m_Records = source->m_Records;
    return CZVMLObj::operator=(other);
}

// Groups and objects without online attributes are left unchanged, yet the result is still 1.
int CContainerObj::SetRID(short rid, short gurid) {
    if (GetType() != ZVML_GROUP && GetOnLineAttr() != nullptr) {
        GetOnLineAttr()->SetOnLineResourceID(0, rid);
        GetOnLineAttr()->SetOnLineResourceGUID(0, gurid);
    }
    return 1;
}

void CContainerObj::RegistWndObj(CObjPtrList* list) {
    ForEachChild(&m_ObjList, [&](CZVMLObj* child) {
        auto* container = dynamic_cast<CContainerObj*>(child);
        // A container with children is never listed itself, even when its type has the window bit;
        // its descendants are searched instead. An empty container is tested by its type like any
        // other child.
        if (container != nullptr && container->m_ObjList.firstChild != nullptr) {
            container->RegistWndObj(list);
        } else if (child->GetType() & ZVML_TYPE_WINDOW) {
            list->AddNode(static_cast<void*>(child));
        }
    });
}

void CContainerObj::RedrawUnion(CZVMLObj* a, CZVMLObj* b) {
    CFrameObj* frame = GetFrameObj();
    if (frame == nullptr) {
        return;
    }
    RECT area{};
    // Either pointer may be null, since the cast then yields null and the object is skipped. One
    // rectangle spans both areas and what lies between them: areas from 10 to 20 and 30 to 40
    // repaint 10 to 40.
    for (CZVMLObj* obj : {a, b}) {
        if (auto* content = dynamic_cast<CContentObj*>(obj)) {
            area = UnionRect(area, content->GetArea());
        }
    }
    frame->UpdateRect(&area);
}

// Releases the previous button and records the new one without setting the new one's status. Null
// is accepted and clears the choice, unlike in SetRadioBtnObj, which ignores it.
void CContainerObj::RadioBtnSelect(CZVMLObj* btn) {
    if (btn == m_pRadioBtn) {
        return;
    }
    CZVMLObj* previous = m_pRadioBtn;
    if (auto* button = dynamic_cast<IRadioButton*>(previous)) {
        button->SetBtnStatus(0);
    }
    m_pRadioBtn = btn;
    RedrawUnion(previous, btn);
}

void CContainerObj::SetRadioBtnObj(CZVMLObj* btn) {
    if (btn == nullptr || btn == m_pRadioBtn) {
        return;
    }
    // The previous choice is saved first because setting the new button's status can change
    // m_pRadioBtn, and the repaint below still needs the old object.
    CZVMLObj* previous = m_pRadioBtn;
    if (auto* button = dynamic_cast<IRadioButton*>(previous)) {
        button->SetBtnStatus(0);
    }
    if (auto* button = dynamic_cast<IRadioButton*>(btn)) {
        button->SetBtnStatus(2);
    }
    // A radio button chooses itself through RadioBtnSelect; anything else is chosen here.
    m_pRadioBtn = btn;
    RedrawUnion(previous, btn);
}

void CContainerObj::SetRadioBtnObj(int id) {
    // The cast keeps the low 16 bits, so 65541 searches for ID 5. A null search result leaves the
    // current choice as it is.
    SetRadioBtnObj(SearchObj(static_cast<WORD>(id)));
}

void CContainerObj::SetRadioBtnObj(const std::string& name) {
    SetRadioBtnObj(SearchObj(name));
}

int CContainerObj::GetRadioBtnObjID() const {
    return m_pRadioBtn ? m_pRadioBtn->GetID() : -1;
}

const char* CContainerObj::GetRadioBtnObjName() const {
    return m_pRadioBtn ? m_pRadioBtn->GetName().c_str() : nullptr;
}

int CContainerObj::AddObjRecord(CObjRecordList* records) {
    if (records == nullptr) {
        return -1;
    }
    // The records are merged into those already held and do not replace them.
    m_Records += *records;
    return 1;
}

int CContainerObj::AddObjRecord(CObjRecord* record) {
    if (record == nullptr) {
        return -1;
    }
    m_Records += *record;
    return 1;
}

// The bound can only move down here, as its counterpart below can only move up, so the order in
// which IDs are merged does not matter.
void CContainerObj::MakingMinOID(WORD id) {
    m_wMinOID = std::min(m_wMinOID, id);
}

void CContainerObj::MakingMaxOID(WORD id) {
    m_wMaxOID = std::max(m_wMaxOID, id);
}
