// stock_ctrl_test.cpp: the stock control as the service window meets it: the module (with recording
// views for A, C, D, E and F and none for B) created by class id in a recording host, driven through
// its dispatch ids, with host blocks played into the service-data ring and the clock faked. Screen
// selection, letters, the service start and its time-out, code dates and downloads, records to the
// views, notices, timers, paging, the tool bar, Enter in the input edit, printing and saving.
#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_interface.h"
#include "controls/stock/stock_notice_dlgs.h"
#include "controls/stock/stock_requests.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_title.h"
#include "controls/stock/stock_toolbar.h"
#include "controls/stock/tests/recording_stock_view.h"
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"
#include "platform/prompt/file_dialog.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using stocktest::Cp;
using stocktest::Record;
using stocktest::ScreenBody;
using testing::ElementsAre;

int Int(const Variant& value) {
    int result = -1;
    value.Get(&result);
    return result;
}

TEST_F(StockCtrlTest, ScreenSelectionShowsCaptionInputBarAndSendsTheAlias) {
    Create("23");
    EXPECT_EQ(Ctrl().ScreenNumber(), 80);
    EXPECT_EQ(Ctrl().Title()->Text(), Cp("기업정보와 현재가"));
    ASSERT_NE(Ctrl().InputBar(), nullptr);
    EXPECT_FALSE(Ctrl().InputBar()->Edit()->isEnabled());
    EXPECT_TRUE(host.requests.empty()); // nothing before the host's letters
    StartService();
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenBody80()));
    // The host answers with the screen's own code, S-T23, which view A receives.
    Deliver('L', Record("S-T23", ScreenBody('0', "h", "")));
    EXPECT_THAT(RecordingView(StockView::A)->calls.back(), testing::StartsWith("OnRecord S-T23"));
}

TEST_F(StockCtrlTest, ANumberThatIsNoScreenLeavesTheService) {
    Create("77");
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kNoService));
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
}

TEST_F(StockCtrlTest, LayoutGivesTheViewTheRoomBetweenTitleAndBars) {
    Create("29"); // input kind 0: no input bar
    EXPECT_EQ(Ctrl().InputBar(), nullptr);
    QWidget* view = RecordingView(StockView::A)->Window();
    const QWidget* bar = Ctrl().ToolBar();
    EXPECT_EQ(Ctrl().Title()->geometry(), QRect(0, 0, 640, 26));
    EXPECT_EQ(view->geometry().top(), 27);
    EXPECT_EQ(view->geometry().bottom() + 1, bar->geometry().top());
    EXPECT_EQ(bar->geometry().bottom() + 1, 480);
    // The receive buffer and the utilities live in the hidden child 501.
    const QWidget* util = Ctrl().findChild<QWidget*>("501", Qt::FindDirectChildrenOnly);
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(static_cast<const CStockUtil*>(static_cast<const CStockUtilWnd*>(util)), &Ctrl().Util());
    EXPECT_FALSE(util->isVisible());

    host.Destroy();
    Create("21");
    const QRect input = Ctrl().InputBar()->geometry();
    EXPECT_EQ(input.height(), 32);
    EXPECT_EQ(input.top(), Ctrl().ToolBar()->geometry().top() - 30);
    EXPECT_EQ(RecordingView(StockView::A)->Window()->geometry().bottom() + 1, input.top());
}

TEST_F(StockCtrlTest, LettersGoToRegisteredMessagesOrBackToTheHost) {
    Create("21");
    host.Call(StockMethod::RecvMsg, LONG{1027}, LONG{5}, LONG{6}, short{0});
    host.Call(StockMethod::RecvMsg, LONG{1030}, LONG{'Z'}, LONG{7}, short{1});
    host.Call(StockMethod::ProcessPendingExit);
    host.Call(StockMethod::RecvMsg, LONG{1030}, LONG{'Q'}, LONG{8}, short{0});
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(host.sent[0].msg, 1027);
    EXPECT_EQ(host.sent[1].wParam, WPARAM{'Z'});
    EXPECT_EQ(host.sent[1].send, 1);
    EXPECT_EQ(host.sent[2].wParam, WPARAM{'Q'});
    EXPECT_EQ(host.sent[2].lParam, 8);
    for (const auto& sent : host.sent) {
        EXPECT_EQ(sent.target, 2);
    }
    EXPECT_EQ(Int(host.Call(StockMethod::IsExitPossible)), 1);
}

