// reriv_e2e_test.cpp: the Go-record review in the real client: the staged BOARDKIT.OCX created by
// the service-window library from the menu's "BADUKREVIEW" item, the real service manager, rings and
// driver, the test host's review (tests/host/host_kwd.py with its board selector) over loopback and
// the recording Go stand-in under the Go control's class id. The host's menu script starts the
// list; the member picks a board and a game; the host's "START" opens the board in record viewing,
// the host's letters then reach the board, and its exit returns to the list.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/reriv/tests/review_road_fixture.h"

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

using ReviewRoadTest = ReviewRoadFixture;

TEST_F(ReviewRoadTest, TheHostsStartOpensTheBoardUntilItExits) {
    const std::string service = R"js({"board": 3, "count": 4, "boards": [[3, "Games of the week"]],
        "script": "BADUKREVIEW", "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingState& boards = RegisterStandIns();
    platform::PromptRecorder prompts(platform::IDOK);

    CRerivReviewCtrl* review = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenReview(host, 4, &review));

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
