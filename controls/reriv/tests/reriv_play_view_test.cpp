// reriv_play_view_test.cpp: the game room's play dialog and play view offscreen on the test site:
// the layout and divider, the stopwatch on the test clock, the tool bar's command bytes and pages,
// record viewing with the replay interval, the watcher's welcome, the host's terminal stream
// through the terminal ring, the input and output windows, the view's close and the forced close.
#include "controls/reriv/gameroom/board_pattern_dlg.h"
#include "controls/reriv/gameroom/game_info_panel.h"
#include "controls/reriv/gameroom/play_dialog.h"
#include "controls/reriv/gameroom/play_view.h"
#include "controls/reriv/gameroom/play_windows.h"
#include "controls/reriv/gameroom/replay_interval_dlg.h"
#include "controls/reriv/tests/reriv_fixture.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "platform/files/atomic_file.h"
#include "platform/prompt/file_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using namespace rerivtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kEsc = '\x1b';

// Each test opens a room with Open() or Create(), drives the view directly, and reads the results
// from the host double, mainly lineWrites and gameRoomStream. Time moves when a test advances the
// clock, and idle work runs when a test calls Idle().
class PlayView : public RerivTest {
protected:
    // The factory has to be set before a room is opened, because Dialog() and OpenRoom() cast
    // whatever the control holds to CRerivPlayDlg.
    void SetUp() override {
        RerivTest::SetUp();
        host.profile[{"Path", "ImageDir"}] = lumo::test::StageRoot() + "/IMAGE";
        reriv::SetPlayRoomFactory(reriv::MakeRerivPlayDlg);
    }
    // The lobby, then the game room in mode; the first paint has run.
    reriv::CPlayView* Open(int mode) {
        CreateStarted();
        return OpenRoom(mode);
    }
    // Opens a room on the control that already exists, so one test can open a second room after
    // the first is gone. It returns null if the room is not a CRerivPlayDlg, so callers assert on
    // the result; a gtest ASSERT cannot be used in a function that returns a value.
    reriv::CPlayView* OpenRoom(int mode) {
        control->OpenPlayDialog(mode);
        Pump();
        auto* dialog = dynamic_cast<reriv::CRerivPlayDlg*>(control->PlayRoom());
        EXPECT_NE(dialog, nullptr);
        reriv::CPlayView* view = dialog ? dialog->View() : nullptr;
        if (view) {
            // repaint() paints at once instead of queuing, so the work tied to the first paint is
            // finished before the test looks at the panel.
            view->repaint();
        }
        // Drops whatever was written while opening, so the lists compared later hold only the
        // lines a test caused itself.
        host.lineWrites.clear();
        return view;
    }
    // Gives null both when no room is open and when the room has another type, since dynamic_cast
    // passes null through.
    reriv::CRerivPlayDlg* Dialog() { return dynamic_cast<reriv::CRerivPlayDlg*>(control->PlayRoom()); }
    // Runs one idle pass. Tests call it before they check whether buttons are enabled, and before
    // they expect a finished room to be gone.
    void Idle() {
        control->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Pump();
    }
    // Host bytes on the terminal ring, announced with WM_TERMDATA.
    void Stream(std::string_view bytes) {
        // The bytes go in first: the message carries no text, so its handler must find them in the
        // ring.
        host.terminalRing.Push(bytes);
        control->RecvMsg(1027, 0, 0, 1);
        Pump();
    }
    // isHidden() reports the button's own state, so the answer does not depend on whether the
    // windows around it are on screen, as isVisible() would.
    static bool Shown(reriv::CPlayView* view, unsigned command) {
        return !view->ToolBar()->Button(command)->isHidden();
    }
    // Saves a picture for a person to look at; nothing is compared, and the test fails here only
    // if the file cannot be written.
    void Shot(QWidget* widget, const char* name) {
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }
};

