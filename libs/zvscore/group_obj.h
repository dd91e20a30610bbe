// group_obj.h: CGroupObj, several content objects of a page bound into one: loaded, drawn,
// hit-tested, moved and resized together, hidden together, and entered and left as a whole while the
// mouse moves among its members. Its area is always the union of its members' areas.
#pragma once

#include "zvscore/container_obj.h"
#include "zvscore/content_obj.h"

class CGroupObj : public CContentObj, public CContainerObj {
public:
    CGroupObj();
    ~CGroupObj() override;

    using CContainerObj::SearchObj;
    CZVMLObj* SearchObj(const POINT* pt) override;

    int RecalcArea() override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Move(int dx, int dy) override;

    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    WORD RemakingObjectID(WORD newBase, WORD oldBase) override;
    int Draw(CDC* dc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    // A member's enter or leave: the group is entered with the first member and left only when the
    // point leaves all of its members.
    int SetEnterObject(UINT msg, WPARAM wParam, LPARAM lParam);
    int IsEnterObject() const { return m_nEnter; }

private:
    template <typename Fn> void ForEachMember(const Fn& fn);

    int m_nEnter = 0;
};
