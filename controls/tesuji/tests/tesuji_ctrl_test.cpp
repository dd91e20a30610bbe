// tesuji_ctrl_test.cpp: the problem control on the test site: its letters and requests, the counted
// wait on the test clock, record joining, the lists and file notices, the end of the service with
// and without the idle notice, and the keep-alive.
#include "controls/tesuji/tests/tesuji_fixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace tesujitest {
namespace {

// Create() already sends a counted request, so this test covers a whole wait: while the answer is
// due the host lock is held and the board and tool bar are disabled, and the list record undoes
// this. The frame size is the 1024 x 740 work area plus 2 * 3 pixels each way.
TEST_F(TesujiTest, StartShowsTheWindowOverTheWorkAreaAndAsksForTheFirstList) {
    Create();
    // 3 pixels to spare beyond each edge of the work area (the offscreen platform may shift it).
    EXPECT_EQ(Frame().geometry().size(), QSize(1030, 746));
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(Frame().windowTitle(), QString::fromUtf8("Veskaro98 사활"));
    EXPECT_THAT(Requests(), ElementsAre("U 0 DEATHLIST|1|1|50|"));
    ASSERT_NE(tesuji::WaitWindow(), nullptr);
    EXPECT_EQ(tesuji::WaitWindow()->Text(), QString::fromUtf8("잠시만 기다려주세요..."));
    EXPECT_TRUE(host.LockHeld(1));
    EXPECT_FALSE(Board().isEnabled());
    EXPECT_FALSE(Frame().ToolBar().isEnabled());
    EXPECT_THAT(Sounds(), ElementsAre("Chimes.wav"));
    Shoot(*tesuji::WaitWindow(), "tesuji_wait_box");

    // The list comes in three pieces and is processed once.
    Deliver('L', List(3, {{"11", "a", "b", "x3110011.dtp"}}), 1);
    // Two list records arrive for one counted wait, so the check below also needs the counter to
    // stand at 0 and not at -1.
    Deliver('L', List(1, {{"1", "a", "b", "x1110001.dtp"}, {"2", "c", "d", "x1110002.dtp"}}), 3);
    EXPECT_EQ(List(0).RowCount(), 2);
    EXPECT_EQ(List(1).RowCount(), 1) << "a record for another level fills that level's list";
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_FALSE(host.LockHeld(1));
    EXPECT_EQ(tesuji::WaitWindow(), nullptr);
    EXPECT_TRUE(Board().isEnabled());
    EXPECT_EQ(List(0).CurrentRow(), 0) << "the remembered row 0 is selected";
    EXPECT_EQ(List(0).headerItem()->text(2), QString::fromUtf8("유형"));
}

// Covers both directions: a message or letter the control does not handle is fired back to the
// host as an event, and SendToHost() refuses a letter or a text it cannot send.
TEST_F(TesujiTest, LettersAreRoutedOrHandedBack) {
    Create();
    control->RecvMsg(1027, 0, 5, 1);
    control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), 'X', 7, 0);
    const auto handed = host.EventsOf(lumo::test::kEventSendMsg);
    // The two messages are the newest events, so they are read from the back. This has to be an
    // ASSERT, since size() - 2 would wrap around on a shorter vector.
    ASSERT_GE(handed.size(), 3u);
    long msg = 0;
    handed[handed.size() - 2].args[1].Coerce(&msg);
    EXPECT_EQ(msg, 1027);
    long letter = 0;
    handed.back().args[2].Coerce(&letter);
    EXPECT_EQ(letter, 'X');

    // 'Q' after a pending exit goes back too; send 2 delivers nothing.
    control->ProcessPedingExit();
    // Counted after ProcessPedingExit(), so that the difference of 1 comes from the 'Q' alone.
    const std::size_t before = host.EventsOf(lumo::test::kEventSendMsg).size();
    control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), 'Q', 0, 1);
    EXPECT_EQ(host.EventsOf(lumo::test::kEventSendMsg).size(), before + 1);
    Deliver('L', List(1, {{"1", "a", "b", "x1110001.dtp"}}), 1, 2);
    EXPECT_EQ(List(0).RowCount(), 0);
    // Still the wait that Create() began: a record that is not delivered must not end it either.
    EXPECT_EQ(control->WaitCount(), 1);

    // 'L' is a letter for incoming records and is refused here as a request; the null text on the
    // next line is refused although 'U' itself is a valid letter.
    EXPECT_FALSE(control->SendToHost('L', "X|", FALSE));
    EXPECT_FALSE(control->SendToHost('U', nullptr, FALSE));
    EXPECT_TRUE(control->SendToHost('S', "1|x.dtp|", FALSE));
    EXPECT_EQ(Requests().back(), "S 1 1|x.dtp|");
    EXPECT_TRUE(control->IsExitPossible());
}