TEST_F(PlayView, TheLayoutKeepsTheBoardSquareLeftOfTheColumnAndFollowsTheDivider) {
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Dialog()->isMaximized());
    const int cx = view->width();
    const int cy = view->height();
    const int divider = cx - view->Panel()->width();
    EXPECT_EQ(view->Divider(), divider);
    // The work area is two pixels taller than the space the tool bar leaves.
    const int h = cy - view->ToolBar()->height() + 2;
    EXPECT_EQ(view->WorkHeight(), h);
    EXPECT_EQ(view->Panel()->pos(), QPoint(divider, 0));
    const QRect board = view->Board()->geometry();
    EXPECT_EQ(board.width(), board.height());
    // The board's side comes from the smaller dimension and the rest is split evenly. With divider
    // 600 and h 500 the board is 500 wide and starts at x 50; with divider 400 and h 500 it is 401
    // wide and starts at y 50.
    if (divider > h) {
        EXPECT_EQ(board, QRect((divider - h) / 2, 0, h, h));
    } else {
        EXPECT_EQ(board, QRect(0, (h - divider) / 2, divider + 1, divider + 1));
    }
    // The output ends three quarters of the way down the space under the panel, and the input
    // starts 25 pixels lower. With h 600 and a panel 200 high, q is 500, so the input runs from
    // 525 for 75 pixels. QRect::bottom() is the last row inside the rectangle, hence the + 1 in
    // the check.
    const int q = h - (h - view->Panel()->height()) / 4;
    EXPECT_EQ(view->Output()->geometry().bottom() + 1, q);
    EXPECT_EQ(view->Input()->geometry(), QRect(divider, q + 25, cx - divider, h - q - 25));
    Shot(Dialog(), "reriv_play_mode0");

    // Dragging the divider far left makes the board small and the column wide.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(divider + 1, 5));
    EXPECT_TRUE(view->Dragging());
    // The move is built by hand so that it reports the left button as held while no button
    // changes, which is how Qt describes a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 5), QPointF(150, 5), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_FALSE(view->Dragging());
    EXPECT_EQ(view->Divider(), 150);
    // At 150 the divider is the smaller dimension, so the second layout case above applies: a side
    // of 151, centred vertically.
    EXPECT_EQ(view->Board()->geometry(), QRect(0, (h - 150) / 2, 151, 151));
    EXPECT_EQ(view->Panel()->x(), 150);
    EXPECT_EQ(view->Input()->width(), cx - 150);
    // The panel's left edge hands a press to the divider as well.
    QTest::mousePress(view->Panel(), Qt::LeftButton, {}, QPoint(2, 40));
    EXPECT_TRUE(view->Dragging());
    // No move comes between this press and release, so the release position alone must set the
    // divider. It is given in the view's coordinates, although the press went to the panel.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 40));
    EXPECT_EQ(view->Divider(), 300);
}

TEST_F(PlayView, TheStopwatchCountsWallSecondsAndCatchesUp) {
    const auto start = std::chrono::system_clock::from_time_t(1'700'000'000) + std::chrono::milliseconds(900);
    // Starting 900 ms into a second makes the 200 ms step below cross a second boundary, so whole
    // seconds of the wall clock and elapsed time differ.
    clock.SetWallTime(start);
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Panel()->Text(560), "0" + K(" 초 "));
    clock.Advance(200);
    view->Reader().SetStopwatch(0);
    const int before = platform::LocalNow().tm_sec;
    // One timer message 2.4 s after the previous one: the ticks between are missed.
    view->KillTimer(reriv::CPlayView::kClockTimer);
    clock.Advance(2400);
    view->SendMessage(WM_TIMER, reriv::CPlayView::kClockTimer, 0);
    const int after = platform::LocalNow().tm_sec;
    // Adding 60 before the remainder handles a minute change: from 59 to 1 gives 2, not -58. Here
    // the steps lead from 21.1 to 23.5 seconds, which is 2; the check also accepts 3.
    const int expected = (after - before + 60) % 60;
    EXPECT_TRUE(expected == 2 || expected == 3);
    EXPECT_EQ(view->Reader().Stopwatch(), expected);
    EXPECT_EQ(view->Panel()->Text(560), std::to_string(expected) + K(" 초 "));
    // The first paint titled the panel and dated the game.
    EXPECT_EQ(view->Panel()->Text(2055), K("Veskaro 온라인 대국실"));
    // tm_year counts from 1900 and tm_mon from 0, and the parts are joined without leading zeros.
    const std::tm day = platform::LocalTime(start);
    EXPECT_EQ(view->Panel()->Text(2064), std::to_string(day.tm_year + 1900) + "." +
                                             std::to_string(day.tm_mon + 1) + "." +
                                             std::to_string(day.tm_mday));
}

