// reriv_board_test.cpp: the game room's board view offscreen with a stand-in play view: pixel
// probes at intersections for the stones (masked at the cell size or at the picture size), the
// grid and star points; the clicks of mode 0 and the study stones and divider strip of the other
// modes; coordinates; the stored pattern and its dialog; printing to PDF.
#include "controls/reriv/gameroom/board_pattern_dlg.h"
#include "controls/reriv/gameroom/board_view.h"
#include "platform/print/print_device.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets cells as the reader does and records what the board asks.
class StandInView : public QWidget, public reriv::CBoardOwner {
public:
    // Each test sets `mode` before it clicks; the board asks for it here and picks between naming
    // the point to the host and placing study stones.
    int PlayMode() const override { return mode; }
    void WriteLine(std::string_view bytes) override { lines.emplace_back(bytes); }
    // Records the call as text such as "2,2=1", so a test can check the order of writes as well as
    // the final position. The cell is stored before RepaintPoint, since the board draws from the
    // same array and would otherwise show the old value.
    void SetPoint(int x, int y, int value) override {
        cells[static_cast<std::size_t>(x * 19 + y)] = value;
        points.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(value));
        if (board) {
            board->RepaintPoint(x, y);
        }
    }
    void DividerPress(QPoint pos) override { dividerPresses.push_back(pos); }
    void KeyToInput(int, const QString&) override {}
    bool DialogMaximized() const override { return maximized; }
    // Keeps only the first two pictures and counts the calls, so a test can tell a repeated
    // identical call from no call at all.
    void SetTurnPictures(int blackUp, int blackDown, int, int) override {
        turn = {blackUp, blackDown};
        ++turnCalls;
    }

    int mode = 0;
    bool maximized = false;
    // Indexed x * 19 + y, so column 3, row 4 is cell 61. 1 is a black stone, -1 a white one, 2 and
    // -2 the same colours just played, 0 an empty point.
    reriv::CBoardView::Cells cells{};
    // Null until Make runs; SetPoint checks it for that reason.
    reriv::CBoardView* board = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> points;
    std::vector<QPoint> dividerPresses;
    std::pair<int, int> turn{0, 0};
    int turnCalls = 0;
};

class BoardView : public ::testing::Test {
protected:
    // Gives each test its own registry folder, so a pattern number stored by one test is not read
    // by the next. The variable is set before the registry is reset.
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        // Answers a prompt with OK at once and keeps its text, so a refusal neither waits for a
        // user nor goes unnoticed. The hook captures this fixture, so TearDown has to put the
        // previous one back before the fixture is gone.
        previousPrompt = platform::SetPromptHook([this](const platform::PromptRequest& request) {
            prompts.push_back(request.text);
            return platform::IDOK;
        });
    }
    void TearDown() override {
        // The board goes first, while the fixture's prompt hook and registry folder are still in
        // place.
        delete view.board;
        platform::SetPromptHook(previousPrompt);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    // A board of side (cell 20, margin 10 at 380) on a display of that width.
    reriv::CBoardView* Make(int side = 380, int displayWidth = 800) {
        // Lets a test call Make repeatedly; the board is null the first time, which delete
        // accepts. A new board starts from the stored pattern and the display width given here,
        // and keeps no state of the former one.
        delete view.board;
        view.board = new reriv::CBoardView(&view, view, lumo::test::StageRoot() + "/IMAGE", displayWidth);
        // The board gets the address of the view's cells, so tests may change a cell later and
        // only have to ask for a repaint.
        view.board->SetCells(&view.cells);
        // The view is 20 pixels wider than the board, which leaves room for a test to widen the
        // board past its last line.
        view.resize(side + 20, side);
        view.board->setGeometry(0, 0, side, side);
        view.show();
        view.board->RepaintBoard();
        return view.board;
    }
    QImage Picture() { return view.board->grab().toImage(); }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(view.board, button, {}, at);
        QTest::mouseRelease(view.board, button, {}, at);
    }
    // Pixel of an intersection: At(3, 3) is (70, 70) and At(18, 18) is (370, 370). It holds for a
    // side of 380 only; at 400 the first line is at 11 and the cells are 21 wide.
    static QPoint At(int x, int y) { return {10 + 20 * x, 10 + 20 * y}; }

    TempFolder registry;
    StandInView view;
    std::vector<std::string> prompts;
    platform::PromptHook previousPrompt;
};

