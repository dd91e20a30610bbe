// specialchar_table.h: the character categories of the special-character dialog and the moves of
// its 16 by 3 cell grid. A category is a run of KS C 5601 codes in one lead-byte row (trail bytes
// 0xA1 to 0xFE); cell k of a category shows the code first + k while that is not beyond last.
#pragma once

#include "platform/core/wintypes.h"

#include <array>

struct SpecialCharCategory {
    const char* name; // CP949
    WORD first;       // lead byte high, trail byte low
    WORD last;

    int Size() const { return last - first + 1; }
    // The code in cell k, or 0 for an empty cell.
    WORD CodeAt(int cell) const {
        return cell >= 0 && first + cell <= last ? static_cast<WORD>(first + cell) : 0;
    }
};

constexpr int kSpecialCharColumns = 16;
constexpr int kSpecialCharRows = 3;
constexpr int kSpecialCharCells = kSpecialCharColumns * kSpecialCharRows;

extern const std::array<SpecialCharCategory, 31> kSpecialCharCategories;

// The grid's keys that move the selected cell.
enum class GridMove { Home, End, Left, Right, Up, Down };

// Home and End go to the ends of the row; Left and Right wrap within the row; Up and Down keep the
// column and wrap between the top and bottom rows.
int MoveGridCell(int cell, GridMove move);