// Waits run out one after another, not side by side: the counter drops by one per 10 seconds, so
// two requests sent at the same moment need 20 seconds to reach 0.
TEST_F(TesujiTest, OneWaitLastsTenSecondsAndTwoLastTwenty) {
    Create();
    // 9999 and then 1 ms pin the limit to exactly 10000 ms.
    Advance(9999);
    EXPECT_EQ(control->WaitCount(), 1);
    Advance(1);
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_FALSE(host.LockHeld(1));
    EXPECT_TRUE(Board().isEnabled());

    control->SendToHost('U', "A|", TRUE);
    control->SendToHost('U', "B|", TRUE);
    EXPECT_EQ(control->WaitCount(), 2);
    Advance(10000);
    EXPECT_EQ(control->WaitCount(), 1);
    EXPECT_NE(tesuji::WaitWindow(), nullptr);
    // Now 15 seconds in. The window's own limit does not touch the counter, so the board stays
    // disabled until the second wait runs out at 20 seconds.
    Advance(5000);
    EXPECT_EQ(tesuji::WaitWindow(), nullptr) << "the wait window goes by itself after 15 s";
    EXPECT_FALSE(Board().isEnabled());
    Advance(5000);
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_TRUE(Board().isEnabled());
    EXPECT_FALSE(host.LockHeld(1));

    // An answer after its time-out leaves the counter at 0 and takes no lock back.
    Deliver('K', std::string("X|\0", 3));
    // The counter was 0 before the record came; going to -1 would make the next counted request
    // come out as 0 and leave it without a wait.
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_FALSE(host.LockHeld(1));
}

// The box is closed by the test clock and not by a button, so the handler moves the clock while
// the box is open.
TEST_F(TesujiTest, DialogRecordsShowTheirTextForThreeSeconds) {
    CreateWithList();
    onModal = [this](QWidget* modal) {
        auto* box = dynamic_cast<tesuji::CDeathMessageDlg*>(modal);
        ASSERT_NE(box, nullptr);
        // This handler notes the bare text itself. Handlers that end in CloseModal() need no such
        // line, and their entries carry a prefix such as "332:".
        modals.push_back(box->Text().toStdString());
        Shoot(*box, "tesuji_timed_box");
        // 2999 ms must leave the box open; the last millisecond makes up the 3000 of the time
        // limit.
        clock.Advance(2999);
        EXPECT_TRUE(box->isVisible());
        clock.Advance(1);
    };
    control->SendToHost('U', "A|", TRUE);
    // The closing NUL belongs to the record. It is added as a one-character std::string because a
    // NUL inside a plain literal would be cut off when the strings are joined.
    Deliver('Q', "C|" + K("문제를 준비중입니다") + "|" + std::string(1, '\0'));
    EXPECT_THAT(modals, ElementsAre("문제를 준비중입니다"));
    EXPECT_EQ(control->WaitCount(), 0);
    control->SendToHost('U', "A|", TRUE);
    // The explicit length keeps the closing NUL: 7 characters and the NUL make 8. Without it the
    // constructor would stop at the NUL.
    Deliver('Q', std::string("E|text|\0", 8));
    Deliver('Q', std::string("A||\0", 4));
    EXPECT_EQ(modals.size(), 1u) << "other keywords and empty texts show nothing";
    EXPECT_EQ(control->WaitCount(), 0);
}

