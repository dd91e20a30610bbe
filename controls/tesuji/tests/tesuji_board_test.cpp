// tesuji_board_test.cpp: the problem window's board and settings on the test site: the layout and
// hit testing of the board, stone sizes, moves clicked on the board with their replies, captures,
// outcomes and sounds, the hint and the answer on the test clock, the score, pattern and advice
// boxes, the settings menu and the splitter's limits. Screenshots go to the screenshot folder.
#include "controls/tesuji/board_pattern_dlg.h"
#include "controls/tesuji/score_dlg.h"
#include "controls/tesuji/tests/tesuji_fixture.h"
#include "platform/prompt/popup_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace tesujitest {
namespace {

// Tests the problem window as a user meets it: Qt mouse events go to the board, commands go to the
// frame, and results are read from the board model, the score, the sounds and the pixels of the
// board image. Open must come first in tests that play, because it creates the window with a list
// and loads a problem file. Replies and replay steps wait for Advance, which moves the test clock.
// Boxes that open on the way are handled by the onModal callback, which is set before the action
// that opens them. Some layout tests build a board view of their own, so that its size is fixed.
constexpr DtpMove A{3, 3}, B{4, 4}, C{5, 5};

// Adds board helpers to the shared fixture, turning board points into widget positions so that
// tests can name moves by column and row.
class BoardTest : public TesujiTest {
protected:
    // The service started with a list and the problem of its first row on the board.
    void Open(const DtpProblem& problem, const char* name = "x1110001.dtp") {
        CreateWithList();
        ASSERT_TRUE(Frame().OpenProblem(WriteProblem(name, problem)));
        Pump();
    }
    // Asks the board for the point's box, so clicks follow the current layout and no pixel
    // positions are fixed here.
    QPoint Centre(DtpMove m) {
        QRect box;
        Board().PointRect(m.column, m.row, box);
        return box.center();
    }
    void ClickAt(DtpMove m) {
        QTest::mouseClick(&Board(), Qt::LeftButton, Qt::NoModifier, Centre(m));
        Pump();
    }
    int Colour(DtpMove m) { return Board().Play().Board().GetStoneColor(m.column, m.row); }
    // Sent straight to the widget, so the handler has finished on return. No button is held, which
    // makes it a plain hover.
    void MoveTo(QPoint pos) {
        QMouseEvent move(QEvent::MouseMove, pos, Board().mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&Board(), &move);
    }
    // Reads the board's own image, not the screen, so anything painted only on the widget does not
    // show here.
    QRgb PixelAt(QPoint p) { return Board().BoardImage().pixel(p); }
};

// Checks the layout numbers of one pane size, then that the centre of all 361 points maps back to
// its own column and row.
TEST_F(BoardTest, APaneOf400By380LaysOutAndHitsEveryPoint) {
    Create();
    CDeathProblem problem;
    tesuji::CDeathTableView view(problem, nullptr);
    view.SetFrame(&Frame());
    view.resize(400, 380);
    view.LayoutBoard();
    EXPECT_EQ(view.LineSpacing(), 19);
    // The 18 gaps of 19 make 342; a margin of 12 on both sides and 1 for the last line make 367.
    // Centring gives (400 - 367) / 2 = 16 and (380 - 367) / 2 = 6, both cut to whole pixels.
    EXPECT_EQ(view.BoardSquare(), QRect(16, 6, 367, 367));
    EXPECT_EQ(view.FirstLine(), QPoint(16 + 12, 6 + 12));
    for (int r = 0; r < 19; ++r) {
        for (int c = 0; c < 19; ++c) {
            const QPoint centre = view.FirstLine() + QPoint(c * 19, r * 19);
            int column = -1;
            int row = -1;
            ASSERT_TRUE(view.HitTest(centre, column, row)) << c << "," << r;
            ASSERT_EQ(column, c);
            ASSERT_EQ(row, r);
            // The right and bottom edges of a point's square belong to the next point.
            if (c < 18) {
                // A square reaches 9 pixels either side of its centre, so 19 / 2 + 1 = 10 to the
                // right is already the next column. The last column has no neighbour and is left
                // out.
                ASSERT_TRUE(view.HitTest(centre + QPoint(19 / 2 + 1, 0), column, row));
                ASSERT_EQ(column, c + 1);
            }
        }
    }
    int column = 0;
    int row = 0;
    // x = 10 lies left of the square, which begins at 16.
    EXPECT_FALSE(view.HitTest(QPoint(10, 100), column, row)) << "outside the square";
}

TEST_F(BoardTest, StonesKeepTheirSizeOnlyWhenTheLinesLeaveRoomOnWideScreens) {
    // The screen is set before Create, so the window is built for a width of 1280.
    tesuji::SetScreenForTests(1280, QRect(0, 0, 1280, 1000));
    Create();
    CDeathProblem problem;
    tesuji::CDeathTableView view(problem, nullptr);
    view.SetFrame(&Frame());
    view.resize(840, 840);
    view.LayoutBoard();
    EXPECT_EQ(view.LineSpacing(), 43);
    EXPECT_EQ(view.StoneRect().size(), QSize(37, 37));
    view.resize(780, 780);
    view.LayoutBoard();
    EXPECT_EQ(view.LineSpacing(), 40);
    EXPECT_EQ(view.StoneRect().size(), QSize(39, 39));
}

// Plays the right line with real clicks and checks the model, the drawing, the sounds and the
// score together.
TEST_F(BoardTest, ARightLineClickedOnTheBoardEndsInSuccess) {
    Open({K("흑차례"), {{2, 2}, {3, 2}}, {{2, 3}, {4, 3}}, {{1, {A, B, C}}}});
    // The totals may not start at 0, so the test compares with the value before the first click.
    const int triesBefore = HostWnd().Score().totalTries;
    const QRgb empty = PixelAt(Centre(A));
    ClickAt(A);
    EXPECT_EQ(Colour(A), goboard::kBlack);
    EXPECT_NE(PixelAt(Centre(A)), empty) << "the stone is drawn into the board image";
    ClickAt(C);
    EXPECT_EQ(Colour(C), goboard::kEmpty) << "locked until the reply";
    // The reply is due after 1000 ms; 999 followed by 1 pins the limit from both sides.
    Advance(999);
    EXPECT_EQ(Colour(B), goboard::kEmpty);
    Advance(1);
    EXPECT_EQ(Colour(B), goboard::kWhite);
    ClickAt(C);
    EXPECT_EQ(HostWnd().Score().currentSuccesses, 1);
    EXPECT_EQ(HostWnd().Score().totalTries, triesBefore + 1);
    EXPECT_EQ(Sounds().back(), "End.wav");
    EXPECT_THAT(Sounds(), Contains("Stone.wav"));
    EXPECT_FALSE(Frame().ToolBar().Button(tesuji::Command::Hint)->isEnabled());
    // The outcome picture is 160 wide. From its centre 170 pixels to the left is 90 beyond its
    // edge, so the two pixels compare the picture with the board beside it.
    const QRect corner = Board().OutcomeRect(QSize(160, 80));
    EXPECT_NE(PixelAt(corner.center()), PixelAt(corner.center() - QPoint(170, 0)));
    Shoot(Frame(), "tesuji_window_success");
}

// When a stone is taken, its box must look as if no stone had ever been there.
TEST_F(BoardTest, CapturedStonesAreRepairedFromTheCleanBoard) {
    // White (4,5) (6,5) (5,4) around black (5,5): White's reply at (5,6) takes it.
    Open({"", {{5, 5}}, {{4, 5}, {6, 5}, {5, 4}}, {{1, {{9, 9}, {5, 6}, {10, 10}}}}});
    QRect box;
    Board().PointRect(5, 5, box);
    // Taken while the black stone is still on the point.
    const QImage before = Board().BoardImage().copy(box);
    CDeathProblem empty;
    // A second view with an empty problem supplies the expected pixels. It gets the same size as
    // the real board, so the same box covers the same point in both.
    tesuji::CDeathTableView clean(empty, nullptr);
    clean.SetFrame(&Frame());
    clean.resize(Board().size());
    clean.LayoutBoard();
    ClickAt({9, 9});
    Advance(1000);
    EXPECT_EQ(Board().Play().Board().GetStoneColor(5, 5), goboard::kEmpty);
    // This check fails if nothing was repaired; the next one fails if the repair left traces of
    // the stone.
    EXPECT_NE(Board().BoardImage().copy(box), before);
    EXPECT_EQ(Board().BoardImage().copy(box), clean.BoardImage().copy(box));
}

// The moves fall at 100, 1100 and 2100 ms: the reply comes 1000 after the first move, and the next
// move 2000 after it.
TEST_F(BoardTest, TheAnswerPlaysItsMovesAtTheirTimes) {
    Open({"", {}, {}, {{1, {A, B, C}}}});
    Frame().OnCommand(tesuji::Command::Answer);
    EXPECT_FALSE(Frame().ToolBar().Button(tesuji::Command::Restart)->isEnabled());
    Advance(100);
    EXPECT_EQ(Board().Play().Board().MoveNumber(A.column, A.row), 1);
    Advance(1000);
    EXPECT_EQ(Board().Play().Board().MoveNumber(B.column, B.row), 2);
    Shoot(Frame(), "tesuji_window_answer");
    Advance(1000);
    EXPECT_EQ(Board().Play().Board().MoveNumber(C.column, C.row), 3);
    EXPECT_TRUE(Frame().ToolBar().Button(tesuji::Command::Restart)->isEnabled());
    EXPECT_EQ(HostWnd().Score().currentSuccesses, 0);
    // A click after the answer does nothing.
    ClickAt({10, 10});
    // The finished replay leaves the board locked, so this click is not counted as a try.
    EXPECT_EQ(HostWnd().Score().currentTries, 0);
}

// The hint plays A at once and the normal reply timer brings B. That finishes the line with the
// end sound but without a success.
TEST_F(BoardTest, AHintPlaysAMoveAndItsReply) {
    Open({"", {}, {}, {{1, {A, B}}}});
    Frame().OnCommand(tesuji::Command::Hint);
    EXPECT_EQ(Colour(A), goboard::kBlack);
    Advance(1000);
    EXPECT_EQ(Colour(B), goboard::kWhite);
    EXPECT_EQ(HostWnd().Score().currentSuccesses, 0);
    EXPECT_EQ(Sounds().back(), "End.wav");
}

TEST_F(BoardTest, AnUnlistedMoveAdvisesUntilTheBoxIsTicked) {
    Open({"", {}, {}, {{1, {A, B}}}});
    // Runs while the box is open inside the click, so it has to close the box for ClickAt to
    // return.
    onModal = [this](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "333");
        Shoot(*modal, "tesuji_advice_box");
        modal->findChild<QCheckBox*>("411")->setChecked(true);
        CloseModal(modal);
    };
    ClickAt(C);
    EXPECT_EQ(modals.size(), 1u);
    EXPECT_EQ(Sounds().back(), "Ding.wav");
    EXPECT_EQ(Colour(C), goboard::kEmpty);
    // The sound and advice rules are the same as before the tick, except that no second box opens.
    // The try was already counted at the first click.
    ClickAt(C);
    EXPECT_EQ(modals.size(), 1u);
    EXPECT_EQ(HostWnd().Score().currentTries, 1);
}

