// reriv_review_test.cpp: the Go-record review control (the real BOARDKIT.OCX) with the recording
// Go stand-in, offscreen: the menu script, the replay request, the board started by "START" with
// the host's traffic, verbs and events going through it, and its exit returning to the list.
#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "controls/boardkit/tests/hosted_list_fixture.h"
#include "libs/panehost/service_contract.h"

#include <gmock/gmock.h>

namespace {

using listtest::Rec;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string kBadScript = "\xB8\xDE\xB4\xBA\xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xB0\xA1 "
                               "\xC0\xDF\xB8\xF8\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kSystemFault = "\xBD\xC3\xBD\xBA\xC5\xDB\xC0\xE5\xBE\xD6\xB0\xA1 "
                                 "\xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kNoMultiple = " \xB4\xD9\xC1\xDF \xBC\xB1\xC5\xC3\xB1\xE2\xB4\xC9\xC0\xBB "
                                "\xC1\xF6\xBF\xF8\xC7\xCF\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";

class ReviewTest : public listtest::HostedListTest {
protected:
    boardkit::ListClass Class() const override { return boardkit::ListClass::RerivReview; }

    CRerivReviewCtrl* Review() const { return static_cast<CRerivReviewCtrl*>(host_->Control()); }

    // A review of one board (code 4) with games 30 to 1. The page's hint carries no data and is
    // ignored; the list is the base's, asked for here as the menu script would.
    void OpenGames() {
        Open(4);
        EXPECT_THAT(TakeRequests(), IsEmpty());
        Review()->RequestListHeader(1, kBoardHeader);
        EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
        Deliver('L', listtest::Header());
        Deliver('L', listtest::RowRecords(30, 1));
        TakeRequests();
    }