// The first opening takes the long way: a counted 'S' request, the file written to the cache
// folder, then a notice with its path, which opens the problem and ends the wait. The second finds
// the file and sends nothing.
TEST_F(TesujiTest, ARowOpensFromTheHostOnACacheMissAndFromTheCacheAfterwards) {
    CreateWithList();
    List(0).OpenRow(0);
    EXPECT_EQ(Requests().back(), "S 1 1|x1110001.dtp|");
    EXPECT_EQ(control->WaitCount(), 1);
    // The driver stores the file and announces it.
    const std::string path =
        WriteProblem("x1110001.dtp", {K("흑선 사활"), {{2, 2}}, {{3, 3}}, {{1, {{4, 4}, {5, 5}}}}});
    Notice(path);
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_EQ(Frame().ProblemPath(), path);
    // The stone at 2, 2 comes from the first point list given to WriteProblem() and the one at 3,
    // 3 from the second, so this also fixes which list is black.
    EXPECT_EQ(Board().Play().Board().GetStoneColor(2, 2), goboard::kBlack);
    EXPECT_EQ(Board().Play().Board().GetStoneColor(3, 3), goboard::kWhite);
    EXPECT_TRUE(Frame().ToolBar().Button(tesuji::Command::Hint)->isEnabled());
    auto* info = Frame().ControlPad().findChild<QLabel*>("201");
    EXPECT_EQ(info->text(), QString::fromUtf8("번호 : 1\n등급 : 입문자용\n유형 : 흑으로 흑이 사는 문제"));
    // Label 202 shows the title stored in the problem file, converted from CP949.
    EXPECT_EQ(Frame().ControlPad().findChild<QLabel*>("202")->text(), QString::fromUtf8("흑선 사활"));

    // Reopened from the cache: nothing is sent.
    const std::size_t sent = host.requests.size();
    List(0).OpenRow(0);
    EXPECT_EQ(host.requests.size(), sent);
    EXPECT_EQ(List(0).PrevSel(), 0);
}

// A notice has two separate effects: it ends one wait whatever the file is, but it opens the file
// only if that is a readable problem inside the cache folder.
TEST_F(TesujiTest, FileNoticesOpenOnlyProblemFilesOfTheCacheButEndTheWait) {
    CreateWithList();
    TempFolder outside;
    const std::string stray = (outside.path() / "x1110003.dtp").string();
    std::ofstream(stray, std::ios::binary) << DtpBytes({"", {{1, 1}}, {}, {}});
    const std::string link = (cache.path() / "x1110004.dtp").string();
    // The link has a valid name inside the cache but its target lies outside, so comparing the
    // folder part of the path is not enough to turn it away.
    std::filesystem::create_symlink(stray, link);
    const std::string plain = WriteProblem("x1110005.txt", {"", {{1, 1}}, {}, {}});
    // In order: a file outside the cache, a link leading out of it, a wrong extension, and a path
    // that begins with the cache folder but leaves it through "..".
    for (const std::string& path : {stray, link, plain, cache.path().string() + "/../x1110003.dtp"}) {
        SCOPED_TRACE(path);
        // Each round starts its own wait; otherwise the check for 0 would pass even if the notice
        // ended nothing.
        control->SendToHost('S', "1|x|", TRUE);
        Notice(path);
        EXPECT_EQ(control->WaitCount(), 0);
        EXPECT_TRUE(Frame().ProblemPath().empty());
    }
    // An "A" notice ends no wait; a "B" notice of an unreadable file does.
    control->SendToHost('S', "1|x|", TRUE);
    Deliver('N', std::string("A|/x|1|\0", 8));
    EXPECT_EQ(control->WaitCount(), 1);
    const std::string broken = (cache.path() / "x1110006.dtp").string();
    // The name and the folder are acceptable here, so it is the contents that keep this file from
    // opening.
    std::ofstream(broken) << "short";
    Notice(broken);
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_TRUE(Frame().ProblemPath().empty());
}