// Covers a restart that works and one whose file has gone.
TEST_F(BoardTest, RestartRecountsAndAnUnreadableFileKeepsTheBoard) {
    Open({"", {}, {}, {{1, {A, B, C}}}});
    ClickAt(A);
    // Restarts while the reply to A is still pending; the reply must be cancelled, or a white
    // stone would appear on the fresh position.
    Frame().OnCommand(tesuji::Command::Restart);
    EXPECT_EQ(Colour(A), goboard::kEmpty);
    EXPECT_FALSE(Board().Play().ReplyPending());
    ClickAt(A);
    // A restart is a new showing, so its first click counts a second try.
    EXPECT_EQ(HostWnd().Score().currentTries, 2);
    // Restart reads the file again. With the file removed, a message appears and the stone just
    // placed stays.
    std::filesystem::remove(Frame().ProblemPath());
    Frame().OnCommand(tesuji::Command::Restart);
    EXPECT_EQ(Colour(A), goboard::kBlack) << "the board stays";
    // The text is held in CP949 and the fixture records boxes in UTF-8, hence the conversion; 332
    // is the name of the box.
    EXPECT_THAT(modals, ElementsAre("332:" + platform::Cp949ToUtf8(tesuji::UnreadableProblemText())));
}

TEST_F(BoardTest, TheScoreBoxShowsBothScoresAndClearsThem) {
    CreateWithList();
    tesuji::ScoreCounters& score = HostWnd().Score();
    score.Clear();
    // Nine tries and four successes give 4 wins, 5 losses and 44 percent.
    for (int i = 0; i < 9; ++i) {
        score.CountTry();
    }
    for (int i = 0; i < 4; ++i) {
        score.CountSuccess();
    }
    // Counting also raised the totals. Setting them to 0 makes the two lines of the box differ, so
    // a mix-up between them would show.
    score.totalTries = 0;
    score.totalSuccesses = 0;
    onModal = [this](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "226");
        EXPECT_EQ(modal->findChild<QLabel*>("205")->text(), QString::fromUtf8("4승 5패 (승률 : 44%)"));
        EXPECT_EQ(modal->findChild<QLabel*>("206")->text(), QString::fromUtf8("0승 0패 (승률 : 0%)"));
        Shoot(*modal, "tesuji_score_box");
        // The button in the box clears the score of the current run, which is checked through the
        // reference after the command returns.
        modal->findChild<QPushButton*>("204")->click();
    };
    Frame().OnCommand(tesuji::Command::Score);
    EXPECT_EQ(score.currentTries, 0);
    EXPECT_EQ(score.currentSuccesses, 0);
}