TEST_F(PlayView, PlayingCommandsSendTheirTextsAndPageTheToolBar) {
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, 33319));
    EXPECT_FALSE(Shown(view, 33320));
    // Eighteen commands produce sixteen lines; the remaining two, the stone sound and the pattern
    // dialog, act locally.
    for (unsigned command = 33311; command <= 33328; ++command) {
        view->OnCommand(command);
    }
    EXPECT_THAT(host.lineWrites,
                ElementsAre("/w\r", "/1\r", "/2\r", "/3\r", "/5\r", "/4\r", "/8\r", "/7\r", "/f\r", "/6\r",
                            "/y\r", "/z\r", "/end\r", "/can\r", "/h\r", "/q\r"));
    // The stone sound is local; the pattern dialog opens once.
    EXPECT_FALSE(view->Reader().StoneSound());
    EXPECT_TRUE(view->PatternDialog()->isVisible());
    // A player's commands leave this flag off, while 33328 sets it for a watcher in the next test.
    EXPECT_FALSE(view->Reader().LeavePending());
    // 33329 turns to the second page and 33330 back to the first. The second page shows 33320 and
    // hides 33311; after going back it is the other way round for 33311 and 33328.
    view->ToolBar()->Button(33329)->click();
    EXPECT_TRUE(Shown(view, 33320));
    EXPECT_TRUE(Shown(view, 33330));
    EXPECT_FALSE(Shown(view, 33311));
    Shot(view->ToolBar(), "reriv_play_toolbar_page2");
    view->ToolBar()->Button(33330)->click();
    EXPECT_TRUE(Shown(view, 33311));
    EXPECT_TRUE(Shown(view, 33329));
    EXPECT_FALSE(Shown(view, 33328));
    // The view's own close stops the clock and sends a lone LF.
    host.lineWrites.clear();
    view->SendMessage(WM_CLOSE);
    EXPECT_THAT(host.lineWrites, ElementsAre("\n"));
}

TEST_F(PlayView, AWatcherGetsTheWelcomeAndItsButtonsAfterConfirming) {
    reriv::CPlayView* view = Open(1);
    ASSERT_NE(view, nullptr);
    Idle();
    ASSERT_NE(view->WelcomeDialog(), nullptr);
    // This request ends in LF, unlike the CR after the tool bar's texts, and it goes out a second
    // time once the welcome is confirmed.
    EXPECT_THAT(host.lineWrites, ElementsAre("/2\n"));
    EXPECT_FALSE(view->ToolBar()->Button(33311)->isEnabled());
    view->WelcomeDialog()->OnOK();
    Idle();
    EXPECT_THAT(host.lineWrites, ElementsAre("/2\n", "/2\n"));
    EXPECT_TRUE(view->ToolBar()->Button(33311)->isEnabled());
    view->OnCommand(33328);
    EXPECT_TRUE(view->Reader().LeavePending());
}