// The name is checked when the row is opened, not when the list is filled: both rows are shown,
// yet a name with a folder part or another extension leads to no request.
TEST_F(TesujiTest, RowsWithoutAPlainProblemNameOpenNothing) {
    Create();
    Deliver('L', List(1, {{"1", "a", "b", "../x1110001.dtp"}, {"2", "c", "d", "x1110002.txt"}}));
    const std::size_t sent = host.requests.size();
    List(0).OpenRow(0);
    List(0).OpenRow(1);
    EXPECT_EQ(host.requests.size(), sent);
    EXPECT_EQ(List(0).RowCount(), 2);
}

// Tab n asks for level code 2n + 1, as tab 2 does with code 5 and tab 3 with code 7; code 0 ends
// up in the first tab and code 10 in the last.
TEST_F(TesujiTest, LevelCodesFillTheirTabsAndPagesFollowTheLastNumber) {
    Create();
    Deliver('L', List(0, {{"1", "a", "b", "x1110001.dtp"}}));
    Deliver('L', List(10, {{"1", "a", "b", "x9110001.dtp"}}));
    // Codes 10 and 11 bring the same row, and the last tab must still end up with one row.
    Deliver('L', List(11, {{"1", "a", "b", "x9110001.dtp"}}));
    EXPECT_EQ(List(0).RowCount(), 1);
    EXPECT_EQ(List(4).RowCount(), 1);
    Frame().ControlPad().LevelTab().SelectLevel(2, false);
    EXPECT_EQ(Requests().back(), "U 0 DEATHLIST|5|1|50|");
    std::vector<std::array<std::string, 4>> rows;
    // The numbers start at 101 on purpose: 50 rows ending at 150 must lead to a request from 151,
    // whereas counting the rows would give 51.
    for (int n = 101; n <= 150; ++n) {
        rows.push_back({std::to_string(n), "a", "b", "x5110" + std::to_string(n) + ".dtp"});
    }
    Deliver('L', List(5, rows));
    Frame().OnCommand(tesuji::Command::NextList);
    EXPECT_EQ(Requests().back(), "U 0 DEATHLIST|5|151|50|");
    // A list with one row asks for no next page.
    Frame().ControlPad().LevelTab().SelectLevel(4, false);
    const std::size_t sent = host.requests.size();
    Frame().OnCommand(tesuji::Command::NextList);
    EXPECT_EQ(host.requests.size(), sent);

    // An empty first page says so.
    Frame().ControlPad().LevelTab().SelectLevel(3, false);
    // Code 7 belongs to tab 3, the one just selected, and that list is still empty, so this counts
    // as its first page.
    Deliver('L', List(7, {}));
    EXPECT_THAT(modals, ElementsAre("332:" + QString::fromUtf8("더 이상 목록이 없습니다.").toStdString()));
    EXPECT_EQ(List(3).RowCount(), 0);
}

// The rows are 1, 2, 10 and 3. Sorted descending as numbers they run 10, 3, 2, 1; as text, 3 would
// come before 10.
TEST_F(TesujiTest, SortingByNumberFollowsTheStoredDirectionAndKeepsTheCurrentRow) {
    CreateWithList();
    Deliver('L', List(1, {{"10", "z", "b", "x1110010.dtp"}, {"3", "A", "d", "x1110003.dtp"}}));
    // Row 1 holds number 2. After the sort it stands at index 2, so the selection has to follow
    // the row and not the index.
    List(0).SelectRow(1);
    List(0).SortBy(0);
    EXPECT_EQ(List(0).SortDirection(0), 2) << "stored direction 1: the first click sorts descending";
    EXPECT_EQ(List(0).RowText(0, 0), "10");
    EXPECT_EQ(List(0).RowText(3, 0), "1");
    EXPECT_EQ(List(0).RowText(List(0).CurrentRow(), 0), "2");
    // Sorting by another column clears the direction of the old one. This first click sorts
    // ascending: a and A, then c, then z.
    List(0).SortBy(1);
    EXPECT_EQ(List(0).SortDirection(0), 0);
    // "a" and "A" compare as equal, so either may come first; the check accepts both orders.
    EXPECT_EQ(platform::CompareNoCase(List(0).RowText(0, 1), "a"), 0) << "text columns ignore case";
    EXPECT_EQ(platform::CompareNoCase(List(0).RowText(1, 1), "a"), 0);
    EXPECT_EQ(List(0).RowText(2, 1), "c");
    EXPECT_EQ(List(0).RowText(3, 1), "z");
}