// A new pattern must repaint the texture while the position on the board stays.
TEST_F(BoardTest, AnotherPatternRedrawsTheBoardAndKeepsTheStones) {
    Open({"", {{1, 1}}, {}, {{1, {A, B}}}});
    const QRect square = Board().BoardSquare();
    // Three pixels inside the corner of the square, away from the stone at (1,1), so the pixel
    // shows the texture.
    const QPoint spot = square.topLeft() + QPoint(3, 3);
    const QRgb before = PixelAt(spot);
    onModal = [this](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "196");
        Shoot(*modal, "tesuji_pattern_box");
        // This radio button stands for pattern 7.
        modal->findChild<QRadioButton*>("1036")->setChecked(true);
        CloseModal(modal);
    };
    Frame().OnCommand(tesuji::CRerivFrame::kBoardPattern);
    EXPECT_EQ(Board().BoardPattern(), 7);
    EXPECT_NE(PixelAt(spot), before);
    EXPECT_EQ(Board().Play().Board().GetStoneColor(1, 1), goboard::kBlack);
    // Choosing the pattern already in use returns false.
    EXPECT_FALSE(Board().SetBoardPattern(7));
    // A pattern past the ten offered draws no texture: the background shows inside the square.
    Board().SetBoardPattern(12);
    const QImage background(QString::fromStdString(lumo::test::StageRoot() + "/IMAGE/Reriv/BgPat.bmp"));
    ASSERT_FALSE(background.isNull());
    // The background is tiled from the top left of the board image, so the expected pixel is found
    // by taking the position modulo the picture's size.
    EXPECT_EQ(QColor(PixelAt(spot)),
              QColor(background.pixel(spot.x() % background.width(), spot.y() % background.height())));
}

