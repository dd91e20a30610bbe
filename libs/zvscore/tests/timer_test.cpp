// timer_test.cpp: the engine timer's tick on the test clock, and the host-facing settings.
#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/record_mgr.h"
#include "zvscore/rect_obj.h"
#include "zvscore/timer_mgr.h"

#include "platform/core/clock.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Counts both tick messages before passing them to CRectObj, so the counters show what was
// delivered whatever the base class does with it.
class TickedRect : public CRectObj {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TIMER) {
            ++ticks;
        }
        if (msg == WM_OBJ_SCRIPTTIMER) {
            ++scriptTicks;
            // Stopping here takes the object off the script timer while that timer is still
            // delivering the tick. The counter is raised first, so the last tick is counted too.
            if (stopOnTick) {
                SetScriptTimer(0);
            }
        }
        return CRectObj::WindowProc(msg, wParam, lParam);
    }
    int ticks = 0;
    int scriptTicks = 0;
    bool stopOnTick = false;
};

struct TimerFixture : ::testing::Test {
    TimerFixture() {
        // The timer was started on the real clock; one period lines it up with the test clock.
        clock.Advance(CTimerMgr::kPeriodMs);
        const RECT area{1, 2, 11, 12};
        onPage.SetArea(&area);
        // The current page is onPage itself. offPage is registered under the same frame but lies
        // outside that page, so its page ticks are held back.
        frame.current = &onPage;
        timer->AddFrame(&frame);
        timer->AddObject(&frame, &onPage);
        timer->AddObject(&frame, &offPage);
    }
    // The timer and the system info are shared managers that outlive the fixture. The frame has to
    // come off the timer before the members it points to are destroyed, and mode 0 is restored for
    // the next test.
    ~TimerFixture() override {
        timer->DelFrame(&frame);
        ZVSMgr::GetSystemInfo()->SetZMLMode(0);
    }
    CTimerMgr* timer = ZVSMgr::GetTimerMgr();
    platform::TestClock clock;
    RecordingFrame frame;
    TickedRect onPage;
    TickedRect offPage;
};

TEST_F(TimerFixture, TicksObjectsOnTheCurrentPageAndFlushesOnce) {
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(onPage.ticks, 1);
    EXPECT_EQ(offPage.ticks, 0);
    ASSERT_EQ(frame.updates.size(), 1u);
    EXPECT_EQ(frame.updates[0], (RECT{1, 2, 11, 12}));
    // Three periods advanced in one step still give three separate ticks: 1 + 3 = 4.
    clock.Advance(CTimerMgr::kPeriodMs * 3);
    EXPECT_EQ(onPage.ticks, 4);
    // Registration rules.
    EXPECT_EQ(timer->AddObject(&frame, &onPage), 1); // already there: once
    // The repeated registration returned 1 without a second entry, so one period takes the count
    // from 4 to 5, not 6.
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(onPage.ticks, 5);
    RecordingFrame stranger;
    // A frame that was not added is refused with -3, both when adding an object under it and when
    // removing it.
    EXPECT_EQ(timer->AddObject(&stranger, &onPage), -3);
    EXPECT_EQ(timer->DelFrame(&stranger), -3);
}

TEST_F(TimerFixture, ModeOneStopsEverything) {
    onPage.SetScriptTimer(1);
    ZVSMgr::GetSystemInfo()->SetZMLMode(1);
    clock.Advance(CTimerMgr::kPeriodMs * 4);
    EXPECT_EQ(onPage.ticks, 0);
    EXPECT_EQ(onPage.scriptTicks, 0);
    EXPECT_TRUE(frame.updates.empty());
    ZVSMgr::GetSystemInfo()->SetZMLMode(0);
    // The four periods spent in mode 1 are lost, not queued: one period after the return to mode 0
    // gives exactly one tick of each kind.
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(onPage.ticks, 1);
    EXPECT_EQ(onPage.scriptTicks, 1);
    onPage.SetScriptTimer(0);
}

