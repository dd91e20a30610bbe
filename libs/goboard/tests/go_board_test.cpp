// go_board_test.cpp: the board model's stones, marks, names and captures, on small hand-set
// positions (suicide, double captures, a group touching the new stone twice, recapture without ko).
#include "goboard/go_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using goboard::GoBoard;
using goboard::GoPoint;

namespace {

// Short names keep the position tables readable. They are the unmarked colours, the only stone
// values that SetStone and PlayStone accept.
constexpr int B = goboard::kBlack;
constexpr int W = goboard::kWhite;

struct Stone {
    int column;
    int row;
    int colour;
};

// Sets the stones through SetStone, so they get no move numbers or mark and the move under test is
// move 1. A stone off the board would be dropped silently, so a mistyped coordinate shows up only
// as a wrong result.
void PlaceAll(GoBoard& board, const std::vector<Stone>& stones) {
    for (const Stone& s : stones) {
        board.SetStone(s.column, s.row, s.colour);
    }
}

// PlayStone reports stones in the order of its directions and fill; sorting both sides by column,
// then row, lets a case list them in any order.
std::vector<GoPoint> Sorted(std::vector<GoPoint> points) {
    std::sort(points.begin(), points.end(), [](const GoPoint& a, const GoPoint& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    return points;
}

} // namespace

TEST(GoBoardNames, LinesAndHostMoveNames) {
    EXPECT_EQ(goboard::ColumnLetter(0), 'A');
    EXPECT_EQ(goboard::ColumnLetter(8), 'I');
    EXPECT_EQ(goboard::ColumnLetter(18), 'S');
    EXPECT_EQ(goboard::RowLabel(0), "1");
    EXPECT_EQ(goboard::RowLabel(18), "19");
    EXPECT_EQ(goboard::PointName(3, 3), "d 4");
    EXPECT_EQ(goboard::PointName(18, 18), "s 19");
    // Column 19 is the first one past the edge.
    EXPECT_EQ(goboard::PointName(19, 0), "");
    EXPECT_EQ(goboard::RowLabel(-1), "");
}

TEST(GoBoardNeighbours, DirectionsInOrderAndEdges) {
    int c = 0;
    int r = 0;
    ASSERT_TRUE(goboard::NeighbourOf(5, 5, 0, c, r));
    // Building the aggregate GoPoint with parentheses needs C++20, as does its defaulted
    // comparison.
    EXPECT_EQ(GoPoint(c, r), GoPoint(4, 5));
    ASSERT_TRUE(goboard::NeighbourOf(5, 5, 1, c, r));
    EXPECT_EQ(GoPoint(c, r), GoPoint(6, 5));
    ASSERT_TRUE(goboard::NeighbourOf(5, 5, 2, c, r));
    EXPECT_EQ(GoPoint(c, r), GoPoint(5, 4));
    ASSERT_TRUE(goboard::NeighbourOf(5, 5, 3, c, r));
    EXPECT_EQ(GoPoint(c, r), GoPoint(5, 6));
    // At the corner (0, 0) both decreasing directions leave the board; at (18, 18) both increasing
    // ones do.
    EXPECT_FALSE(goboard::NeighbourOf(0, 0, 0, c, r));
    EXPECT_FALSE(goboard::NeighbourOf(0, 0, 2, c, r));
    EXPECT_FALSE(goboard::NeighbourOf(18, 18, 1, c, r));
    EXPECT_FALSE(goboard::NeighbourOf(18, 18, 3, c, r));
    // The point lies well inside the board, so only the direction itself can be the cause of the
    // refusal.
    EXPECT_FALSE(goboard::NeighbourOf(5, 5, 4, c, r));
}

TEST(GoBoardStones, MoveNumbersAndTheLastMoveMarkMove) {
    GoBoard board;
    board.SetStone(0, 0, W);
    EXPECT_EQ(board.State(0, 0), W);
    EXPECT_EQ(board.MoveNumber(0, 0), -1);

    board.PlaceStone(3, 3, B);
    EXPECT_EQ(board.State(3, 3), goboard::kBlackLast);
    EXPECT_EQ(board.MoveNumber(3, 3), 1);
    EXPECT_EQ(board.GetStoneColor(3, 3), B);

    board.PlaceStone(4, 4, W);
    EXPECT_EQ(board.State(3, 3), B) << "the first stone loses its mark";
    EXPECT_EQ(board.State(4, 4), goboard::kWhiteLast);
    EXPECT_EQ(board.MoveNumber(4, 4), 2);
    EXPECT_EQ(board.LastPlaced(), GoPoint(4, 4));

    board.PlaceStone(19, 4, B); // off the board
    // 2 is a valid state, black with the mark, but not a kind that can be played.
    board.PlaceStone(5, 5, 2);  // not a colour
    // Ignored calls use up no move number.
    EXPECT_EQ(board.MoveCounter(), 2);
    EXPECT_EQ(board.GetStoneColor(-1, 0), goboard::kEmpty);

    board.RemoveStone(4, 4);
    EXPECT_EQ(board.State(4, 4), goboard::kEmpty);
    EXPECT_EQ(board.MoveNumber(4, 4), -1);
}

TEST(GoBoardGroups, FloodFillFindsEachStoneOnce) {
    GoBoard board;
    for (int c = 0; c < goboard::kBoardSize; ++c) {
        for (int r = 0; r < goboard::kBoardSize; ++r) {
            board.SetStone(c, r, B);
        }
    }
    // The one empty point is the only liberty of the remaining 361 - 1 = 360 black stones, which
    // still hang together around it.
    board.SetStone(9, 9, goboard::kEmpty);
    std::vector<GoPoint> group;
    board.CollectGroup(0, 0, B, group);
    EXPECT_EQ(group.size(), 360u);
    EXPECT_FALSE(board.GroupHasNoLiberty(group));
    board.SetStone(9, 9, W);
    // The list is the one collected earlier; liberties are read from the current board, so filling
    // (9, 9) changes the answer without collecting again.
    EXPECT_TRUE(board.GroupHasNoLiberty(group));
    // The list still holds 360 points here, so this also checks that a refused call clears it.
    board.CollectGroup(0, 0, W, group);
    EXPECT_TRUE(group.empty()) << "a stone of another colour starts no group";
}

// One position, the move played on it and the expected outcome; the name becomes part of the
// test's name.
struct CaptureCase {
    const char* name;
    std::vector<Stone> position;
    Stone move;
    std::vector<GoPoint> removed; // any order
    std::vector<GoPoint> staying; // stones that must still stand
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CaptureCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class GoBoardCapture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(GoBoardCapture, RemovesExactlyTheDeadGroups) {
    const CaptureCase& cc = GetParam();
    GoBoard board;
    PlaceAll(board, cc.position);
    const std::vector<GoPoint> removed = board.PlayStone(cc.move.column, cc.move.row, cc.move.colour);
    // Comparing whole lists also catches a stone reported twice, as would happen if a group
    // touching the new stone on two sides were removed twice.
    EXPECT_EQ(Sorted(removed), Sorted(cc.removed));
    for (const GoPoint& p : cc.removed) {
        EXPECT_EQ(board.State(p.column, p.row), goboard::kEmpty);
        EXPECT_EQ(board.MoveNumber(p.column, p.row), -1);
    }
    for (const GoPoint& p : cc.staying) {
        // Only occupancy is checked here, not the colour.
        EXPECT_NE(board.GetStoneColor(p.column, p.row), goboard::kEmpty) << p.column << "," << p.row;
    }
    // Holds for the suicide cases too, since the new stone's own group is not tested for
    // liberties.
    EXPECT_EQ(board.GetStoneColor(cc.move.column, cc.move.row), cc.move.colour) << "the new stone stays";
}

// In "stone_without_liberties_captures_two" white plays (0, 0) between black stones at (1, 0) and
// (0, 1). Direction 1 finds (1, 0) enclosed by (0, 0), (2, 0) and (1, 1) and removes it; direction
// 3 then does the same with (0, 1). In "a_group_with_a_liberty_lives" the black pair survives
// through the empty point (5, 7). Names must be unique and made of letters, digits and
// underscores, as GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Positions, GoBoardCapture,
    ::testing::Values(
        CaptureCase{"single_stone",
                    {{5, 5, B}, {4, 5, W}, {6, 5, W}, {5, 4, W}},
                    {5, 6, W},
                    {{5, 5}},
                    {{4, 5}, {6, 5}, {5, 4}}},
        CaptureCase{"two_groups_at_once",
                    {{1, 1, W}, {0, 1, B}, {1, 0, B}, {1, 2, B}, {3, 1, W}, {4, 1, B}, {3, 0, B}, {3, 2, B}},
                    {2, 1, B},
                    {{1, 1}, {3, 1}},
                    {{0, 1}, {1, 0}, {1, 2}, {4, 1}}},
        CaptureCase{"group_touching_twice_removed_once",
                    // White ring around (1,1) except there; black fills the outside.
                    {{0, 1, W}, {1, 0, W}, {0, 0, W}, {2, 1, B}, {1, 2, B}, {0, 2, B}, {2, 0, B}},
                    {1, 1, B},
                    {{0, 0}, {0, 1}, {1, 0}},
                    {{2, 1}, {1, 2}, {0, 2}, {2, 0}}},
        CaptureCase{"suicide_stays", {{0, 1, B}, {1, 0, B}}, {0, 0, W}, {}, {{0, 1}, {1, 0}}},
        CaptureCase{"suicide_of_a_group_stays",
                    {{1, 0, W}, {2, 0, B}, {1, 1, B}, {0, 1, B}},
                    {0, 0, W},
                    {},
                    {{1, 0}, {2, 0}, {1, 1}, {0, 1}}},
        CaptureCase{"stone_without_liberties_captures_two",
                    {{0, 1, B}, {1, 0, B}, {1, 1, W}, {0, 2, W}, {2, 0, W}},
                    {0, 0, W},
                    {{1, 0}, {0, 1}},
                    {{1, 1}, {0, 2}, {2, 0}}},
        CaptureCase{"a_group_with_a_liberty_lives",
                    {{5, 5, B}, {5, 6, B}, {4, 5, W}, {6, 5, W}, {5, 4, W}, {4, 6, W}},
                    {6, 6, W},
                    {},
                    {{5, 5}, {5, 6}}}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

TEST(GoBoardCapture, KoRecaptureIsAllowed) {
    // A ko shape: black takes at (2,1), white at once retakes at (1,1).
    GoBoard board;
    // Black surrounds (1, 1) on three sides and white surrounds (2, 1) on three sides, so each
    // capturing stone fills the fourth side of the other.
    PlaceAll(board, {{1, 0, B}, {0, 1, B}, {1, 2, B}, {2, 0, W}, {3, 1, W}, {2, 2, W}, {1, 1, W}});
    EXPECT_EQ(board.PlayStone(2, 1, B), (std::vector<GoPoint>{{1, 1}}));
    // Black's stone at (2, 1) has (1, 1) as its only liberty after the capture, and white's move
    // fills it. PlaceStone first takes the mark off that black stone, then the capture empties its
    // point.
    EXPECT_EQ(board.PlayStone(1, 1, W), (std::vector<GoPoint>{{2, 1}}));
    // The retaking stone carries the mark although a stone was captured on the same point one move
    // before.
    EXPECT_EQ(board.State(1, 1), goboard::kWhiteLast);
    EXPECT_EQ(board.State(2, 1), goboard::kEmpty);
}