TEST_F(PlayView, RecordViewingStepsStopsAndReplaysAtTheChosenInterval) {
    reriv::CPlayView* view = Open(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Dialog()->windowTitle(), QString::fromUtf8("Veskaro 바둑 기보"));
    for (unsigned command : {33319u, 33301u, 33302u, 33303u}) {
        EXPECT_TRUE(Shown(view, command)) << command;
    }
    for (unsigned command : {33304u, 33305u, 33306u, 33307u}) {
        EXPECT_FALSE(Shown(view, command)) << command;
    }
    Shot(Dialog(), "reriv_play_mode2");
    // Stepping swaps the buttons: 33301 gives way to 33304. The four commands sent from here yield
    // exactly four lines, in order.
    view->OnCommand(33301);
    EXPECT_TRUE(Shown(view, 33304));
    EXPECT_FALSE(Shown(view, 33301));
    view->OnCommand(33304);
    view->OnCommand(33305);
    view->OnCommand(33306);
    EXPECT_THAT(host.lineWrites, ElementsAre("\r", "\r", "p\r", "r\r"));

    // "자동진행": the buttons wait for the interval dialog.
    host.lineWrites.clear();
    view->OnCommand(33302);
    ASSERT_NE(view->IntervalDialog(), nullptr);
    Idle();
    EXPECT_FALSE(view->ToolBar()->Button(33301)->isEnabled());
    view->IntervalDialog()->Edit()->setText("7");
    view->IntervalDialog()->OnOK();
    // The dialog is gone only after the queued messages have run, so its pointer is checked after
    // Pump().
    Pump();
    EXPECT_EQ(view->IntervalDialog(), nullptr);
    EXPECT_THAT(host.lineWrites, ElementsAre("7\r"));
    EXPECT_EQ(control->WaitRoom()->RequestTag(), 60);
    Idle();
    EXPECT_TRUE(view->ToolBar()->Button(33301)->isEnabled());
    EXPECT_TRUE(Shown(view, 33307));
    host.lineWrites.clear();
    // During a replay this command sends two lines, and the next idle pass removes the room. The
    // following test covers the shorter form.
    view->OnCommand(33307);
    EXPECT_THAT(host.lineWrites, ElementsAre("\r", "\x03\r"));
    Idle();
    EXPECT_EQ(control->PlayRoom(), nullptr);
}

TEST_F(PlayView, StopAfterTheFinalScreenSendsOnlyACarriageReturn) {
    reriv::CPlayView* view = Open(2);
    ASSERT_NE(view, nullptr);
    view->OnCommand(33303);
    EXPECT_TRUE(Shown(view, 33307));
    // The stop button 33307 is shown here without 33306 beside it, and it then answers with a
    // single CR.
    EXPECT_FALSE(Shown(view, 33306));
    view->OnCommand(33307);
    EXPECT_THAT(host.lineWrites, ElementsAre("99\r", "\r"));
    // Without the game-room flag the record commands send nothing.
    Idle();
    // The idle pass above removed the first room, so view must be replaced before it is used
    // again.
    view = OpenRoom(3);
    ASSERT_NE(view, nullptr);
    // OpenRoom() emptied the list, so the two lines expected below are all that leaving and both
    // commands write together.
    control->LeaveGameRoom();
    view->OnCommand(33301);
    view->OnCommand(33307);
    EXPECT_THAT(host.lineWrites, ElementsAre("q\r", "\r"));
}

TEST_F(PlayView, TheGoRecordListsViewerOpensFromTheCommandLine) {
    Create("-V");
    Pump();
    ASSERT_NE(Dialog(), nullptr);
    reriv::CPlayView* view = Dialog()->View();
    ASSERT_NE(view, nullptr);
    // Open() is not used here, so the first paint has to be forced before the screenshot.
    view->repaint();
    EXPECT_EQ(view->Mode(), 3);
    EXPECT_EQ(Dialog()->windowTitle(), QString::fromUtf8("Kirravan 바둑 서비스"));
    EXPECT_TRUE(host.gameRoomStream);
    EXPECT_EQ(view->ToolBar()->Commands().size(), 8u);
    Shot(Dialog(), "reriv_play_mode3");
}

TEST_F(PlayView, TheHostsScreenReachesTheBoardPanelAndOutput) {
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(host.gameRoomStream);
    // Starting from a std::string makes each + append; adding the char kEsc to a plain literal
    // would move a pointer instead. The move line names the point (4,4), which is looked up below
    // as Cell(3, 3) because cells count from 0.
    std::string screen = std::string("junk%80") + kEsc + "[1m" + kEsc + "[5;10H" + "\xA1\xDC" + kEsc + "[0m" +
                         kEsc + "[24;1H" + "   " + K("흑이 D4 (4,4)에 놓았습니다. (1수)") + kEsc + "[H" +
                         K("안녕하세요") + "\r\n";
    Stream(screen);
    // One message must drain the ring completely, including the leading bytes that are not part of
    // the board.
    EXPECT_TRUE(host.terminalRing.Bytes().empty());
    EXPECT_EQ(view->Reader().Cell(3, 3), 1);
    EXPECT_NE(view->Output()->toPlainText().indexOf(QString::fromUtf8("안녕하세요")), -1);
    // The host's closing commands end the room; the next idle pass tears it down.
    Stream(std::string(1, kEsc) + "%@" + kEsc + "%@");
    // The stream flag drops as soon as the bytes are handled, but the room object lives until the
    // idle pass.
    EXPECT_FALSE(host.gameRoomStream);
    Idle();
    EXPECT_EQ(control->PlayRoom(), nullptr);
}

