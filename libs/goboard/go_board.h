// go_board.h: the Go board model shared by the problem service and the game room: 19 x 19 points
// addressed by column (0 = leftmost line) and row (0 = top line), their names, the stones on them
// with move numbers and the last-move mark, and the group, liberty and capture rules of a board that
// knows no ko and never refuses a move (the caller decides what may be played).
#pragma once

#include <string>
#include <vector>

namespace goboard {

constexpr int kBoardSize = 19;
constexpr int kPointCount = kBoardSize * kBoardSize;

// Point states: a colour is 1 (black) or 3 (white); 2 and 4 are those colours with the last-move mark.
enum StoneState : int {
    kEmpty = 0,
    kBlack = 1,
    kBlackLast = 2,
    kWhite = 3,
    kWhiteLast = 4,
};

struct GoPoint {
    int column = 0;
    int row = 0;
    friend bool operator==(const GoPoint&, const GoPoint&) = default;
};

bool IsOnBoard(int column, int row);
// Directions: 0 column - 1, 1 column + 1, 2 row - 1, 3 row + 1. FALSE when the neighbour is off
// the board (or the direction is not one of the four).
bool NeighbourOf(int column, int row, int direction, int& outColumn, int& outRow);

// Names of the lines as the boards show them: the letters "A" to "S" (19 letters, "I" included)
// for the columns, "1" to "19" from the top for the rows.
char ColumnLetter(int column);
std::string RowLabel(int row);
// The name by which the game room's host takes a move: "d 4" for the fourth column and row.
std::string PointName(int column, int row);

class GoBoard {
public:
    GoBoard() { Clear(); }

    // Every point empty with no move number; no move placed yet.
    void Clear();
    // A stone of the starting position: colour 1 or 3 (or 0 to empty it), move number -1.
    void SetStone(int column, int row, int colour);

    int State(int column, int row) const;
    int MoveNumber(int column, int row) const;
    // 1 for states 1 and 2, 3 for 3 and 4, 0 for empty points and points off the board.
    int GetStoneColor(int column, int row) const;
    int MoveCounter() const { return moveCounter_; }
    // The point of the last stone placed with the mark (meaningful once MoveCounter() > 0).
    GoPoint LastPlaced() const { return lastPlaced_; }

    // Places a stone of kind 1 or 3 as the next move: the previous last stone loses its mark, the
    // new one takes the counter as its move number and the mark. Points off the board and other kinds
    // are ignored. Captures are not looked for (see PlayStone).
    void PlaceStone(int column, int row, int kind);
    // The point becomes empty with no move number.
    void RemoveStone(int column, int row);

    // The stones of the group standing on (column, row) in that colour, breadth first.
    void CollectGroup(int column, int row, int colour, std::vector<GoPoint>& list) const;
    bool GroupHasNoLiberty(const std::vector<GoPoint>& list) const;
    // The neighbour of a stone of colour c in the direction: TRUE when it holds the other colour
    // and its group has no liberty; the group is then in the list.
    bool CaptureFrom(int column, int row, int colour, int direction, std::vector<GoPoint>& list) const;

    // PlaceStone, then removes each captured neighbouring group, directions 0 to 3 in turn, so a
    // group touching the new stone twice is removed once. The new stone's own group is never
    // tested: a stone without liberties stays. Returns the removed points, in removal order.
    std::vector<GoPoint> PlayStone(int column, int row, int kind);

private:
    static int Index(int column, int row) { return column * kBoardSize + row; }

    int state_[kPointCount];
    int moveNumber_[kPointCount];
    int moveCounter_ = 0;
    GoPoint lastPlaced_;
};

} // namespace goboard