// Only the second problem is put into the cache. Next can therefore be checked by the opened path,
// while Previous, whose file is absent, shows itself by its request.
TEST_F(TesujiTest, PreviousAndNextOpenTheNeighbouringRows) {
    CreateWithList();
    WriteProblem("x1110002.dtp", {"", {{1, 1}}, {}, {{1, {{4, 4}}}}});
    List(0).SelectRow(0);
    Frame().OnCommand(tesuji::Command::Next);
    EXPECT_EQ(List(0).CurrentRow(), 1);
    EXPECT_EQ(Frame().ProblemPath(), (cache.path() / "x1110002.dtp").string());
    Frame().OnCommand(tesuji::Command::Next);
    EXPECT_EQ(List(0).CurrentRow(), 1) << "no row after the last";
    Frame().OnCommand(tesuji::Command::Previous);
    EXPECT_EQ(Requests().back(), "S 1 1|x1110001.dtp|");
}

// The exit command ends the service at once: one exit event and no message box, unlike
// Terminate().
TEST_F(TesujiTest, ClosingTheWindowEndsTheServiceWithoutTheNotice) {
    CreateWithList();
    Frame().OnCommand(tesuji::Command::Exit);
    Pump();
    // alive is tested first, so control is not dereferenced once it is false.
    EXPECT_FALSE(alive && control->isVisible());
    EXPECT_EQ(Exits(), 1u);
    EXPECT_TRUE(modals.empty());
}

TEST_F(TesujiTest, TerminateShowsTheIdleNoticeFirst) {
    CreateWithList();
    // The frame is destroyed during the test; a QPointer turns null by itself, which keeps the
    // handler and the last check valid where a plain pointer would dangle.
    QPointer<tesuji::CRerivFrame> frame(&Frame());
    // Runs while the notice is open and fixes the order: the notice first, then the end of the
    // window, then the exit event.
    onModal = [this, frame](QWidget* modal) {
        EXPECT_TRUE(frame && frame->isVisible()) << "the notice comes before the window goes";
        EXPECT_EQ(Exits(), 0u);
        Shoot(*modal, "tesuji_idle_notice");
        CloseModal(modal);
    };
    control->Terminate();
    Pump();
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], "332:" + platform::Cp949ToUtf8(tesuji::IdleNoticeText()));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(Exits(), 1u);
}

TEST_F(TesujiTest, TheHostsEndClosesTheServiceAfterTheNotice) {
    CreateWithList();
    // Leaves a wait open, so that the end of the service has to give the host lock back without an
    // answer.
    control->SendToHost('U', "A|", TRUE);
    Deliver('5', std::string("E***\0", 5));
    EXPECT_EQ(modals.size(), 1u);
    EXPECT_EQ(Exits(), 1u);
    EXPECT_FALSE(host.LockHeld(1));
}

TEST_F(TesujiTest, KeepAliveGoesEveryThirtySecondsOnlyWhileThePauseIsOn) {
    CreateWithList();
    const std::size_t sent = host.requests.size();
    // A full interval with the pause off comes first, to show that the timer alone sends nothing.
    Advance(30000);
    EXPECT_EQ(host.requests.size(), sent);
    Frame().OnCommand(tesuji::CRerivFrame::kKeepAlivePause);
    Advance(30000);
    Advance(30000);
    const std::vector<std::string> requests = Requests();
    // Looks at what was sent after the mark alone, so the list request from the start does not
    // count.
    EXPECT_THAT(std::vector<std::string>(requests.begin() + static_cast<long>(sent), requests.end()),
                ElementsAre("U 0 GOAHEAD|", "U 0 GOAHEAD|"));
    EXPECT_EQ(control->WaitCount(), 0) << "without a wait";
}