TEST_F(StockCtrlTest, SentLettersAreHandledBeforeRecvMsgReturnsPostedOnesAfter) {
    Create("21");
    StartService();
    host.requests.clear();
    host.serviceRing.Push(Record("S-T21", ScreenBody('0', "a", "")));
    Letter('L', short{0});
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 0u);
    Pump();
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 1u);
    Deliver('L', Record("S-T21", ScreenBody('0', "b", "")));
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 2u);
}

TEST_F(StockCtrlTest, NoConfirmationWithinTwentySecondsOfTheLastSixTimesOut) {
    Create("21");
    Deliver('6', std::string("junk"));
    EXPECT_TRUE(host.serviceRing.Bytes().empty()); // everything pending was released
    clock.Advance(15000);
    Deliver('6', "");
    clock.Advance(19999);
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
    clock.Advance(1);
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kTimeout));
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
}

TEST_F(StockCtrlTest, AConfirmationOtherThanStockLeavesTheControlIdle) {
    Create("21");
    Deliver('6', "");
    Deliver('A', std::string("BONDS\0", 6));
    clock.Advance(30000); // the wait was stopped
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kCommFailure));
    EXPECT_TRUE(host.requests.empty());
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
    EXPECT_TRUE(Int(host.Call(StockMethod::IsPrintable)));
}

TEST_F(StockCtrlTest, ConfirmationAsksForDatesAndChangedFilesComeOneByOne) {
    Create("21");
    Deliver('6', "");
    Deliver('A', std::string("stock\0", 6));
    EXPECT_THAT(Transcript(), ElementsAre("U " + BuildStockFrame("S-RCD", CodeDatesBody())));
    ASSERT_NE(Ctrl().WaitWindow(), nullptr);
    EXPECT_EQ(Ctrl().WaitWindow()->Text(), stock_text::kCodeQueryWait);
    EXPECT_FALSE(Int(host.Call(StockMethod::IsPrintable)));
    host.requests.clear();
    // JONGCODE.DAT is newer at the host; KOSDAQCODE.DAT is missing here.
    std::filesystem::remove(exeDir / "KOSDAQCODE.DAT");
    Deliver('L', Record("S-SCD", DateBody("19990101000000", "19980209101600", "19971028175355",
                                          "19971028175355", "19980904100019")));
    EXPECT_EQ(Ctrl().WaitWindow(), nullptr);
    EXPECT_THAT(Transcript(), ElementsAre("Q JONGCODE.DAT"));
    // The date is kept until the file has come.
    EXPECT_EQ(ProfileValue("Date", "StockCode"), "19980828182356");
    Deliver('M', std::string("T|") + (exeDir / "JONGCODE.DAT").string() + "|\0", 'G');
    EXPECT_EQ(ProfileValue("Date", "StockCode"), "19990101000000");
    EXPECT_THAT(Transcript(), ElementsAre("Q JONGCODE.DAT", "Q KOSDAQCODE.DAT"));
    EXPECT_FALSE(Ctrl().InputBar()->Edit()->isEnabled());
    Deliver('M', std::string("T|C:\\VESK\\KOSDAQCODE.DAT|\0", 26), 'G');
    // The chain ends with the first screen request (its edit waits for the answer).
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(21, "A005930", 1)));
}

TEST_F(StockCtrlTest, AFileThatNeverComesIsGivenUpAfterThreeAnswers) {
    Create("21");
    Deliver('6', "");
    Deliver('A', std::string("STOCK\0", 6));
    host.requests.clear();
    Deliver('L', Record("S-SCD", DateBody("19990101000000", "19980209101600", "19971028175355",
                                          "19971028175355", "19980904100019")));
    for (const char* answer : {"T|", "T|../x.DAT|", "X|JONGCODE.DAT|"}) {
        Deliver('M', std::string(answer) + '\0');
    }
    EXPECT_THAT(Transcript(),
                ElementsAre("Q JONGCODE.DAT", "Q JONGCODE.DAT", "Q JONGCODE.DAT",
                            "U " + BuildStockFrame("S-RST", ScreenRequestBody(21, "A005930", 1))));
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_THAT(prompts.Texts()[0], testing::HasSubstr("JONGCODE.DAT"));
    EXPECT_EQ(ProfileValue("Date", "StockCode"), "19980828182356"); // the old file's date stays
}

