// sample_page_test.cpp: the sample presentation service (tests/host/zvml_sample.py) in the test
// container with the engine's own script classes: the frame text, streams, list text and frame script
// arrive and the page shows; a button's script changes the title and sends a record; the host's
// operand answer reaches the frame script; a host record changes a bound colour; a list item moves to
// the second page; a second visit comes from the cache.
#include "frame_test_support.h"

#include "zvscore/browser_interface.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/text_obj.h"

#include "platform/input/virtual_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kSampleFiles[] = {"SAMPLE.ZVS",  "SAMPLEBK.ZVS", "SAMPLE1.ZVS",
                                    "SAMPLE2.ZVS", "SAMPLE.TXT",   "SAMPLE.LB"};

bool Asked(const EngineHost& host, WORD code, const std::string& text) {
    const std::vector<HostRequest> r = host.Requests(code);
    return std::any_of(r.begin(), r.end(), [&](const HostRequest& q) { return q.text == text; });
}

void Click(CFrameObj* frame, int x, int y) {
    frame->GetFrameWnd()->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(x, y));
    frame->GetFrameWnd()->WindowProc(WM_LBUTTONUP, 0, PointParam(x, y));
}

TEST(SamplePage, TheScriptedPageWorksAgainstTheHostSide) {
    EngineHost host;
    for (const char* name : kSampleFiles) {
        host.AddFixture(name, ZvsFixture(name));
    }
    const int fid = host.Open("SAMPLE.ZVS");
    host.Settle();
    CFrameObj* frame = host.wnd->GetFrameObj(fid);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetCurPage(), frame->GetPageObj(1));
    auto* title = dynamic_cast<CTextObj*>(frame->SearchObjectByName("title"));
    auto* menu = dynamic_cast<CListBoxObj*>(frame->SearchObjectByName("menu"));
    auto* news = dynamic_cast<CContentObj*>(frame->SearchObjectByName("news"));
    ASSERT_TRUE(title != nullptr && menu != nullptr && news != nullptr);
    EXPECT_EQ(title->GetTextData(), "Sample \xBB\xF9\xC7\xC3");
    EXPECT_EQ(menu->LBX_GetCount(), 2);
    EXPECT_TRUE(host.prompts.Texts().empty());
    host.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvs_sample_page.png"));

    Click(frame, 250, 100); // "Send"
    EXPECT_EQ(title->GetTextData(), "Hello guest");
    EXPECT_TRUE(Asked(host, ZVSREQ_RECORD, "FORM|3|1|guest|"));

    Click(frame, 350, 100); // "Ask"
    EXPECT_TRUE(Asked(host, ZVSREQ_VBOP, std::to_string(fid) + "|ask"));
    const std::string reply = std::to_string(fid) + "|answer";
    ZVSMgr::GetBrwIntface()->PutVBOperandData(reply.c_str(), static_cast<int>(reply.size()), 1);
    EXPECT_EQ(title->GetTextData(), "answer");
    EXPECT_TRUE(Asked(host, ZVSREQ_RECORD, "FORM|3|1|answer|"));

    const std::string record = "NEWS|-1|RGB(0,0,255)|";
    ZVSMgr::GetBrwIntface()->PutZVSRecordData(record.c_str(), static_cast<int>(record.size()), 1);
    EXPECT_EQ(news->GetBackColor(), RGB(0, 0, 255));
    host.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvs_sample_page_used.png"));

    menu->LBX_SetCurSel(0);
    menu->WindowProcA(WM_KEYUP, VK_RETURN, 0);
    host.Settle();
    EXPECT_EQ(frame->GetCurPage(), frame->GetPageObj(2));
    EXPECT_NE(frame->SearchObjectByName("two"), nullptr);
    EXPECT_TRUE(host.prompts.Texts().empty());

    // A second visit: everything comes from the cache.
    ZVSMgr::GetSpawnZVSMgr()->ResetAllSpawnZVS();
    FlushDeferredDeletes();
    host.wnd = ZVSMgr::GetSpawnZVSMgr()->CreateSpawnZVS(&host, 0, nullptr);
    host.wnd->setGeometry(0, 0, 800, 600);
    host.wnd->show();
    host.requests.clear();
    const int again = host.Open("SAMPLE.ZVS");
    host.Settle();
    ASSERT_NE(host.wnd->GetFrameObj(again), nullptr);
    EXPECT_TRUE(host.Requests(ZVSREQ_FILE).empty());
    EXPECT_TRUE(host.Requests(ZVSREQ_FRAMEFILE).empty());
    EXPECT_NE(host.wnd->GetFrameObj(again)->SearchObjectByName("send"), nullptr);
}

} // namespace