// The totals are written through the reference that Score() returns and must outlive Destroy();
// the current tries start at 0 again with the new control.
TEST_F(TesujiTest, ScoreTotalsArePerMemberAndSurviveTheService) {
    CreateWithList();
    HostWnd().Score().totalTries = 9;
    HostWnd().Score().totalSuccesses = 4;
    Destroy();
    Create();
    EXPECT_EQ(HostWnd().Score().totalTries, 9);
    EXPECT_EQ(HostWnd().Score().currentTries, 0);
}

// accept() and reject() would normally close a QDialog. Here they must do nothing, so that the
// user cannot dismiss the window while the answer is still due.
TEST_F(TesujiTest, TheWaitWindowIgnoresOkAndCancel) {
    Create();
    tesuji::CDeathMessageDlg* wait = tesuji::WaitWindow();
    ASSERT_NE(wait, nullptr);
    wait->accept();
    wait->reject();
    Pump();
    EXPECT_EQ(tesuji::WaitWindow(), wait);
    // A second call while the window is up must reuse it; the pointer stays the same.
    tesuji::ShowWaitWindow("again", nullptr);
    EXPECT_EQ(tesuji::WaitWindow(), wait) << "only one wait window";
}

TEST_F(TesujiTest, AListScrolledPastItsEndAsksForTheNextPageOnce) {
    Create();
    std::vector<std::array<std::string, 4>> rows;
    for (int n = 1; n <= 60; ++n) {
        rows.push_back({std::to_string(n), "a", "b", "x1110" + std::to_string(n) + ".dtp"});
    }
    Deliver('L', List(1, rows));
    tesuji::CDeathListCtrl& list = List(0);
    // Moves to the end before the requests are counted, so that the steps below are attempts to go
    // past it.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    const std::size_t sent = host.requests.size();
    // triggerAction() reports the step even if the value cannot grow any more, which is how
    // scrolling past the end can be noticed. The second step sends nothing because the first page
    // request is still pending.
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(host.requests.size(), sent + 1);
    EXPECT_EQ(Requests().back(), "U 0 DEATHLIST|1|61|50|");
    EXPECT_TRUE(list.NextPagePending());
    // The arrival of the page clears the pending mark, which allows the next request.
    Deliver('L', List(1, {{"61", "a", "b", "x1110061.dtp"}}));
    EXPECT_FALSE(list.NextPagePending());
}

TEST_F(TesujiTest, TheTipShowsACellWhoseTextDoesNotFit) {
    CreateWithList();
    const std::string longText =
        K("아주 긴 문제 설명이 들어가는 칸입니다 아주 긴 문제 설명이 들어가는 칸입니다");
    Deliver('L', List(1, {{"3", longText, "b", "x1110003.dtp"}}));
    tesuji::CDeathListCtrl& list = List(0);
    const QRect shortCell = list.visualRect(list.model()->index(0, 1));
    list.TrackTip(shortCell.center());
    EXPECT_FALSE(list.Tip().isVisible()) << "a cell that fits shows no tip";
    // Row 2 is the record just delivered; it was appended after the two rows of CreateWithList().
    const QRect longCell = list.visualRect(list.model()->index(2, 1));
    list.TrackTip(longCell.center());
    ASSERT_TRUE(list.Tip().isVisible());
    EXPECT_EQ(list.Tip().Text(), platform::FromCp949(longText));
    // QRect::right() is the last pixel inside, so a work area 1024 pixels wide ends at 1023.
    EXPECT_LE(list.Tip().geometry().right(), 1023) << "kept inside the work area";
    Shoot(list.Tip(), "tesuji_tip");
}

// The colour of every pixel of the row's band [left, right) is the background.
bool PlainBand(const QImage& image, int left, int right, int y, QColor background) {
    // Looks at the single pixel line y. The right end is excluded, so neighbouring bands such as
    // 18 to 21 and 21 to 30 share no pixel; an empty band counts as plain.
    for (int x = left; x < right; ++x) {
        if (image.pixelColor(x, y) != background) {
            return false;
        }
    }
    return true;
}