TEST_F(BoardTest, MissingPicturesAreDrawnInPlainColours) {
    TempFolder empty;
    // Points the picture folder at an empty one. This has to happen before Open, because the
    // window is created there.
    platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", "ImageDir",
                                  empty.path().string());
    Open({"", {{1, 1}}, {{2, 2}}, {{1, {A}}}});
    // The four checks cover the background outside the square, the board inside it, a black stone
    // and a white stone, each in its fallback colour.
    EXPECT_EQ(QColor(PixelAt(QPoint(1, 1))), QColor(96, 64, 32));
    EXPECT_EQ(QColor(PixelAt(Board().BoardSquare().topLeft() + QPoint(3, 3))), QColor(220, 179, 92));
    EXPECT_EQ(QColor(PixelAt(Centre({1, 1}))), QColor(Qt::black));
    EXPECT_EQ(QColor(PixelAt(Centre({2, 2}))), QColor(Qt::white));
}

TEST_F(BoardTest, TheSettingsMenuTogglesSoundsAndDeletesTheCache) {
    Open({"", {}, {}, {{1, {A, B, C}}}});
    // Replaces the popup menu with a hook that returns the entry with the given text, as if it had
    // been picked. Without a match it returns null.
    const auto choose = [](const char* text) {
        platform::SetPopupMenuHook([text](QMenu& menu, QPoint) -> QAction* {
            for (QAction* action : menu.actions()) {
                if (action->text() == QString::fromUtf8(text)) {
                    return action;
                }
            }
            return nullptr;
        });
    };
    choose("효과음 사용");
    Frame().OnCommand(tesuji::Command::Settings);
    EXPECT_FALSE(Frame().SoundsOn());
    // Drops the sounds recorded so far, so the check below sees only the click on A and the reply.
    sounds.Clear();
    ClickAt(A);
    Advance(1000);
    EXPECT_TRUE(sounds.Lines().empty());

    // A file that is not a problem, to show that the deletion leaves it alone.
    std::ofstream(cache.path() / "keep.txt") << "x";
    choose("PC에 저장(Cache)된 사활 문제 파일 삭제");
    Frame().OnCommand(tesuji::Command::Settings);
    // Removes the hook so that it does not answer menus in later tests.
    platform::SetPopupMenuHook({});
    EXPECT_FALSE(std::filesystem::exists(Frame().ProblemPath()));
    EXPECT_TRUE(std::filesystem::exists(cache.path() / "keep.txt"));
    EXPECT_EQ(Colour(A), goboard::kBlack) << "the problem on show stays";
    // The cached copy is gone, so opening the row has to request the file from the service again.
    List(0).OpenRow(0);
    EXPECT_EQ(Requests().back(), "S 1 1|x1110001.dtp|");
}

