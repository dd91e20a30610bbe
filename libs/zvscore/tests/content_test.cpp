// content_test.cpp: content objects and groups without drawing: the resize rules, visibility through
// groups, flicker, the quarter-ellipse geometry, hit regions and the hit test, and a group's enter and
// leave as the mouse moves among its members.
#include "engine_test_support.h"

#include "zvscore/ellipse_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/system_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <typename T> T* AddShape(CContainerObj* parent, WORD type, RECT area) {
    T* obj = Make<T>(type);
    obj->SetArea(&area);
    parent->AddObj(obj);
    return obj;
}

struct EngineMode {
    explicit EngineMode(int mode) { ZVSMgr::GetSystemInfo()->SetZMLMode(mode); }
    ~EngineMode() { ZVSMgr::GetSystemInfo()->SetZMLMode(0); }
};

TEST(ContentResize, EdgesFollowTheParentByTheirModes) {
    // Modes are left, top, right, bottom. The object starts at (20, 20, 40, 40) in a parent of
    // (0, 0, 100, 100).
    const struct {
        int modes[4];
        RECT parent;
        RECT expected;
    } cases[] = {
        {{0, 0, 0, 0}, {10, 0, 200, 100}, {20, 20, 40, 40}},
        {{1, 0, 0, 0}, {10, 0, 100, 100}, {30, 20, 50, 40}},  // moves, keeps its width
        {{1, 0, 1, 0}, {10, 0, 100, 100}, {30, 20, 40, 40}},  // each edge its own: shrinks
        {{0, 0, 1, 0}, {0, 0, 150, 100}, {70, 20, 90, 40}},   // right edge drags the left
        {{2, 0, 0, 0}, {0, 0, 200, 100}, {40, 20, 60, 40}},   // twice the distance, width kept
        {{2, 0, 2, 0}, {0, 0, 200, 100}, {40, 20, 80, 40}},   // proportional both
        {{0, 1, 0, 1}, {0, 5, 100, 105}, {20, 25, 40, 45}},   // vertical follows too
        {{3, 3, 3, 3}, {50, 50, 300, 300}, {20, 20, 40, 40}}, // 3 acts as fixed
        {{2, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},           // new parent empty: all collapse
    };
    for (const auto& c : cases) {
        std::unique_ptr<CRectObj> r(Make<CRectObj>(0x1008));
        const RECT start{20, 20, 40, 40};
        r->SetArea(&start);
        for (int i = 0; i < 4; ++i) {
            r->SetResizeFlag(i, c.modes[i]);
        }
        const RECT old{0, 0, 100, 100};
        r->RecalcControlPoints(&old, &c.parent);
        if (c.parent == RECT{0, 0, 0, 0}) {
            EXPECT_EQ(r->GetArea(), (RECT{0, 0, 0, 0}));
        } else {
            EXPECT_EQ(r->GetArea(), c.expected) << c.modes[0] << c.modes[1] << c.modes[2] << c.modes[3];
        }
    }

    // A proportional edge against a zero-sized parent stays.
    std::unique_ptr<CRectObj> r(Make<CRectObj>(0x1008));
    const RECT start{20, 20, 40, 40};
    r->SetArea(&start);
    r->SetResizeFlag(0, 2);
    const RECT empty{10, 10, 10, 10};
    const RECT grown{0, 0, 100, 100};
    r->RecalcControlPoints(&empty, &grown);
    EXPECT_EQ(r->GetArea(), start);
    EXPECT_EQ(r->GetResizeFlag(4), -1);
    EXPECT_EQ(r->SetResizeFlag(2, 5), 0);
    EXPECT_EQ(r->GetResizeFlag(2), 1);
}

TEST(ContentAttributes, SetterResults) {
    std::unique_ptr<CRoundRectObj> r(Make<CRoundRectObj>(0x1009));
    EXPECT_EQ(r->SetLineType(1), 0);
    EXPECT_EQ(r->SetLineType(-4), 1);
    EXPECT_EQ(r->GetLineType(), -4);
    EXPECT_EQ(r->SetForeColor(0x02000000), 0);
    EXPECT_EQ(r->SetSpeedType(0), 0);
    EXPECT_EQ(r->GetSpeedType(), 0);
    EXPECT_EQ(r->SetRoundless(5, 5), 0);
    EXPECT_EQ(r->SetRoundless(-1, 8), 1);
    EXPECT_EQ(r->GetRoundlessX(), 5);
    EXPECT_EQ(r->GetRoundlessY(), 8);
    EXPECT_EQ(r->SetArea(4, 1), 0);

    // An object whose fill is not allowed refuses fill type and back colour.
    std::string record = StoreRecord(r.get());
    const std::size_t drawFlags = record.size() - 4 /*roundness*/ - 8 /*colours*/ - 2;
    record[drawFlags] = 0x01;
    std::unique_ptr<CRoundRectObj> noFill(Make<CRoundRectObj>(0x1009));
    ASSERT_TRUE(LoadRecord(noFill.get(), record));
    EXPECT_FALSE(noFill->IsFill());
    EXPECT_EQ(noFill->SetFillType(3), 0);
    EXPECT_EQ(noFill->SetBackColor(0x123456), 0);
    EXPECT_EQ(noFill->GetBackColor(), 0x02FFFFFFu);
}

TEST(ContentVisibility, NestedGroupsHideTheirMembers) {
    std::unique_ptr<CPageObj> page(Make<CPageObj>(ZVML_PAGE));
    auto* outer = Make<CGroupObj>(ZVML_GROUP);
    page->AddObj(outer);
    auto* inner = Make<CGroupObj>(ZVML_GROUP);
    outer->AddObj(inner);
    auto* member = AddShape<CRectObj>(inner, 0x1008, {0, 0, 10, 10});
    EXPECT_TRUE(member->IsVisible());
    EXPECT_EQ(outer->SetVisible(0), 1);
    EXPECT_FALSE(member->IsVisible());
    EXPECT_EQ(member->SetVisible(0), 0); // already hidden through the group: own flag stays
    EXPECT_EQ(outer->SetVisible(1), 1);
    EXPECT_TRUE(member->IsVisible());
    EXPECT_EQ(page->SetParent(nullptr), 1);
}

TEST(ContentFlicker, PhasesLastTenTicksPerSpeedStep) {
    std::unique_ptr<CRectObj> r(Make<CRectObj>(0x1008));
    r->SetSpeedType(3);
    r->SetFlick(1);
    EXPECT_EQ(r->GetSpeedType(), 2);
    std::vector<int> flips;
    bool shown = r->IsFlickShow();
    for (int tick = 1; tick <= 60; ++tick) {
        r->WindowProc(WM_TIMER, 0, 0);
        if (r->IsFlickShow() != shown) {
            flips.push_back(tick);
            shown = r->IsFlickShow();
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{20, 40, 60}));
    r->SetFlick(0);
    EXPECT_EQ(r->GetSpeedType(), 0);

    // Flicker on with speed 0 (from a stream) never changes the phase.
    std::string record = StoreRecord(r.get());
    record[record.size() - 9] = 0x10 | 0x20; // visible, flicker on, speed 0
    std::unique_ptr<CRectObj> still(Make<CRectObj>(0x1008));
    ASSERT_TRUE(LoadRecord(still.get(), record));
    ASSERT_TRUE(still->IsFlick());
    for (int tick = 0; tick < 100; ++tick) {
        still->WindowProc(WM_TIMER, 0, 0);
    }
    EXPECT_TRUE(still->IsFlickShow());
}

TEST(EllipseFamily, StartEndAndBoxForEachCornerFlag) {
    const struct {
        int flag;
        POINT s, e;
        RECT box;
    } cases[] = {
        {3, {0, 0}, {100, 50}, {-100, 0, 100, 100}},  // centre (l, b): upper-right quarter
        {6, {0, 50}, {100, 0}, {-100, -50, 100, 50}}, // centre (l, t): lower-right
        {9, {100, 0}, {0, 50}, {0, 0, 200, 100}},     // centre (r, b): upper-left
        {12, {100, 50}, {0, 0}, {0, -50, 200, 50}},   // centre (r, t): lower-left
    };
    for (const auto& c : cases) {
        std::unique_ptr<CArcObj> arc(Make<CArcObj>(0x0007));
        const RECT area{0, 0, 100, 50};
        arc->SetArea(&area);
        arc->SetESPosFlag(c.flag);
        EXPECT_EQ((POINT{arc->GetExtXPoint(0), arc->GetExtYPoint(0)}), c.s) << c.flag;
        EXPECT_EQ((POINT{arc->GetExtXPoint(1), arc->GetExtYPoint(1)}), c.e) << c.flag;
        EXPECT_EQ(arc->GetEllipseBox(), c.box) << c.flag;
    }
    std::unique_ptr<CEllipseObj> e(Make<CEllipseObj>(0x100A));
    EXPECT_EQ(e->GetESPosFlag(), 3);
    EXPECT_EQ(e->SetESPosFlag(3), 0);
    EXPECT_EQ(e->SetESPosFlag(0x1C), 1);
    EXPECT_EQ(e->GetESPosFlag(), 12);
}

TEST(EllipseFamily, RegionsOfTheQuarterShapes) {
    const RECT area{0, 0, 100, 100};
    std::unique_ptr<CChordObj> chord(Make<CChordObj>(0x100B));
    chord->SetArea(&area); // flag 3: centre (0, 100), the curve runs from (100, 100) to (0, 0)
    QPainterPath region;
    ASSERT_EQ(chord->GetRegion(nullptr, region), 1);
    EXPECT_FALSE(RegionHolds(region, {95, 5}));  // the triangle's corner beyond the curve
    EXPECT_TRUE(RegionHolds(region, {60, 40}));  // between the chord and the curve
    EXPECT_FALSE(RegionHolds(region, {20, 80})); // below the chord line

    std::unique_ptr<CPieObj> pie(Make<CPieObj>(0x100E));
    pie->SetArea(&area);
    ASSERT_EQ(pie->GetRegion(nullptr, region), 1);
    EXPECT_TRUE(RegionHolds(region, {20, 80}));
    EXPECT_FALSE(RegionHolds(region, {95, 5}));

    std::unique_ptr<CArcObj> arc(Make<CArcObj>(0x0007));
    arc->SetArea(&area);
    EXPECT_EQ(arc->GetRegion(nullptr, region), -1); // engine mode 0
    EngineMode mode(1);
    ASSERT_EQ(arc->GetRegion(nullptr, region), 1);
    EXPECT_TRUE(RegionHolds(region, {70, 29}));  // on the curve: 70² + 71² ≈ 100²
    EXPECT_FALSE(RegionHolds(region, {50, 60})); // inside the quarter, away from the curve
}

struct HitPage {
    HitPage() { frame.Show(page.get()); }
    RecordingFrame frame;
    std::unique_ptr<CPageObj> page{Make<CPageObj>(ZVML_PAGE)};
};

TEST(HitTest, TopmostVisibleObjectUnderThePoint) {
    HitPage p;
    auto* below = AddShape<CRectObj>(p.page.get(), 0x1008, {0, 0, 50, 50});
    auto* above = AddShape<CEllipseObj>(p.page.get(), 0x100A, {25, 25, 75, 75});
    auto* group = Make<CGroupObj>(ZVML_GROUP);
    p.page->AddObj(group);
    auto* member = AddShape<CRectObj>(group, 0x1008, {100, 0, 150, 50});
    auto* arc = AddShape<CArcObj>(group, 0x0007, {200, 0, 300, 100});
    group->RecalcArea();

    const POINT both{40, 40};
    const POINT onlyBelow{5, 5};
    const POINT cornerOfEllipse{27, 27};
    EXPECT_EQ(p.page->SearchObj(&both), above);
    EXPECT_EQ(p.page->SearchObj(&onlyBelow), below);
    EXPECT_EQ(p.page->SearchObj(&cornerOfEllipse), below);
    const POINT onMember{120, 20};
    EXPECT_EQ(p.page->SearchObj(&onMember), member);
    const POINT onArc{270, 29};
    const POINT inGroupGap{170, 20};
    EXPECT_EQ(p.page->SearchObj(&onArc), nullptr); // arcs are missed in mode 0...
    EXPECT_EQ(p.page->SearchObj(&inGroupGap), nullptr);
    {
        EngineMode mode(2);
        EXPECT_EQ(p.page->SearchObj(&onArc), arc); // ...but not in other modes
    }
    group->SetVisible(0);
    EXPECT_EQ(p.page->SearchObj(&onMember), nullptr);
    below->SetVisible(0);
    EXPECT_EQ(p.page->SearchObj(&onlyBelow), nullptr);
}

TEST(Groups, AreaRegionAndMoves) {
    std::unique_ptr<CGroupObj> empty(Make<CGroupObj>(ZVML_GROUP));
    QPainterPath region;
    empty->RecalcArea();
    EXPECT_EQ(empty->GetArea(), (RECT{}));
    EXPECT_EQ(empty->GetRegion(nullptr, region), -1);
    EXPECT_EQ(empty->Move(3, 3), 1);

    std::unique_ptr<CGroupObj> arcs(Make<CGroupObj>(ZVML_GROUP));
    AddShape<CArcObj>(arcs.get(), 0x0007, {0, 0, 10, 10});
    EXPECT_EQ(arcs->GetRegion(nullptr, region), -1);

    std::unique_ptr<CGroupObj> group(Make<CGroupObj>(ZVML_GROUP));
    auto* a = AddShape<CRectObj>(group.get(), 0x1008, {0, 0, 10, 10});
    auto* b = AddShape<CRectObj>(group.get(), 0x1008, {20, 30, 40, 50});
    group->RecalcArea();
    EXPECT_EQ(group->GetArea(), (RECT{0, 0, 40, 50}));
    group->Move(10, 5);
    EXPECT_EQ(a->GetArea(), (RECT{10, 5, 20, 15}));
    EXPECT_EQ(group->GetArea(), (RECT{10, 5, 50, 55}));

    // Resizing: each member follows its own flags, the group's own flags do nothing to it.
    b->SetResizeFlag(2, 1);
    group->SetResizeFlag(0, 1);
    const RECT old{0, 0, 100, 100};
    const RECT wider{0, 0, 150, 100};
    group->RecalcControlPoints(&old, &wider);
    EXPECT_EQ(b->GetArea(), (RECT{80, 35, 100, 55})); // a fixed left edge keeps the width
    EXPECT_EQ(a->GetArea(), (RECT{10, 5, 20, 15}));
    EXPECT_EQ(group->GetArea(), (RECT{10, 5, 100, 55}));
}

TEST(Groups, EnterAndLeaveAsTheMouseMovesAmongMembers) {
    HitPage p;
    auto* group = Make<CGroupObj>(ZVML_GROUP);
    p.page->AddObj(group);
    auto* a = AddShape<CRectObj>(group, 0x1008, {0, 0, 10, 10});
    auto* b = AddShape<CRectObj>(group, 0x1008, {10, 0, 20, 10});
    group->RecalcArea();
    group->GetDefAction()->AddDefAction(5, 1, "group enter");
    group->GetDefAction()->AddDefAction(6, 1, "group leave");
    a->GetDefAction()->AddDefAction(5, 1, "A enter");
    a->GetDefAction()->AddDefAction(6, 1, "A leave");
    b->GetDefAction()->AddDefAction(5, 1, "B enter");
    b->GetDefAction()->AddDefAction(6, 1, "B leave");

    a->WindowProcA(WM_OBJ_ENTER, 0, PointParam(5, 5));
    EXPECT_EQ(group->IsEnterObject(), 1);
    a->WindowProcA(WM_OBJ_LEAVE, 0, PointParam(12, 5)); // now over B
    b->WindowProcA(WM_OBJ_ENTER, 0, PointParam(12, 5));
    b->WindowProcA(WM_OBJ_LEAVE, 0, PointParam(50, 50)); // empty page space
    EXPECT_EQ(group->IsEnterObject(), 0);
    std::vector<std::string> seen;
    for (const RecordedAction& action : p.frame.actions) {
        seen.push_back(action.arg);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"group enter", "A enter", "A leave", "B enter", "B leave",
                                              "group leave"}));
}

} // namespace