TEST_F(TesujiTest, RowsAreDrawnWithTheirIconAndClippedTextsOverTheSelectionColour) {
    CreateWithList();
    Deliver('L', List(1, {{"3", std::string(60, 'W'), "b", "x1110003.dtp"}}));
    tesuji::CDeathListCtrl& list = List(0);
    // Row 0 takes the selection colour, which leaves row 1 on the base colour for the pixel checks
    // below.
    list.SelectRow(0);
    const QImage image = list.viewport()->grab().toImage();
    const QColor base = list.palette().color(QPalette::Base);
    const QColor highlight = list.palette().color(QPalette::Highlight);
    const auto cell = [&](int row, int column) { return list.visualRect(list.model()->index(row, column)); };
    const int mid = cell(1, 0).center().y();

    // 2 pixels in lies before the text, which starts at 5, so the sample meets background and not
    // a letter.
    EXPECT_EQ(image.pixelColor(cell(0, 1).left() + 2, cell(0, 1).center().y()), highlight);
    EXPECT_EQ(image.pixelColor(cell(1, 1).left() + 2, mid), base);
    // Column 1's text starts 5 pixels in; column 0's 3 pixels after the 16-pixel icon.
    const int left1 = cell(1, 1).left();
    EXPECT_TRUE(PlainBand(image, left1, left1 + 5, mid, base));
    EXPECT_FALSE(PlainBand(image, left1 + 5, left1 + 15, mid, base)) << "the text of column 1";
    const int left0 = cell(1, 0).left();
    EXPECT_FALSE(PlainBand(image, left0 + 2, left0 + 18, mid, base)) << "the row's icon";
    // The icon ends at 2 + 16 = 18 and the number starts 3 pixels later, at 21.
    EXPECT_TRUE(PlainBand(image, left0 + 18, left0 + 21, mid, base));
    EXPECT_FALSE(PlainBand(image, left0 + 21, left0 + 30, mid, base)) << "the number";
    // The long text stops at its column: column 2 of its row stays blank up to its own text.
    const int longMid = cell(2, 0).center().y();
    EXPECT_TRUE(PlainBand(image, cell(2, 2).left(), cell(2, 2).left() + 5, longMid, base));
    Shoot(*list.viewport(), "tesuji_list_rows");
}

TEST_F(TesujiTest, AClickOnTheTipReachesTheListBelow) {
    CreateWithList();
    Deliver('L', List(1, {{"3", std::string(60, 'W'), "b", "x1110003.dtp"}}));
    tesuji::CDeathListCtrl& list = List(0);
    const QRect longCell = list.visualRect(list.model()->index(2, 1));
    tesuji::CDeathTipWnd& tip = list.Tip();
    // A point of the tip over the cell: a long tip is moved left to stay inside the work area.
    const auto send = [&](QEvent::Type type) {
        // Worked out anew for each event, since the tip may stand elsewhere after it is shown
        // again. The same screen point is turned into the tip's own coordinates.
        const QPoint at = tip.mapFromGlobal(list.viewport()->mapToGlobal(longCell.center()));
        QMouseEvent event(type, at, tip.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&tip, &event);
    };
    list.TrackTip(longCell.center());
    ASSERT_TRUE(tip.isVisible());
    send(QEvent::MouseButtonPress);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(2));

    // The press above hid the tip, so it is brought back for the double click.
    list.TrackTip(longCell.center());
    const std::size_t sent = host.requests.size();
    send(QEvent::MouseButtonPress);
    // The press before it has hidden the tip again, yet the event sent straight to the tip must
    // still reach the row, and the pair may cause one request, not two.
    send(QEvent::MouseButtonDblClick);
    ASSERT_EQ(host.requests.size(), sent + 1) << "the double click opens the row";
    EXPECT_EQ(Requests().back(), "S 1 1|x1110003.dtp|");
}

TEST_F(TesujiTest, AfterTheWindowClosedRecordsActOnNothingButEndTheirWaits) {
    CreateWithList();
    control->SendToHost('U', "A|", TRUE);
    control->SendToHost('U', "B|", TRUE);
    // Taken while the frame is still known. ForgetFrame() does not destroy the list, as its rows
    // are counted afterwards.
    tesuji::CDeathListCtrl& list = List(0);
    HostWnd().ForgetFrame();
    Deliver('L', List(1, {{"9", "a", "b", "x1110009.dtp"}}));
    EXPECT_EQ(list.RowCount(), 2) << "the list record is dropped";
    Deliver('Q', "C|" + K("안내") + "|" + std::string(1, '\0'));
    // Two waits and two records: each record ends one, including the list record whose contents
    // were dropped.
    EXPECT_EQ(control->WaitCount(), 0);
    EXPECT_EQ(modals.size(), 1u) << "the message is shown without a parent";
}