TEST_F(StockCtrlTest, RecordsReachTheirViewsAndAMissingViewConsumesThem) {
    Create("21");
    StartService();
    Deliver('L',
            Record("S-T21", ScreenBody('1', "a", "")) + Record("S-T22", ScreenBody('0', "b", "")) +
                Record("S-T21", ScreenBody('1', "c", "")).substr(0, 9),
            'A');
    EXPECT_TRUE(Ctrl().Busy());
    EXPECT_FALSE(Int(host.Call(StockMethod::IsPrintable)));
    Deliver('L', Record("S-T21", ScreenBody('1', "c", "")).substr(9));
    EXPECT_FALSE(Ctrl().Busy());
    EXPECT_TRUE(Int(host.Call(StockMethod::IsPrintable)));
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 2u); // S-T22's view B does not exist
    EXPECT_EQ(Ctrl().View(StockView::B), nullptr);
    EXPECT_FALSE(Ctrl().Paging().endOfData);
    EXPECT_EQ(Ctrl().Util().DataSize(), 0u);
}

TEST_F(StockCtrlTest, AnUnknownRecordCodeShowsOneMessageAndDropsTheRestOfTheTransfer) {
    Create("21");
    StartService();
    Deliver('L', Record("S-T21", "a") + Record("S-T76", "x") + Record("S-T21", "b"), 'A');
    Deliver('L', Record("S-T21", "c"), 'A');
    Deliver('L', Record("S-T21", "d"));
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kBadPacket));
    EXPECT_EQ(prompts.Shown()[0].caption, stock_text::kBadPacketCaption);
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 1u);
    // The next transfer is read again.
    Deliver('L', Record("S-T21", "e"));
    EXPECT_EQ(RecordingView(StockView::A)->lines.size(), 2u);
    EXPECT_TRUE(Ctrl().InputBar()->Edit()->isEnabled());
}

TEST_F(StockCtrlTest, NoticesGoToTheShortOrTheLongWindowByLength) {
    Create("44");
    StartService();
    Deliver('Q', "A|x|y|" + std::string(3, ' ') + std::string(95, 'n') + "\r\n|" + '\0'); // 100 bytes
    ASSERT_NE(Ctrl().ShortNoticeWindow(), nullptr);
    EXPECT_EQ(Ctrl().NoticeWindow(), nullptr);
    EXPECT_EQ(Ctrl().ShortNoticeWindow()->Text(), std::string(95, 'n') + "  ");
    Deliver('Q', "A|x|y|" + std::string(101, 'l') + "|" + '\0');
    Deliver('Q', "A|x|y|second\r" + std::string(100, 'm') + "|" + '\0');
    ASSERT_NE(Ctrl().NoticeWindow(), nullptr);
    EXPECT_EQ(Ctrl().NoticeWindow()->Text(), std::string(101, 'l') + "second\r\n" + std::string(100, 'm'));
    // Enter on the long notice's text is its OK: the window goes.
    QTest::keyClick(Ctrl().NoticeWindow()->Edit(), Qt::Key_Return);
    EXPECT_EQ(Ctrl().NoticeWindow(), nullptr);
    QTest::keyClick(Ctrl().ShortNoticeWindow()->OkButton(), Qt::Key_Return);
    EXPECT_EQ(Ctrl().ShortNoticeWindow(), nullptr);
    // Screen 44: "no records" in the last block marks view A's end of data.
    Deliver('Q', "B|||" + Cp("등록된 자료가 없습니다") + "|" + '\0');
    EXPECT_EQ(RecordingView(StockView::A)->calls.back(), "MarkEndOfData");
    // A notice without its NUL waits for the next block; a 10 KB one is read whole.
    Deliver('Q', "A|||" + std::string(10000, 'k'), 'A');
    EXPECT_EQ(Ctrl().NoticeWindow(), nullptr);
    Deliver('Q', std::string("|") + '\0');
    ASSERT_NE(Ctrl().NoticeWindow(), nullptr);
    EXPECT_EQ(Ctrl().NoticeWindow()->Text().size(), 10000u);
    EXPECT_EQ(Ctrl().Util().DataSize(), 0u);
}

