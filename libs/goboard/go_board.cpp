// go_board.cpp: the board model's stones, names and capture rules.
#include "goboard/go_board.h"

#include <deque>

namespace goboard {

// Guards the methods that take a point: Index does no range check of its own, so a column of 19
// would reach past the end of the arrays.
bool IsOnBoard(int column, int row) {
    return column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize;
}

bool NeighbourOf(int column, int row, int direction, int& outColumn, int& outRow) {
    static constexpr int kDc[4] = {-1, 1, 0, 0};
    static constexpr int kDr[4] = {0, 0, -1, 1};
    if (direction < 0 || direction > 3) {
        return false;
    }
    // For a valid direction the outputs are written before the board test, so after a FALSE they
    // may hold a point off the board, such as column -1.
    outColumn = column + kDc[direction];
    outRow = row + kDr[direction];
    return IsOnBoard(outColumn, outRow);
}

char ColumnLetter(int column) {
    // Row 0 is passed only to reuse the board test for a single coordinate; column 18 gives 'S'.
    return IsOnBoard(column, 0) ? static_cast<char>('A' + column) : '?';
}

std::string RowLabel(int row) {
    return IsOnBoard(0, row) ? std::to_string(row + 1) : std::string();
}

std::string PointName(int column, int row) {
    if (!IsOnBoard(column, row)) {
        return {};
    }
    return std::string(1, static_cast<char>('a' + column)) + ' ' + std::to_string(row + 1);
}

void GoBoard::Clear() {
    for (int i = 0; i < kPointCount; ++i) {
        state_[i] = kEmpty;
        // -1 marks a point without a move number; real move numbers start at 1.
        moveNumber_[i] = -1;
    }
    moveCounter_ = 0;
    lastPlaced_ = {};
}

void GoBoard::SetStone(int column, int row, int colour) {
    // The marked states 2 and 4 are refused, so only PlaceStone can set the last-move mark.
    if (!IsOnBoard(column, row) || (colour != kEmpty && colour != kBlack && colour != kWhite)) {
        return;
    }
    state_[Index(column, row)] = colour;
    moveNumber_[Index(column, row)] = -1;
}

int GoBoard::State(int column, int row) const {
    return IsOnBoard(column, row) ? state_[Index(column, row)] : kEmpty;
}

int GoBoard::MoveNumber(int column, int row) const {
    return IsOnBoard(column, row) ? moveNumber_[Index(column, row)] : -1;
}

// Folds the marked states into their colour, so the newest stone joins groups and captures like
// its neighbours.
int GoBoard::GetStoneColor(int column, int row) const {
    switch (State(column, row)) {
    case kBlack:
    case kBlackLast:
        return kBlack;
    case kWhite:
    case kWhiteLast:
        return kWhite;
    default:
        return kEmpty;
    }
}

void GoBoard::PlaceStone(int column, int row, int kind) {
    if (!IsOnBoard(column, row) || (kind != kBlack && kind != kWhite)) {
        return;
    }
    // Before the first move lastPlaced_ is just (0, 0) and names no stone.
    if (moveCounter_ > 0) {
        int& last = state_[Index(lastPlaced_.column, lastPlaced_.row)];
        // The last stone may have been removed or overwritten since, in which case there is no
        // mark to take away.
        if (last == kBlackLast || last == kWhiteLast) {
            last -= 1;
        }
    }
    ++moveCounter_;
    moveNumber_[Index(column, row)] = moveCounter_;
    // Adding 1 turns a colour into its marked state: 1 becomes 2 and 3 becomes 4.
    state_[Index(column, row)] = kind + 1;
    lastPlaced_ = {column, row};
}

// The move counter and lastPlaced_ stay as they are, so later moves go on counting and no number
// is given twice.
void GoBoard::RemoveStone(int column, int row) {
    if (!IsOnBoard(column, row)) {
        return;
    }
    state_[Index(column, row)] = kEmpty;
    moveNumber_[Index(column, row)] = -1;
}

void GoBoard::CollectGroup(int column, int row, int colour, std::vector<GoPoint>& list) const {
    list.clear();
    // The empty colour is refused explicitly; otherwise an empty point would match it and the fill
    // would collect a region of empty points.
    if (GetStoneColor(column, row) != colour || colour == kEmpty) {
        return;
    }
    // Each point is queued at most once, so the fill stays linear in the group's size.
    bool seen[kPointCount] = {};
    std::deque<GoPoint> queue{{column, row}};
    seen[Index(column, row)] = true;
    while (!queue.empty()) {
        const GoPoint p = queue.front();
        queue.pop_front();
        list.push_back(p);
        for (int d = 0; d < 4; ++d) {
            int c = 0;
            int r = 0;
            if (NeighbourOf(p.column, p.row, d, c, r) && !seen[Index(c, r)] &&
                GetStoneColor(c, r) == colour) {
                seen[Index(c, r)] = true;
                queue.push_back({c, r});
            }
        }
    }
}

// An empty list also yields TRUE; CaptureFrom avoids that case by collecting from a point it has
// just found occupied.
bool GoBoard::GroupHasNoLiberty(const std::vector<GoPoint>& list) const {
    for (const GoPoint& p : list) {
        for (int d = 0; d < 4; ++d) {
            int c = 0;
            int r = 0;
            if (NeighbourOf(p.column, p.row, d, c, r) && State(c, r) == kEmpty) {
                return false;
            }
        }
    }
    return true;
}

bool GoBoard::CaptureFrom(int column, int row, int colour, int direction, std::vector<GoPoint>& list) const {
    list.clear();
    int c = 0;
    int r = 0;
    if (!NeighbourOf(column, row, direction, c, r)) {
        return false;
    }
    const int other = GetStoneColor(c, r);
    if (other == kEmpty || other == colour) {
        return false;
    }
    // The list stays filled when the group turns out to have a liberty, so callers must go by the
    // result and not by the list.
    CollectGroup(c, r, other, list);
    return GroupHasNoLiberty(list);
}

std::vector<GoPoint> GoBoard::PlayStone(int column, int row, int kind) {
    std::vector<GoPoint> removed;
    if (!IsOnBoard(column, row) || (kind != kBlack && kind != kWhite)) {
        return removed;
    }
    // The stone must stand before the captures are tested, because its point is often the last
    // liberty of the group it takes.
    PlaceStone(column, row, kind);
    std::vector<GoPoint> group;
    for (int d = 0; d < 4; ++d) {
        if (CaptureFrom(column, row, kind, d, group)) {
            for (const GoPoint& p : group) {
                // Removing the group at once is what keeps it from being taken twice: a later
                // direction that leads to it finds an empty point, and CaptureFrom returns FALSE.
                RemoveStone(p.column, p.row);
                removed.push_back(p);
            }
        }
    }
    return removed;
}

} // namespace goboard