bool Dark(QRgb pixel) {
    return qGray(pixel) < 70;
}

// Cells are filled before Make, so its full repaint draws them. The probes sit a few pixels off
// the centre, because the grid lines crossing there are dark themselves.
TEST_F(BoardView, StonesGridAndStarPointsAtTheirIntersections) {
    view.cells[3 * 19 + 3] = 1;
    view.cells[15 * 19 + 15] = -1;
    view.cells[9 * 19 + 9] = 2;
    Make();
    const QImage board = Picture();
    board.save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/reriv_board_stones.png");
    // Pixel (73, 74) lies on neither the line x = 70 nor y = 70, so darkness there cannot come
    // from the grid.
    EXPECT_TRUE(Dark(board.pixel(At(3, 3) + QPoint(3, 4))));
    EXPECT_GT(qGray(board.pixel(At(15, 15) + QPoint(-3, -4))), 170);
    // The just-played black stone carries its red mark.
    const QColor played = board.pixelColor(At(9, 9));
    // Black and white stones have nearly equal red and green; a lead of more than 60 needs the
    // mark.
    EXPECT_GT(played.red(), played.green() + 60) << played.name().toStdString();
    // Masking keeps the wood around a stone: the corner of its square is not painted black.
    EXPECT_FALSE(Dark(board.pixel(At(3, 3) + QPoint(-9, -9))));
    // Grid lines meet at an empty intersection; a star point is a filled dot off the lines.
    EXPECT_TRUE(Dark(board.pixel(At(0, 0))));
    // Point (4, 4) has no star, so one pixel diagonally off its crossing is bare wood; the same
    // offset at (3, 15) falls inside the dot.
    EXPECT_FALSE(Dark(board.pixel(At(4, 4) + QPoint(1, 1))));
    EXPECT_TRUE(Dark(board.pixel(At(3, 15) + QPoint(1, 1))));
    // The 2 at (9, 9) is a just-played black stone, and the full repaint alone is enough to set
    // the turn pictures for it.
    EXPECT_EQ(view.turn, std::make_pair(1002, 1001));
}

// Counts differing pixels. Pictures of unequal size give -1, which fails both the "more than 0"
// and the "exactly 0" checks of the caller.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return different;
}