    std::size_t ExitEvents() const { return host_->EventsOf(lumo::test::kEventServiceExit).size(); }
};

TEST_F(ReviewTest, TheMenuScriptStartsTheListOrClosesTheService) {
    Open(3);
    TakeRequests();
    Deliver('A', Rec("SCRIPT BADUKREVIEW 1"));
    EXPECT_THAT(TakeRequests(), ElementsAre("L:H|0|0|"));
    EXPECT_EQ(ExitEvents(), 0u);
    Deliver('A', Rec("SCRIPT OTHER"));
    PumpFor(60);
    EXPECT_EQ(prompts_->Texts().back(), kBadScript);
    EXPECT_EQ(ExitEvents(), 1u);
}

TEST_F(ReviewTest, ALetterWithoutDataIsIgnored) {
    OpenGames();
    const std::size_t handedBack = host_->sent.size();
    Deliver('A', "");
    Deliver('K', "");
    EXPECT_EQ(host_->sent.size(), handedBack);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(ReviewTest, OneGameIsAskedForReplayAndSeveralAreRefused) {
    OpenGames();
    Select({1});
    Review()->PostMessage(WM_COMMAND, 151, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|1|29|"));
    Select({1, 2});
    Review()->PostMessage(WM_COMMAND, 151, 0);
    Pump();
    EXPECT_EQ(prompts_->Texts().back(), kNoMultiple);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(ReviewTest, StartOpensTheBoardWhichTakesTrafficVerbsAndEventsUntilItExits) {
    OpenGames();
    Deliver('O', Rec("START"));
    ASSERT_NE(Review()->Board(), nullptr);
    EXPECT_TRUE(Review()->BoardActive());
    EXPECT_EQ(Review()->Board()->Window()->geometry(), Review()->rect());
    std::vector<std::string> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], StartsWith("CReriv 3 "));
    EXPECT_THAT(calls[0], ::testing::EndsWith("text '-V'"));

    // Letters the list would handle go to the board; so do the copy and paste verbs.
    host_->Call(ListMethod::RecvMsg, LONG(WM_HOSTEVENT), LONG('L'), LONG(9), short(1));
    host_->Call(10);
    host_->Call(13);
    Review()->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    Pump();
    EXPECT_THAT(TakeCalls(), ElementsAre("CReriv 2 1030 76 9 1", "CReriv msg 1030 76 9", "CReriv 5",
                                         "CReriv 8", "CReriv msg 867 0 0"));
    EXPECT_THAT(TakeRequests(), IsEmpty());

    // The board's terminal-data events are the control's own.
    RecordingControl* board = Stand().Find("CReriv");
    for (const DISPID id : {ServiceEvent::EventGetTermSvcData, ServiceEvent::EventUpdateTermSvcData,
                            ServiceEvent::EventPutTermSvcData}) {
        board->Raise(id, {Variant(0L), Variant(0L)});
        EXPECT_EQ(host_->EventsOf(id).size(), 1u) << id;
    }

    board->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    Pump();
    EXPECT_EQ(Review()->Board(), nullptr);
    EXPECT_FALSE(Review()->BoardActive());
    EXPECT_EQ(ExitEvents(), 0u);
    host_->Call(ListMethod::RecvMsg, LONG(WM_HOSTEVENT), LONG('A'), LONG(0), short(1));
    EXPECT_THAT(TakeCalls(), ElementsAre("CReriv destroyed"));
}

TEST_F(ReviewTest, ASecondStartReplacesTheBoardAndAFailedStartClosesTheService) {
    OpenGames();
    Deliver('O', Rec("START"));
    // While the board is active the host's letters are the board's; a start already queued for the
    // control replaces it.
    const std::string again = Rec("START");
    host_->serviceRing.Push(again);
    Review()->SendMessage(WM_HOSTEVENT, 'O', static_cast<LPARAM>((again.size() << 16) | 'G'));
    EXPECT_NE(Stand().Find("CReriv"), nullptr);
    EXPECT_EQ(Stand().controls.size(), 1u);
    EXPECT_THAT(TakeCalls(), Contains("CReriv destroyed"));

    // The replaced board's exit, still queued when the new one starts, leaves the new one.
    Stand().Find("CReriv")->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    host_->serviceRing.Push(again);
    Review()->SendMessage(WM_HOSTEVENT, 'O', static_cast<LPARAM>((again.size() << 16) | 'G'));
    Pump();
    EXPECT_NE(Review()->Board(), nullptr);
    EXPECT_TRUE(Review()->BoardActive());

    Stand().Find("CReriv")->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    Pump();
    Deliver('O', Rec("FAILED"));
    PumpFor(60);
    EXPECT_THAT(prompts_->Texts(), ElementsAre(kSystemFault));
    EXPECT_EQ(ExitEvents(), 1u);
}

TEST_F(ReviewTest, ABoardDeletedInsideItsGameRoomGivesTheLineBackToFrames) {
    OpenGames();
    const auto gameRoom = [this](long mode) {
        Stand().Find("CReriv")->Raise(ServiceEvent::EventServiceStatus,
                                      {Variant(4L), Variant(mode), Variant(0L)});
    };
    const auto start = [this] {
        const std::string record = Rec("START");
        host_->serviceRing.Push(record);
        Review()->SendMessage(WM_HOSTEVENT, 'O', static_cast<LPARAM>((record.size() << 16) | 'G'));
    };

    // A board that ends its game room itself exits without more.
    start();
    gameRoom(1);
    EXPECT_TRUE(host_->gameRoomStream);
    gameRoom(2);
    const std::size_t ownStatus = host_->EventsOf(ServiceEvent::EventServiceStatus).size();
    Stand().Find("CReriv")->Raise(ServiceEvent::EventServiceExit, {Variant(0L)});
    Pump();
    ASSERT_EQ(Review()->Board(), nullptr);
    EXPECT_EQ(host_->EventsOf(ServiceEvent::EventServiceStatus).size(), ownStatus);

    // One replaced inside its game room, and one closed with the service there.
    start();
    gameRoom(1);
    start();
    EXPECT_FALSE(host_->gameRoomStream);
    ASSERT_NE(Review()->Board(), nullptr);
    gameRoom(1);
    host_->Destroy();
    EXPECT_FALSE(host_->gameRoomStream);
}

TEST_F(ReviewTest, ABoardThatCannotBeCreatedLeavesTheList) {
    OpenGames();
    Stand().refuseCreate = true;
    Deliver('O', Rec("START"));
    EXPECT_EQ(Review()->Board(), nullptr);
    EXPECT_FALSE(Review()->BoardActive());
    EXPECT_EQ(prompts_->Texts().size(), 1u);
    EXPECT_EQ(ExitEvents(), 0u);
}

} // namespace