TEST_F(PlayView, TheInputWindowWritesLinesAndTheOutputWindowTrimsAndSaves) {
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    view->Reader().SetLeavePending(true);
    QTest::keyClicks(view->Input(), "/Y ok");
    QTest::keyClick(view->Input(), Qt::Key_Return);
    // Return on an empty line still sends a bare CR.
    QTest::keyClick(view->Input(), Qt::Key_Return);
    EXPECT_THAT(host.lineWrites, ElementsAre("/Y ok\r", "\r"));
    EXPECT_FALSE(view->Reader().LeavePending());
    EXPECT_EQ(view->Input()->toPlainText(), "/Y ok\n\n");

    // Above 30,720 characters the oldest whole lines go, at least 160 characters at a time.
    const auto line = [](int i) {
        char text[80];
        std::snprintf(text, sizeof text, "%04d %s\r\n", i, std::string(70, 'x').c_str());
        return std::string(text);
    };
    view->Output()->clear();
    std::string lines;
    for (int i = 0; i < 404; ++i) {
        lines += line(i);
    }
    view->ShowText(lines);
    // 404 lines make 30,704 characters, just inside the limit, so nothing has been cut yet.
    EXPECT_EQ(view->Output()->toPlainText().size(), 404 * 76);
    view->ShowText(line(404));
    const QString shown = view->Output()->toPlainText();
    EXPECT_EQ(shown.size(), 405 * 76 - 3 * 76);
    EXPECT_TRUE(shown.startsWith("0003 ")) << shown.left(10).toStdString();
    view->ShowText("last line without LF");

    // "글 저장": each line with CR LF, the last one whole.
    const std::string file = (files.path() / "game.txt").string();
    // The hook answers the save dialog with a fixed path. It captures file by reference and is
    // shared by the whole process, so the earlier hook is put back right after the command.
    platform::FileSaveHook previous =
        platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest&) { return file; });
    view->Output()->OnMenuCommand(reriv::CPlayOutputEdit::kSaveText);
    platform::SetFileSaveHook(previous);
    std::string saved;
    ASSERT_TRUE(platform::ReadWholeFile(file, saved));
    EXPECT_EQ(saved, view->Output()->SaveText());
    EXPECT_TRUE(saved.ends_with("\r\nlast line without LF"));
    // Two LF in a row would mean a line end written without its CR.
    EXPECT_EQ(saved.find("\n\n"), std::string::npos);

    // Copy with no selection empties the private clipboard.
    view->SetClipboard("old");
    view->Output()->OnMenuCommand(reriv::CPlayOutputEdit::kCopy);
    EXPECT_EQ(view->Clipboard(), "");
}

TEST_F(PlayView, TheForcedCloseLeavesAsTheLeaveButtonAndTearsDownAfterTenSeconds) {
    reriv::CPlayView* view = Open(0);
    ASSERT_NE(view, nullptr);
    Dialog()->close();
    Pump();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].substr(0, 9), "Veskaro98");
    EXPECT_THAT(host.lineWrites, ElementsAre("/q\r"));
    // The close has only asked the host to leave; the room stays open while the answer is awaited.
    EXPECT_TRUE(host.gameRoomStream);
    EXPECT_NE(control->PlayRoom(), nullptr);
    // No answer arrives in this test, so the teardown comes from the ten seconds alone; Pump()
    // then delivers the due timer.
    clock.Advance(10'000);
    Pump();
    EXPECT_FALSE(host.gameRoomStream);
    EXPECT_EQ(control->PlayRoom(), nullptr);
    EXPECT_FALSE(control->InGameRoom());
}

} // namespace
