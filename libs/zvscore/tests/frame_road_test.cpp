// frame_road_test.cpp: the standalone road, with the host control's window side in process: a frame
// text asked for and delivered in parts, laid out, its back and page streams arriving as files, the page
// shown, the frame script started; reopening served from the cache; host commands with the frame id,
// operand replies, record values and polling (none while hidden), and the engine timer, each for the
// current page only.
// Screenshots of the centred frame, a scrolled layout, a spawned window and a tiled background.
#include "frame_test_support.h"

#include "zvscore/content_obj.h"
#include "zvscore/content_resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/timer_mgr.h"

#include "platform/core/clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kRoadFiles[] = {"TEST.ZVS", "ROADBK.ZVS", "ROADPG1.ZVS", "ROADPG2.ZVS", "ROAD.TXT"};

void Screenshot(QWidget* w, const char* name) {
    w->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

struct Road {
    explicit Road(int width = 800, int height = 600) : host(width, height) {
        for (const char* name : kRoadFiles) {
            host.AddFixture(name, ZvsFixture(name));
        }
    }
    CFrameObj* OpenRoad() {
        fid = host.Open("TEST.ZVS");
        host.Settle();
        return host.wnd->GetFrameObj(fid);
    }
    bool Asked(WORD code, const std::string& text) const {
        const std::vector<HostRequest> r = host.Requests(code);
        return std::any_of(r.begin(), r.end(), [&](const HostRequest& q) { return q.text == text; });
    }

    TraceModel model;
    EngineHost host;
    int fid = -1;
};

TEST(FrameRoad, AFrameLoadsItsTextBackPageAndScript) {
    Road road;
    CFrameObj* frame = road.OpenRoad();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(road.Asked(ZVSREQ_FRAMEFILE, "TEST.ZVS"));
    for (const char* file : {"ROADBK.ZVS", "ROADPG1.ZVS", "ROAD.TXT"}) {
        EXPECT_TRUE(road.Asked(ZVSREQ_FILE, file)) << file;
    }
    EXPECT_FALSE(road.Asked(ZVSREQ_FILE, "ROADPG2.ZVS")); // not shown yet
    EXPECT_STREQ(frame->GetWindowTitle(), "Road test");
    EXPECT_TRUE(frame->IsBorder());
    EXPECT_EQ(frame->GetCurPage(), frame->GetPageObj(1));
    ASSERT_NE(frame->SearchObjectByName("box"), nullptr);
    EXPECT_EQ(frame->SearchObjectByOID(2), frame->SearchObjectByPos(PointParam(5, 5))); // the back's bar
    EXPECT_EQ(frame->GetFrameWnd()->geometry(), QRect(200, 150, 400, 300));
    EXPECT_NE(std::find(road.model.trace.begin(), road.model.trace.end(), "script"), road.model.trace.end());
    EXPECT_TRUE(road.host.prompts.Texts().empty());
    Screenshot(road.host.wnd, "zvs_centred_frame.png");

    // A frame script arriving again replaces the running one and starts it.
    auto* script = dynamic_cast<CTextResource*>(ZVSMgr::GetResourceMgr()->SearchResource("ROAD.TXT"));
    ASSERT_NE(script, nullptr);
    script->SetTextToObject("Sub OnEnterObject\r\nTrace \"second\"\r\nEnd Sub\r\n");
    EXPECT_EQ(road.model.trace.back(), "second");
    EXPECT_EQ(frame->GetScriptCode().find("OnOpNotify"), std::string::npos);

    // Reopened after the engine was reset: the text, back, page and script come from the cache.
    ZVSMgr::GetSpawnZVSMgr()->ResetAllSpawnZVS();
    FlushDeferredDeletes();
    road.host.requests.clear();
    road.host.wnd = ZVSMgr::GetSpawnZVSMgr()->CreateSpawnZVS(&road.host, 0, nullptr);
    road.host.wnd->setGeometry(0, 0, 800, 600);
    road.host.wnd->show();
    frame = road.OpenRoad();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(road.host.requests.empty());
    EXPECT_NE(frame->SearchObjectByName("box"), nullptr);
}

TEST(FrameRoad, HostCommandsRepliesAndRecordsFollowTheCurrentPage) {
    platform::TestClock clock;
    Road road;
    CFrameObj* frame = road.OpenRoad();
    ASSERT_NE(frame, nullptr);
    CWndFrame* wnd = frame->GetFrameWnd();

    // A click on the box sends its host command, which carries the frame id.
    wnd->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(50, 100));
    wnd->WindowProc(WM_LBUTTONUP, 0, PointParam(50, 100));
    EXPECT_TRUE(road.Asked(ZVSREQ_VBOP, std::to_string(road.fid) + "|ask 10"));
    const std::string reply = std::to_string(road.fid) + "|answer";
    ZVSMgr::GetBrwIntface()->PutVBOperandData(reply.c_str(), static_cast<int>(reply.size()), 1);
    ASSERT_FALSE(road.model.trace.empty());
    EXPECT_EQ(road.model.trace.back(), "op answer");

    // Record values reach the attributes of the page's objects.
    auto* box = dynamic_cast<CContentObj*>(frame->SearchObjectByName("box"));
    ASSERT_NE(box, nullptr);
    const std::string values = "ROADPOLL1|-1|RGB(1,2,3)|";
    ZVSMgr::GetBrwIntface()->PutZVSRecordData(values.c_str(), static_cast<int>(values.size()), 1);
    EXPECT_EQ(box->GetBackColor(), RGB(1, 2, 3));

    // Both pages loaded, the first current: only its record is polled, only its objects tick.
    frame->ZMLOP_NextPage();
    road.host.Settle();
    auto* blink2 = dynamic_cast<CContentObj*>(frame->SearchObjectByName("blink"));
    frame->ZMLOP_PrevPage();
    auto* blink1 = dynamic_cast<CContentObj*>(frame->SearchObjectByName("blink"));
    ASSERT_NE(blink2, nullptr);
    ASSERT_NE(blink1, blink2);
    blink1->SetFlick(1);
    blink2->SetFlick(1);
    road.host.requests.clear();
    int turns1 = 0;
    int turns2 = 0;
    for (int tick = 0; tick < 40; ++tick) {
        const bool before1 = blink1->IsFlickShow();
        const bool before2 = blink2->IsFlickShow();
        clock.Advance(CTimerMgr::kPeriodMs);
        turns1 += blink1->IsFlickShow() != before1 ? 1 : 0;
        turns2 += blink2->IsFlickShow() != before2 ? 1 : 0;
    }
    EXPECT_GT(turns1, 0);
    EXPECT_EQ(turns2, 0);
    TestContainer::DeliverPosted();
    EXPECT_TRUE(road.Asked(ZVSREQ_RECORD, "ROADPOLL1|2|"));
    EXPECT_FALSE(road.Asked(ZVSREQ_RECORD, "ROADPOLL2|2|"));

    // Hidden behind another service, the page asks the host for nothing.
    road.host.wnd->hide();
    road.host.requests.clear();
    for (int tick = 0; tick < 40; ++tick) {
        clock.Advance(CTimerMgr::kPeriodMs);
    }
    TestContainer::DeliverPosted();
    EXPECT_FALSE(road.Asked(ZVSREQ_RECORD, "ROADPOLL1|2|"));
}