TEST_F(StockCtrlTest, AutoRefreshTicksRequestUnlessARequestIsOut) {
    Profile("Auto", "Set", "1");
    Profile("Auto", "Minute", "60");
    Profile("Auto", "Sec", "59");
    Create("29");
    EXPECT_EQ(Ctrl().Title()->Text(), Cp("종합주가지수") + Cp("    (자동갱신 간격 : 60분 59초)"));
    StartService();
    const std::size_t before = host.requests.size();
    clock.Advance(3659000); // a request is out: the tick is skipped
    EXPECT_EQ(host.requests.size(), before);
    Deliver('L', Record("S-T29", ScreenBody('0', "a", "")));
    clock.Advance(3659000);
    EXPECT_EQ(host.requests.size(), before + 1);
    EXPECT_EQ(RecordingView(StockView::A)->calls.back(), "ResetView");
    // Switched off, a tick that was due is dropped; an unknown timer changes nothing.
    Ctrl().SetAutoRefresh(false, 60, 59);
    Deliver('L', Record("S-T29", ScreenBody('0', "a", "")));
    Ctrl().SendMessage(WM_TIMER, kAutoRefreshTimer, 0);
    Ctrl().SendMessage(WM_TIMER, 999, 0);
    EXPECT_EQ(host.requests.size(), before + 1);
    EXPECT_TRUE(host.EventsOf(lumo::test::kEventServiceExit).empty());
}

TEST_F(StockCtrlTest, PagingAsksForMorePagesUntilTheEnd) {
    Create("29");
    StartService();
    Deliver('L', Record("S-T29", ScreenBody('1', "a", "")));
    EXPECT_EQ(Ctrl().Paging().page, 2);
    Command(ID_STOCK_NEXTPAGE);
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(29, "", 2)));
    Deliver('L', Record("S-T29", ScreenBody('0', "b", "")));
    Command(ID_STOCK_NEXTPAGE);
    Command(ID_STOCK_NEXTLIST); // not a disclosure screen: nothing
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kNoMoreData));
}

TEST_F(StockCtrlTest, NextListOfTheDailyDisclosuresEndsWithItsList) {
    Create("74");
    StartService();
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(74, "000000|0000|", 1)));
    Deliver('L', Record("S-T74", ScreenBody('1', "", "")));
    Command(ID_STOCK_NEXTLIST);
    EXPECT_EQ(RecordingView(StockView::F)->calls.back(), "ClearText");
    Deliver('L', Record("S-T74", ScreenBody('0', "", "")));
    Command(ID_STOCK_NEXTLIST);
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kNoMoreList));
}

TEST_F(StockCtrlTest, ToolBarButtonsFollowTheBusyFlagAndTheInputKind) {
    struct Case {
        const char* screen;
        std::vector<int> enabled;
    } cases[] = {{"29", {33302, 33304, 33305, 33307, 33308, 33309}},
                 {"21", {33302, 33303, 33304, 33305, 33307, 33308, 33309}},
                 {"73", {33302, 33303, 33305, 33306, 33307, 33308, 33309}},
                 {"74", {33302, 33305, 33306, 33307, 33308, 33309}}};
    for (const Case& c : cases) {
        Create(c.screen);
        Ctrl().SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        EXPECT_TRUE(EnabledButtons().empty()) << c.screen; // busy until the service has started
        StartService();
        Deliver('L', Record("S-T21", ScreenBody('0', "a", "")));
        Ctrl().SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        EXPECT_EQ(EnabledButtons(), c.enabled) << c.screen;
        host.Destroy();
    }
    EXPECT_EQ(CStockToolBar::TipText(33308), Cp("화면 내용 파일로 저장"));
    EXPECT_EQ(CStockToolBar::TipText(0), "");
}