// Partial redraws must repair whatever they overlap: neighbouring stones, marks, star points,
// coordinates. Each case draws its steps point by point, then compares with a full redraw of the
// same cells.
TEST_F(BoardView, APointRedrawnAloneLooksAsTheWholeBoardRedrawn) {
    struct Point {
        int x, y, value;
    };
    struct Case {
        const char* name;
        int side;
        bool maximized;
        bool coordinates;
        // Placed before the board is made, so the first full repaint shows them.
        std::vector<Point> before;
        // Set one by one as the play view does: an emptied point is invalidated, others repainted.
        std::vector<Point> steps;
    };
    const Case cases[] = {
        {"a stone placed among others", 380, false, false, {{5, 4, 1}, {4, 5, -1}, {6, 5, -1}}, {{5, 5, 1}}},
        {"a capture",
         380,
         false,
         false,
         {{5, 5, -1}, {5, 4, 1}, {4, 5, 1}, {6, 5, 1}},
         {{5, 6, 2}, {5, 5, 0}}},
        {"the last-move mark moving", 380, false, false, {{2, 2, 2}, {2, 3, -1}}, {{2, 2, 1}, {3, 2, -2}}},
        {"star points", 380, false, false, {{9, 9, 1}}, {{9, 9, 0}, {3, 15, -1}}},
        {"the edges and corners with coordinates",
         391,
         false,
         true,
         {{0, 1, 1}, {1, 0, -1}, {18, 17, 1}},
         {{0, 0, 1}, {18, 18, -2}, {18, 0, 1}, {0, 9, -1}, {9, 18, 1}, {0, 0, 0}}},
        {"stones larger than their cells",
         380,
         true,
         false,
         {{6, 7, 1}, {8, 7, -1}, {7, 6, 1}, {7, 8, -1}, {8, 8, 1}},
         {{7, 7, 2}, {7, 7, 0}, {8, 8, 0}}},
    };
    for (const Case& c : cases) {
        // The view outlives the cases, so stones of the previous one are cleared by hand.
        view.cells = {};
        for (const Point& p : c.before) {
            view.cells[static_cast<std::size_t>(p.x * 19 + p.y)] = p.value;
        }
        // Set before Make, because its repaint already draws the stones at the size that depends
        // on this flag.
        view.maximized = c.maximized;
        Make(c.side);
        if (c.coordinates) {
            view.board->ToggleCoordinates();
        }
        const QImage before = Picture();
        for (const Point& p : c.steps) {
            view.cells[static_cast<std::size_t>(p.x * 19 + p.y)] = p.value;
            if (p.value == 0) {
                view.board->InvalidatePoint(p.x, p.y);
            } else {
                view.board->RepaintPoint(p.x, p.y);
            }
        }
        // Taken before RepaintBoard; afterwards the picture would be a full redraw too and the
        // comparison would prove nothing.
        const QImage pointByPoint = Picture();
        view.board->RepaintBoard();
        // Guards the next check: steps that drew nothing at all must not pass as a match.
        EXPECT_GT(DifferentPixels(before, pointByPoint), 0) << c.name;
        EXPECT_EQ(DifferentPixels(Picture(), pointByPoint), 0) << c.name;
    }
}

TEST_F(BoardView, TheTurnPicturesFollowOnlyANewJustPlayedStone) {
    Make();
    // Writes the cell first and then follows the play view's habit: an emptied point is
    // invalidated, another value is repainted at once.
    const auto set = [this](int x, int y, int value) {
        view.cells[static_cast<std::size_t>(x * 19 + y)] = value;
        value == 0 ? view.board->InvalidatePoint(x, y) : view.board->RepaintPoint(x, y);
    };
    set(3, 3, 2);
    EXPECT_EQ(view.turn, std::make_pair(1002, 1001));
    set(3, 3, 1);
    set(4, 4, -2);
    // A just-played white stone swaps the pair that the black one set.
    EXPECT_EQ(view.turn, std::make_pair(1001, 1002));
    // Repaints that bring no new just-played stone leave the pictures alone.
    set(3, 3, 0);
    set(5, 5, 1);
    view.board->ToggleCoordinates();
    // Moving onto the just-played stone and off again redraws around it, yet must not count as a
    // new move.
    QTest::mouseMove(view.board, At(4, 4));
    QTest::mouseMove(view.board, At(6, 6));
    // One call for the 2 at (3, 3) and one for the -2 at (4, 4); making the empty board added
    // none.
    EXPECT_EQ(view.turnCalls, 2);
}

TEST_F(BoardView, StonesTakeThePictureSizeOnlyMaximizedAndUndragged) {
    view.cells[3 * 19 + 3] = 1;
    view.maximized = true;
    Make(380, 800);
    // The picture size depends on the display width, not on the board: the same 380 side gives 22,
    // 28 and 37 for widths 640, 800 and 1280.
    EXPECT_EQ(view.board->StoneSize(), 28);
    // A 28-pixel stone from the square's corner reaches past the 20-pixel cell.
    const QPoint beyondCell = At(3, 3) + QPoint(14, 4);
    // The stone's square starts at (60, 60) and its cell ends at 80, so pixel (84, 74) is dark
    // only if the stone is wider than the cell.
    EXPECT_TRUE(Dark(Picture().pixel(beyondCell)));
    // A dragged layout brings stones back to the cell size; the picture shows it after the repaint
    // that follows.
    view.board->SetLayoutDragged(true);
    view.board->RepaintBoard();
    EXPECT_FALSE(Dark(Picture().pixel(beyondCell)));
    // The new board has no dragged layout, so its stones take the picture size again.
    EXPECT_EQ(Make(380, 640)->StoneSize(), 22);
    EXPECT_EQ(Make(380, 1280)->StoneSize(), 37);
    EXPECT_TRUE(view.board->WideScreen());
}