// DragTo takes a screen position and the left width is that position less the splitter's origin.
// Positions from 341 (1024 / 3) to 794 (1024 - 230) are accepted.
TEST_F(BoardTest, TheSplitterStartsAt688AndStopsAtItsLimits) {
    CreateWithList();
    tesuji::CDeathSplitter& splitter = Frame().Splitter();
    EXPECT_EQ(splitter.LeftWidth(), 688);
    EXPECT_EQ(splitter.sizes().value(0), 688);
    const int origin = splitter.mapToGlobal(QPoint(0, 0)).x();
    // One pixel short of the limit is refused outright: the width stays at 688 and is not moved to
    // the nearest limit.
    splitter.DragTo(1024 / 3 - 1);
    EXPECT_EQ(splitter.LeftWidth(), 688);
    splitter.DragTo(1024 / 3);
    EXPECT_EQ(splitter.LeftWidth(), 1024 / 3 - origin);
    // 795 is one too far, so the width from the drag before is kept; 794 is the last position
    // taken.
    splitter.DragTo(1024 - 229);
    EXPECT_EQ(splitter.LeftWidth(), 1024 / 3 - origin);
    splitter.DragTo(1024 - 230);
    EXPECT_EQ(splitter.LeftWidth(), 1024 - 230 - origin);
}

// The highlight covers exactly the box of the point under the mouse.
TEST_F(BoardTest, TheMouseHighlightsThePointUnderItWhileInputIsAllowed) {
    Open({"", {}, {}, {{1, {A, B}}}});
    MoveTo(Centre(C));
    QRect box;
    Board().PointRect(C.column, C.row, box);
    EXPECT_EQ(Board().HighlightBox(), box);
    // Leaving the square must clear the highlight, not leave it at the last point.
    MoveTo(QPoint(1, 1));
    EXPECT_TRUE(Board().HighlightBox().isNull()) << "outside the square";
    // Locks the board until the reply, which the test does not let arrive, so hovering has no
    // effect.
    ClickAt(A);
    MoveTo(Centre(C));
    EXPECT_TRUE(Board().HighlightBox().isNull()) << "not while the reply is pending";
}

} // namespace
} // namespace tesujitest
