// group_obj.cpp: the group's area, region, hit test, enter and leave, and record.
#include "zvscore/group_obj.h"

#include "zvscore/zvml_archive.h"

CGroupObj::CGroupObj() {
    SetObjType(ZVML_GROUP);
}

CGroupObj::~CGroupObj() = default;

// The children form a ring whose last node points back to the first, so the loop tests after each
// step and an empty list is handled beforehand. Children that are not content objects are skipped.
// fn must not unlink the node, because its next pointer is read afterwards.
template <typename Fn> void CGroupObj::ForEachMember(const Fn& fn) {
    const tagZVMLOBJNODE* first = GetObjList()->firstChild;
    if (first == nullptr) {
        return;
    }
    const tagZVMLOBJNODE* node = first;
    do {
        if (auto* member = dynamic_cast<CContentObj*>(node->object)) {
            fn(member);
        }
        node = node->next;
    } while (node != first);
}

CZVMLObj* CGroupObj::SearchObj(const POINT* pt) {
    if (!IsDrawn()) {
        return nullptr;
    }
    return GetObjList()->SearchObj(pt);
}

int CGroupObj::RecalcArea() {
    // A group without content members gets the all-zero area. The union relies on UnionRect
    // ignoring this empty start, or the area would stretch to the origin.
    RECT area{};
    ForEachMember([&](CContentObj* member) { area = UnionRect(area, member->GetArea()); });
    StoreArea(area);
    return 1;
}

int CGroupObj::GetRegion(CDC* dc, QPainterPath& region) {
    region = QPainterPath();
    if (!IsVisible()) {
        return -1;
    }
    bool any = false;
    ForEachMember([&](CContentObj* member) {
        QPainterPath part;
        // Members that report no region are left out; if none has one, or the group is not
        // visible, the result is -1.
        if (member->GetRegion(dc, part) == 1) {
            region = region.united(part);
            any = true;
        }
    });
    return any ? 1 : -1;
}

int CGroupObj::Move(int dx, int dy) {
    ForEachMember([&](CContentObj* member) {
        member->Move(dx, dy);
        // Each member's area is refreshed before the group's own, which is built from them.
        member->RecalcArea();
    });
    RecalcArea();
    return 1;
}

int CGroupObj::RecalcControlPoints(const RECT* oldArea, const RECT* newArea) {
    CContainerObj::RecalcControlPoints(oldArea, newArea);
    // The area is taken again from the rescaled members, so it may differ from newArea.
    RecalcArea();
    return 1;
}

WORD CGroupObj::RemakingObjectID(WORD newBase, WORD oldBase) {
    return CContainerObj::RemakingObjectID(newBase, oldBase);
}

int CGroupObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    if (IsDrawn()) {
        return DrawChildren(dc);
    }
    return 1;
}

LRESULT CGroupObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both bases have a handler, so the choice is made here: these two messages go to the
    // container's, the rest to the content object's.
    if (msg == WM_OBJ_INITSCRIPT || msg == WM_OBJ_REGISTRESOURCE) {
        return CContainerObj::WindowProc(msg, wParam, lParam);
    }
    return CContentObj::WindowProc(msg, wParam, lParam);
}

int CGroupObj::Serialization(CZVMLArchive& ar) {
    CContainerObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE resize = 0;
        BYTE state = 0;
        ar >> resize >> state;
        SetResizeFlags(resize);
        SetStateFlags(state);
        // The members were read by the container's record above, so their union can be taken now.
        RecalcArea();
    } else {
        ar << static_cast<BYTE>(GetResizeFlags()) << static_cast<BYTE>(GetStateFlags());
    }
    return 1;
}

CZVMLObj& CGroupObj::operator=(CZVMLObj& other) {
    return CContainerObj::operator=(other);
}

// A message other than WM_OBJ_ENTER counts as a leave. Repeating the present state sends nothing,
// so moving from one member to another gives no second enter. The result is the state after the
// call.
int CGroupObj::SetEnterObject(UINT msg, WPARAM wParam, LPARAM lParam) {
    const int entering = msg == WM_OBJ_ENTER ? 1 : 0;
    if (entering == m_nEnter) {
        return m_nEnter;
    }
    if (entering) {
        WindowProc(WM_OBJ_ENTER, wParam, lParam);
        // Set after the message, so a handler calling IsEnterObject still sees the old state.
        m_nEnter = 1;
        return m_nEnter;
    }
    QPainterPath region;
    const POINT pt{LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))};
    // A point still inside some member's region keeps the group entered; without a region it is
    // left at once.
    if (GetRegion(nullptr, region) != 1 || !RegionHolds(region, pt)) {
        WindowProc(WM_OBJ_LEAVE, wParam, lParam);
        m_nEnter = 0;
    }
    return m_nEnter;
}