TEST_F(TesujiTest, TheLevelAndTheListSettingsAreKeptForTheNextVisit) {
    CreateWithList();
    Frame().ControlPad().LevelTab().SelectLevel(2, false);
    Deliver('L', List(5, {{"7", "a", "b", "x5110007.dtp"}, {"8", "c", "d", "x5110008.dtp"}}));
    List(2).SortBy(1);
    List(2).OpenRow(1);
    Destroy();
    const std::string level2 = "Software\\Orvane\\LumoWin\\TESUJI\\Level3";
    // 9 is the default returned for a missing value and differs from each expected one, so a
    // setting that was not written fails the check. The key Level3 belongs to tab 2, as the keys
    // count from 1.
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, level2, "SortItem", 9), 1u);
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, level2, "SortType", 9), 1u);
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, level2, "PrevSel", 9), 1u);
    EXPECT_EQ(platform::ReadRegistryDword(HKEY_CURRENT_USER, level2, "W1", 9), 40u);
    // Drops the requests of the first visit, so that the match below sees the new one alone.
    host.requests.clear();
    Create();
    EXPECT_THAT(Requests(), ElementsAre("U 0 DEATHLIST|5|1|50|")) << "the stored level comes back";
    Deliver('L', List(5, {{"7", "a", "b", "x5110007.dtp"}, {"8", "c", "d", "x5110008.dtp"}}));
    EXPECT_EQ(List(2).CurrentRow(), 1) << "the row last opened is selected again";
}

TEST_F(TesujiTest, MessageBoxesGrowToTheirTextAndCentreIt) {
    onModal = [this](QWidget* modal) {
        auto* box = dynamic_cast<tesuji::CDeathMessageDlg*>(modal);
        ASSERT_NE(box, nullptr);
        auto* ok = box->findChild<QWidget*>("1");
        auto* text = box->findChild<QWidget*>("408");
        if (box->GetMode() == tesuji::CDeathMessageDlg::kOk) {
            EXPECT_GT(box->width(), 310) << "a long line widens the box";
            EXPECT_GT(text->height(), 36) << "several lines heighten it";
            // OK starts at (310 - 75) / 2 = 117 and moves by half the added width: in a box 410
            // wide it would stand at 117 + 50 = 167.
            EXPECT_EQ(ok->x(), (310 - 75) / 2 + (box->width() - 310) / 2);
            // OK keeps its distance below the text of the unstretched box.
            constexpr int kGap = (106 - 46 + 12) - (12 + 36 - 1);
            // The gap is 72 - 47 = 25 pixels: OK's top edge at 106 - 46 + 12, less the last text
            // line at 12 + 36 - 1. The 1 is there because QRect::bottom() lies inside the
            // rectangle.
            EXPECT_EQ(ok->y() - text->geometry().bottom(), kGap);
        } else {
            EXPECT_FALSE(ok->isVisible());
            EXPECT_EQ(box->height(), 106 - 46) << "the timed box drops the button band";
        }
        CloseModal(modal);
    };
    // Both calls pass through the handler above, which tells the boxes apart by GetMode() and
    // closes each.
    tesuji::ShowOkMessage(tesuji::IdleNoticeText(), nullptr);
    tesuji::ShowTimedMessage("short", nullptr, 3000);
    EXPECT_EQ(modals.size(), 2u);
}

TEST_F(TesujiTest, MinimizingTheWindowMinimizesTheMainWindow) {
    CreateWithList();
    Frame().showMinimized();
    // The state change reaches the main window through the event loop, so the events are run
    // before the check.
    Pump();
    EXPECT_TRUE(host.window()->isMinimized());
}

} // namespace
} // namespace tesujitest