TEST_F(StockCtrlTest, ARightDoubleClickSwitchesTheButtonSize) {
    host.profile[{"Toolbar Size", "IsSmall"}] = "5";
    Create("29");
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(24, 22));
    Command(ID_STOCK_TOOLBARSIZE);
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(55, 36));
    const std::pair<std::string, std::string> isSmall{"Toolbar Size", "IsSmall"};
    EXPECT_EQ(host.profile[isSmall], "0");
    QTest::mouseDClick(Ctrl().ToolBar(), Qt::RightButton, {}, QPoint(600, 10));
    Pump();
    EXPECT_EQ(Ctrl().ButtonSize(), QSize(24, 22));
    EXPECT_EQ(host.profile[isSmall], "1");
}

TEST_F(StockCtrlTest, EnterInTheInputEditStoresTheCompanyAndRequestsTheScreen) {
    Create("21");
    StartService();
    TypeEnter("005930");
    Pump();
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(21, "A005930", 1)));
    EXPECT_FALSE(Ctrl().InputBar()->Edit()->isEnabled());
    Deliver('L', Record("S-T21", ScreenBody('1', "a", "")));
    // An empty Enter after a page that announced more asks for the next one.
    TypeEnter("");
    Pump();
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(21, "A005930", 2)));
}

TEST_F(StockCtrlTest, PrintingGoesToTheChosenPrinterPerCopyAndSavingToTheChosenFile) {
    platform::PrintRecorder printers({"Desk"});
    const auto oldPrint = platform::SetPrintDeviceDialogHook(
        [](QWidget*, const platform::PrintDialogOptions&) -> std::optional<platform::PrintDeviceChoice> {
            return platform::PrintDeviceChoice{"Desk", "drv", "LPT1:", 2};
        });
    std::vector<platform::FileSaveRequest> asked;
    const std::string saved = (root.path() / "DOWN" / "screen.txt").string();
    const auto oldSave = platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& request) {
        asked.push_back(request);
        return std::optional<std::string>(saved);
    });
    Create("29");
    StartService();
    for (const char more : {'1', '1', '1', '0'}) {
        Deliver('L', Record("S-T29", ScreenBody(more, "x", "")));
    }
    host.Call(StockMethod::Print);
    ASSERT_EQ(printers.jobs.size(), 2u); // one job a copy
    EXPECT_EQ(printers.jobs[0].name, stock_text::kPrintJobName);
    ASSERT_EQ(printers.jobs[0].pages.size(), 2u); // three lines a page
    const platform::RecordedPrintLine& first = printers.jobs[0].pages[0][0];
    EXPECT_EQ(first.x, 20);
    EXPECT_EQ(first.y, 200); // two 12-point lines down at 600 units an inch
    EXPECT_EQ(printers.jobs[0].pages[0][1].y, 300);
    EXPECT_EQ(first.face, stock_text::kGulimChe);
    EXPECT_EQ(printers.jobs[0].pages[1][0].y, 200);

    Command(ID_STOCK_SAVE);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].initialDir, (root.path() / "DOWN").string());
    EXPECT_EQ(asked[0].defaultExt, "TXT");
    EXPECT_EQ(asked[0].filter, stock_text::kSaveFilter);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(saved, text));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_NE(text.find("S-T29"), std::string::npos);

    // A printer that cannot be made prints nothing.
    platform::SetPrintDeviceDialogHook(
        [](QWidget*, const platform::PrintDialogOptions&) -> std::optional<platform::PrintDeviceChoice> {
            return platform::PrintDeviceChoice{"Gone", "", "", 1};
        });
    host.Call(StockMethod::Print);
    EXPECT_EQ(printers.jobs.size(), 2u);
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kNoPrintDevice));
    platform::SetPrintDeviceDialogHook(oldPrint);
    platform::SetFileSaveHook(oldSave);
}

TEST_F(StockCtrlTest, CloseLeavesTheServiceAndTerminateOnlyReportsIt) {
    Create("29");
    host.Call(StockMethod::Terminate);
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
    EXPECT_TRUE(Ctrl().Exiting());
    host.Destroy();
    host.events.clear();
    Create("29");
    Command(ID_STOCK_CLOSE);
    EXPECT_EQ(host.EventsOf(lumo::test::kEventServiceExit).size(), 1u);
}

} // namespace