TEST_F(BoardView, ClicksInModeZeroNameThePointAndDrawNothing) {
    Make();
    Click(At(0, 0));
    // Pixel (378, 378) still belongs to the last point. In the other modes a press at x = 378 goes
    // to the divider instead.
    Click(At(18, 18) + QPoint(8, 8));
    // Pixel (61, 99) is near a corner of the square from (60, 80) to (79, 99), so it still names
    // column 3, row 4.
    Click(At(3, 4) + QPoint(-9, 9));
    // Beyond the last line (the board view is wider than its lines here) names no point.
    view.board->setGeometry(0, 0, 400, 380);
    // 399 / 20 is 19, one past the last column index 18.
    Click(QPoint(399, 20));
    // Column 0 is "a" and 18 is "s", with no letter skipped; rows count from 1, so (3, 4) reads "d
    // 5".
    EXPECT_THAT(view.lines, ElementsAre("a 1\n", "s 19\n", "d 5\n"));
    // In mode 0 a click only sends the line; the cells stay as they are.
    EXPECT_THAT(view.points, IsEmpty());
}

TEST_F(BoardView, StudyStonesAndTheDividerStripInTheOtherModes) {
    view.mode = 1;
    Make();
    Click(At(2, 2));
    Click(At(4, 4));
    EXPECT_EQ(view.turn, std::make_pair(1002, 1001));
    Click(At(4, 4), Qt::RightButton);
    Click(At(5, 5), Qt::RightButton);
    // A left click places a marked black stone and a right click a marked white one. The second
    // stone first turns the old mark 2 into 1. A right click on the stone at (4, 4) empties it,
    // and its 0 is written twice before the white stone appears.
    EXPECT_THAT(view.points, ElementsAre("2,2=2", "2,2=1", "4,4=2", "4,4=0", "4,4=0", "5,5=-2"));
    EXPECT_EQ(view.turn, std::make_pair(1001, 1002));
    // Losing the mark must leave the stone itself on the board.
    EXPECT_TRUE(Dark(Picture().pixel(At(2, 2) + QPoint(3, 4))));
    view.points.clear();
    // Two pixels from the right edge of the 380 wide board: the press goes to the divider and sets
    // no stone, although the last column's square reaches this far.
    QTest::mousePress(view.board, Qt::LeftButton, {}, QPoint(378, 100));
    EXPECT_THAT(view.points, IsEmpty());
    EXPECT_THAT(view.dividerPresses, ElementsAre(QPoint(378, 100)));
    EXPECT_THAT(view.lines, IsEmpty());
}

TEST_F(BoardView, CoordinatesAndHoverFrameDrawOnTheMargins) {
    Make(400);
    // Counts dark pixels in rows 0 to 8, above the first grid line at y = 11, so that only
    // something drawn in the margin can add to it.
    const auto darkInTopBand = [this] {
        const QImage board = Picture();
        int dark = 0;
        for (int y = 0; y < 9; ++y) {
            for (int x = 12; x < 390; ++x) {
                dark += Dark(board.pixel(x, y)) ? 1 : 0;
            }
        }
        return dark;
    };
    // Shows that the bare wood has no pixel dark enough to blur the next count.
    EXPECT_EQ(darkInTopBand(), 0);
    view.board->ToggleCoordinates();
    EXPECT_GT(darkInTopBand(), 20);
    // The hover frame follows the mouse once the board has been painted.
    QTest::mouseMove(view.board, QPoint(11 + 21 * 5, 11 + 21 * 6));
    // The mouse went to (116, 137), which is 11 + 21 * 5 and 11 + 21 * 6.
    EXPECT_EQ(view.board->HoverPoint(), QPoint(5, 6));
}