TEST(FrameRoad, ScrolledSpawnedAndTiledScreens) {
    {
        Road road(300 + CZVSWnd::kBarSize, 200 + CZVSWnd::kBarSize);
        road.OpenRoad();
        road.host.wnd->OnHScroll(SB_LINEDOWN, 0);
        road.host.wnd->OnVScroll(SB_PAGEDOWN, 0);
        Screenshot(road.host.wnd, "zvs_scrolled_layout.png");
    }
    {
        Road road;
        road.host.AddFixture("OPENER.ZVS", "FR 0 0 0 0 10 10\nMF 40 SPAWN TEST.ZVS 1 Spawned\n");
        road.host.Open("OPENER.ZVS");
        road.host.Settle();
        CZVSWnd* spawned = ZVSMgr::GetSpawnZVSMgr()->SearchZVSWnd(40);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->size(), QSize(400, 300));
        Screenshot(spawned, "zvs_spawned_window.png");
    }
    {
        Road road(500, 400);
        QImage tile(24, 24, QImage::Format_RGB32);
        tile.fill(QColor(0xE8, 0xE0, 0xF4));
        QPainter(&tile).fillRect(0, 0, 12, 12, QColor(0xC8, 0xB8, 0xE8));
        const std::string path = (road.host.root.path() / "tile.bmp").string();
        ASSERT_TRUE(tile.save(QString::fromStdString(path)));
        ZVSMgr::GetSystemInfo()->SetBackTileImage(path.c_str());
        road.OpenRoad();
        const QImage shot = road.host.wnd->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, 2), QColor(0xC8, 0xB8, 0xE8));
        EXPECT_EQ(shot.pixelColor(26, 14), QColor(0xE8, 0xE0, 0xF4));
        EXPECT_EQ(shot.pixelColor(26, 26), QColor(0xC8, 0xB8, 0xE8));
        Screenshot(road.host.wnd, "zvs_tiled_background.png");
        ZVSMgr::GetSystemInfo()->SetBackTileImage(nullptr);
    }
}

} // namespace
