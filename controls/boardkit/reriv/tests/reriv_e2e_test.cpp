// reriv_e2e_test.cpp: the Go-record review in the real client: the staged BOARDKIT.OCX created by
// the service-window library from the menu's "BADUKREVIEW" item, the real service manager, rings and
// driver, the test host's review (tests/host/host_kwd.py with its board selector) over loopback and
// the recording Go stand-in under the Go control's class id. The host's menu script starts the
// list; the member picks a board and a game; the host's "START" opens the board in record viewing,
// the host's letters then reach the board, and its exit returns to the list.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "listwnd/headercombobox.h"
#include "listwnd/sortlistctrl.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QHeaderView>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

using ReviewRoadTest = HostedRoadTest;

TEST_F(ReviewRoadTest, TheHostsStartOpensTheBoardUntilItExits) {
    const std::string service = R"js({"board": 3, "count": 4, "boards": [[3, "Games of the week"]],
        "script": "BADUKREVIEW", "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingState& boards = RegisterStandIns();
    platform::PromptRecorder prompts(platform::IDOK);

    CMenuItem node;
    node.m_strType = "L";
    node.m_strPage = "TOP.REVIEW";
    node.m_strScript = "BADUKREVIEW.LST";
    ASSERT_TRUE(StartService(node, 1)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return ShownControl<CRerivReviewCtrl>() != nullptr; }, 20000))
        << Finish(host);
    CRerivReviewCtrl* review = ShownControl<CRerivReviewCtrl>();

    // The menu script asks for the boards; picking one opens its games.
    ASSERT_TRUE(
        PumpUntil([&] { return review->BoardSelector() && review->BoardSelector()->count() == 1; }, 20000))
        << Finish(host);
    review->BoardSelector()->hidePopup();
    review->BoardSelector()->setCurrentIndex(0);
    emit review->BoardSelector()->activated(0);
    ASSERT_TRUE(
        PumpUntil([&] { return !review->IsBusy() && review->ReportList()->GetItemCount() == 4; }, 20000))
        << Finish(host);

    review->ReportList()->SelectRow(0, TRUE);
    review->ViewSelected(TRUE);
    ASSERT_TRUE(PumpUntil([&] { return boards.Find("CReriv") != nullptr && review->BoardActive(); }, 20000))
        << Finish(host);
    EXPECT_THAT(boards.calls, ::testing::Contains(::testing::HasSubstr("text '-V'")));
    EXPECT_EQ(review->Board()->Window()->geometry(), review->rect());

    boards.Find("CReriv")->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    ASSERT_TRUE(PumpUntil([&] { return boards.Find("CReriv") == nullptr; }, 20000)) << Finish(host);
    EXPECT_FALSE(review->BoardActive());

    review->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ L H|0|0|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|3|4|"));
}

} // namespace