TEST_F(TimerFixture, ScriptTimerObjectMayLeaveDuringItsOwnTick) {
    auto leaving = std::make_unique<TickedRect>();
    leaving->stopOnTick = true;
    // This object is not registered under a frame and offPage is not on the current page, yet both
    // get script ticks: the script timer does not depend on the page.
    leaving->SetScriptTimer(2);
    offPage.SetScriptTimer(2);
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(leaving->scriptTicks, 1);
    EXPECT_EQ(offPage.scriptTicks, 1);
    // The object that stopped itself stays at 1, while its neighbour goes on to 2, so the removal
    // during delivery did not disturb the rest of the round.
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(leaving->scriptTicks, 1);
    EXPECT_EQ(offPage.scriptTicks, 2);
    // An object with a running script timer leaves the timer when destroyed.
    leaving->SetScriptTimer(1);
    leaving.reset();
    clock.Advance(CTimerMgr::kPeriodMs);
    EXPECT_EQ(offPage.scriptTicks, 3);
    offPage.SetScriptTimer(0);
}

TEST(SystemInfo, InputWaitTellsTheHostOnChangesOnly) {
    TestContainer host;
    CSystemInfo* info = ZVSMgr::GetSystemInfo();
    info->SetInputWait(1);
    info->SetInputWait(1);
    info->SetInputWait(0);
    // Host requests are posted, not sent directly, so they have to be delivered before the
    // container can list them. Three calls leave two requests, because the repeated 1 is no
    // change.
    TestContainer::DeliverPosted();
    const auto waits = host.Requests(ZVSREQ_INPUTWAIT);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].number, 1);
    EXPECT_EQ(waits[1].number, 0);
}

TEST(SystemInfo, TileImageLoadedOnceAndDroppedWhenBad) {
    TempFolder dir;
    const std::string tile = (dir.path() / "tile.png").string();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(tile)));
    CSystemInfo* info = ZVSMgr::GetSystemInfo();
    info->SetBackTileImage(tile.c_str());
    ASSERT_NE(info->GetBackTileBitmap(), nullptr);
    // The same path again is not reloaded: a changed file does not matter.
    std::ofstream(tile, std::ios::trunc) << "not a picture";
    // The file now holds text, so a reload would fail; the width of 4 shows that the first bitmap
    // was kept.
    info->SetBackTileImage(tile.c_str());
    ASSERT_NE(info->GetBackTileBitmap(), nullptr);
    EXPECT_EQ(info->GetBackTileBitmap()->width(), 4);
    const std::string bad = (dir.path() / "bad.png").string();
    // No file was written at this path. The failed load clears the stored path as well as the
    // bitmap, so the earlier tile does not linger.
    info->SetBackTileImage(bad.c_str());
    EXPECT_EQ(info->GetBackTileImage(), nullptr);
    EXPECT_EQ(info->GetBackTileBitmap(), nullptr);
    info->SetBackTileImage(nullptr);
    EXPECT_EQ(info->GetBackTileImage(), nullptr);
}

TEST(SystemInfo, FixedPaletteOnlyAtEightBits) {
    // A local object keeps the depth and palette changes away from the shared settings.
    CSystemInfo info;
    info.SetSystemColorDepth(16);
    info.SetSystemPalette(nullptr);
    EXPECT_EQ(info.GetSystemPalette(), nullptr);
    info.SetSystemColorDepth(8);
    // The same null argument that left no palette at 16 bits selects the built-in one at 8 bits.
    info.SetSystemPalette(nullptr);
    ASSERT_NE(info.GetSystemPalette(), nullptr);
    const CPalette& p = *info.GetSystemPalette();
    EXPECT_EQ(p.version, 0x300);
    EXPECT_EQ(p.entries[215].red, 255);
    EXPECT_EQ(p.entries[255].blue, 255);
    CPalette given;
    info.SetSystemPalette(&given);
    // The caller's palette is kept by address, not copied, so it must live as long as the settings
    // use it.
    EXPECT_EQ(info.GetSystemPalette(), &given);
}

} // namespace
