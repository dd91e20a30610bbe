// object_resource_test.cpp: what objects do with the resource manager and the engine timer: binding
// a resource to a slot (directly and as attribute 0), the frame's resource lines, and blinking
// objects joining the timer.
#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/resource.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/value_list.h"

#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// An object with four resource slots; slot n asks for a resource of kind n.
class Slotted : public CZVMLObj {
public:
    Slotted() { SetObjType(0x2400); }
    int Draw(CDC*) override { return 1; }
};

struct SlotScene {
    SlotScene() {
        frame.Show(page.get());
        obj = new Slotted;
        obj->SetID(40);
        page->AddObj(obj);
        page->SetID(1);
    }
    RecordingFrame frame;
    std::unique_ptr<CPageObj> page{Make<CPageObj>(ZVML_PAGE)};
    Slotted* obj = nullptr;
};

TEST(ObjectResources, SetResourceBindsAndRebinds) {
    TestContainer host;
    SlotScene s;
    EXPECT_EQ(s.obj->SetResource(3, "list.txt", nullptr), 1);
    EXPECT_STREQ(s.obj->GetResource(3), "LIST.TXT");
    const short first = static_cast<short>(s.obj->GetOnLineAttr()->GetOnLineResourceGUID(3));
    EXPECT_EQ(s.frame.GetResourceList()->ConvertRIDtoGURID(first), first);
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE)[0].text, "LIST.TXT");
    // The same name again while it loads changes nothing.
    EXPECT_EQ(s.obj->SetResource(3, "LIST.TXT", nullptr), 1);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);

    // Attribute 0 is the slot's resource name: the old resource is let go.
    tagVALUE name;
    name.type = ZVS_VALUE_STRING;
    name.strValue = "other.txt";
    s.frame.OnSetObjHandleProc(40, 0, 3, &name, 0);
    EXPECT_STREQ(s.obj->GetResource(3), "OTHER.TXT");
    EXPECT_EQ(ZVSMgr::GetResourceMgr()->SearchResource(first), nullptr);
    EXPECT_EQ(s.frame.GetResourceList()->ConvertRIDtoGURID(first), -1);
    tagVALUE read;
    s.frame.OnGetObjHandleProc(40, 0, 3, &read);
    EXPECT_EQ(read.strValue, "OTHER.TXT");
    EXPECT_EQ(s.obj->GetResource(2), nullptr);
    EXPECT_EQ(s.obj->GetResource(9), nullptr);
}

TEST(ObjectResources, SetResourceRefusals) {
    TestContainer host;
    SlotScene s;
    EXPECT_EQ(s.obj->SetResource(4, "a.txt", nullptr), -8); // no such slot
    Slotted loose;
    EXPECT_EQ(loose.SetResource(3, "a.txt", nullptr), -8); // no frame
    EXPECT_EQ(s.page->SetResource(0, "a.zvs", nullptr), -10);
    std::unique_ptr<CBackObj> back(Make<CBackObj>(ZVML_BACK));
    back->SetParent(&s.frame);
    EXPECT_EQ(back->SetResource(0, "a.zvs", nullptr), -10);
    EXPECT_EQ(s.obj->SetResource(3, "../a.txt", nullptr), -8); // a path, not a name
    EXPECT_TRUE(host.requests.empty());
}

TEST(ObjectResources, FrameWritesItsResourceLines) {
    TestContainer host;
    RecordingFrame frame;
    frame.CreateResource(12, RES_LISTTEXT, "items.txt", "240101000000");
    frame.CreateResource(-1, RES_FIELDTEXT, "field.txt", nullptr);
    frame.CreateResource(13, RES_FRAME, "sub.zvs", nullptr); // not a line of the text
    const int field = ZVSMgr::GetResourceMgr()->SearchResource("FIELD.TXT")->GetResourceGUID();
    std::ostringstream out;
    EXPECT_EQ(frame.GetResourceList()->Save(out), 1);
    EXPECT_EQ(out.str(),
              "LB = ITEMS.TXT, 12, 240101000000\r\nFL = FIELD.TXT, " + std::to_string(field) + "\r\n");
}

TEST(ObjectResources, BlinkingObjectsJoinTheTimerOfTheirFrame) {
    platform::TestClock clock;
    clock.Advance(CTimerMgr::kPeriodMs);
    RecordingFrame frame;
    std::unique_ptr<CPageObj> page(Make<CPageObj>(ZVML_PAGE));
    frame.Show(page.get());
    auto* rect = Make<CRectObj>(0x1008);
    page->AddObj(rect);
    frame.current = rect;
    CTimerMgr* timer = ZVSMgr::GetTimerMgr();
    timer->AddFrame(&frame);
    rect->SetFlick(1);
    clock.Advance(CTimerMgr::kPeriodMs * 20);
    EXPECT_FALSE(rect->IsFlickShow()); // 20 ticks at speed 2: the phase turned once
    rect->SetFlick(0);
    frame.updates.clear();
    clock.Advance(CTimerMgr::kPeriodMs * 4);
    EXPECT_TRUE(frame.updates.empty());
    // A flicker flag that is on when the page is started (as loaded) joins the timer then.
    rect->SetFlick(1);
    timer->DelObject(&frame, rect);
    rect->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    const bool shown = rect->IsFlickShow();
    clock.Advance(CTimerMgr::kPeriodMs * 20);
    EXPECT_NE(rect->IsFlickShow(), shown);
    page.reset(); // a destroyed object leaves the timer
    clock.Advance(CTimerMgr::kPeriodMs * 2);
    timer->DelFrame(&frame);
}

} // namespace