TEST_F(BoardView, ThePatternIsStoredAndChosenInItsDialog) {
    reriv::StoreTileNumber(12);
    // The stored 12 is not taken over: the board falls back to pattern 0, and the dialog opens on
    // that.
    EXPECT_EQ(Make()->TileNumber(), 0);
    reriv::CBoardPatternDlg dialog(&view, *view.board);
    dialog.Open();
    EXPECT_EQ(dialog.Selection(), 0);
    dialog.grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/reriv_board_pattern_2046.png");
    dialog.Choose(5);
    // Confirming does three things checked below: it closes the dialog, changes the open board and
    // stores the number for later boards.
    dialog.OnOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(view.board->TileNumber(), 5);
    EXPECT_EQ(reriv::StoredTileNumber(), 5);
    EXPECT_EQ(Make()->TileNumber(), 5);
}

TEST_F(BoardView, PrintingGivesOnePagePerCopyWithoutTiles) {
    view.cells[3 * 19 + 3] = 1;
    Make();
    TempFolder out;
    const std::string pdf = (out.path() / "board.pdf").string();
    // Records print jobs instead of sending them to a device. A name listed in pdfPrinters writes
    // a real file at the given path.
    platform::PrintRecorder recorder({"Board Printer"});
    recorder.pdfPrinters.push_back({"Board PDF", pdf});
    // One document of one page per copy.
    view.board->PrintBoard("Board Printer", "", "", 2);
    ASSERT_EQ(recorder.jobs.size(), 2u);
    for (const platform::RecordedPrintJob& job : recorder.jobs) {
        // Job names and prompts are CP949 bytes, so the expected UTF-8 text is converted first.
        EXPECT_EQ(job.name, platform::Utf8ToCp949("Veskaro98 바둑판 인쇄"));
        EXPECT_EQ(job.pages.size(), 1u);
        EXPECT_TRUE(job.ended);
    }
    view.board->PrintBoard("Board PDF", "", "", 1);
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    info.waitForFinished(20000);
    // The tool pads the value with a varying number of blanks, hence the " +" in the pattern.
    EXPECT_THAT(info.readAllStandardOutput().toStdString(), ::testing::ContainsRegex("Pages: +1\n"));
    QProcess png;
    const std::string page = (out.path() / "page").string();
    // 30 dots per inch keep the pixel loop short. With -singlefile the output is named page.png,
    // without a page number.
    png.start("pdftoppm", {"-png", "-r", "30", "-f", "1", "-l", "1", "-singlefile",
                           QString::fromStdString(pdf), QString::fromStdString(page)});
    png.waitForFinished(20000);
    const QImage printed(QString::fromStdString(page + ".png"));
    // A missing tool or a failed conversion ends the test here, before the counts run on an empty
    // picture.
    ASSERT_FALSE(printed.isNull());
    printed.save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/reriv_board_print.png");
    // No tiles: the page is mostly paper white, with the grid on it.
    int white = 0;
    int dark = 0;
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            const int gray = qGray(printed.pixel(x, y));
            white += gray == 255 ? 1 : 0;
            dark += gray < 100 ? 1 : 0;
        }
    }
    const int all = printed.width() * printed.height();
    // At least about 70 percent must be pure white, which a tiled background would not leave; the
    // 1 percent of dark pixels below shows that the grid was printed.
    EXPECT_GT(white, all * 7 / 10);
    EXPECT_GT(dark, all / 100);
    // Checked before the failing call, so the prompt expected next can only come from the unknown
    // printer.
    EXPECT_THAT(prompts, IsEmpty());
    view.board->PrintBoard("No Such Printer", "", "", 1);
    EXPECT_THAT(prompts,
                ElementsAre(platform::Utf8ToCp949("해당 프린트 디바이스 콘텍스트를 만들 수 없습니다")));
}

} // namespace
