// specialchar_table.cpp: the 31 categories in the order the dialog's list shows them.
#include "veskutil/specialchar_table.h"

// Defines which codes each category offers and computes where a movement key takes the selection.
// The position in this array is the number SetCategory takes, and the grid reads a run through
// CodeAt for cells 0 to 47. A run longer than 48 codes would lose its tail, so the 94 codes 0xA1A1
// to 0xA1FE are split into two runs of 47. Names that end in a digit are written as two literals
// because a hex escape takes in every hex digit after it: "\xA3" followed directly by 1 would be
// read as one escape.
const std::array<SpecialCharCategory, 31> kSpecialCharCategories = {{
    {"\xBC\xF6\xBD\xC4\xB1\xE2\xC8\xA3"
     "1",
     0xA1A1, 0xA1CF}, // 수식기호1
    {"\xBC\xF6\xBD\xC4\xB1\xE2\xC8\xA3"
     "2",
     0xA1D0, 0xA1FE}, // 수식기호2
    {"\xB1\xD7\xB8\xB2\xB9\xAE\xC0\xDA"
     "1",
     0xA2A1, 0xA2CF}, // 그림문자1
    {"\xB1\xD7\xB8\xB2\xB9\xAE\xC0\xDA"
     "2",
     0xA2D0, 0xA2E5},                                                                // 그림문자2
    {"\xC5\xB0\xBA\xB8\xB5\xE5 & \xBC\xFD\xC0\xDA\xC0\xFC\xB0\xA2", 0xA3A1, 0xA3C0}, // 키보드 & 숫자전각
    {"\xBF\xB5\xB9\xAE\xC0\xFC\xB0\xA2(\xB4\xEB)", 0xA3C1, 0xA3E0},                  // 영문전각(대)
    {"\xBF\xB5\xB9\xAE\xC0\xFC\xB0\xA2(\xBC\xD2)", 0xA3E1, 0xA3FD},                  // 영문전각(소)
    {"\xC7\xD1\xB1\xDB\xC0\xDA\xC0\xBD", 0xA4A1, 0xA4BE},                            // 한글자음
    {"\xC7\xD1\xB1\xDB\xB8\xF0\xC0\xBD", 0xA4BF, 0xA4D3},                            // 한글모음
    {"\xC7\xD1\xB1\xDB\xB0\xED\xBE\xEE\xB9\xAE\xC0\xDA", 0xA4D5, 0xA4FE},            // 한글고어문자
    {"\xB1\xD7\xB8\xAE\xBD\xBA\xBC\xFD\xC0\xDA", 0xA5A1, 0xA5B9},                    // 그리스숫자
    {"\xB1\xD7\xB8\xAE\xBD\xBA\xB9\xAE\xC0\xDA(\xB4\xEB)", 0xA5C1, 0xA5D8},          // 그리스문자(대)
    {"\xB1\xD7\xB8\xAE\xBD\xBA\xB9\xAE\xC0\xDA(\xBC\xD2)", 0xA5E1, 0xA5F8},          // 그리스문자(소)
    {"\xB1\xA5\xBC\xB1\xB9\xAE\xC0\xDA"
     "1",
     0xA6A1, 0xA6CF}, // 괘선문자1
    {"\xB1\xA5\xBC\xB1\xB9\xAE\xC0\xDA"
     "2",
     0xA6D0, 0xA6E4}, // 괘선문자2
    {"\xB4\xDC\xC0\xA7\xB1\xE2\xC8\xA3"
     "1",
     0xA7A1, 0xA7CF}, // 단위기호1
    {"\xB4\xDC\xC0\xA7\xB1\xE2\xC8\xA3"
     "2",
     0xA7D0, 0xA7EF},                                                       // 단위기호2
    {"\xB6\xF3\xC6\xBE\xB9\xAE\xC0\xDA(\xB4\xEB)", 0xA8A1, 0xA8AF},         // 라틴문자(대)
    {"\xB6\xF3\xC6\xBE\xB9\xAE\xC0\xDA(\xBC\xD2)", 0xA9A1, 0xA9B0},         // 라틴문자(소)
    {"\xBF\xF8\xB9\xAE\xC0\xDA(\xC7\xD1\xB1\xDB)", 0xA8B1, 0xA8CC},         // 원문자(한글)
    {"\xBF\xF8\xB9\xAE\xC0\xDA(\xBF\xB5\xBE\xEE)", 0xA8CD, 0xA8E6},         // 원문자(영어)
    {"\xBF\xF8\xB9\xAE\xC0\xDA(\xBC\xFD\xC0\xDA)", 0xA8E7, 0xA8FE},         // 원문자(숫자)
    {"\xB0\xFD\xC8\xA3\xB9\xAE\xC0\xDA(\xC7\xD1\xB1\xDB)", 0xA9B1, 0xA9CC}, // 괄호문자(한글)
    {"\xB0\xFD\xC8\xA3\xB9\xAE\xC0\xDA(\xBF\xB5\xBE\xEE)", 0xA9CD, 0xA9E6}, // 괄호문자(영어)
    {"\xB0\xFD\xC8\xA3\xB9\xAE\xC0\xDA(\xBC\xFD\xC0\xDA)", 0xA9E7, 0xA9FE}, // 괄호문자(숫자)
    {"\xC8\xF7\xB6\xF3\xB0\xA1\xB3\xAA"
     "1",
     0xAAA1, 0xAACE}, // 히라가나1
    {"\xC8\xF7\xB6\xF3\xB0\xA1\xB3\xAA"
     "2",
     0xAACF, 0xAAF3}, // 히라가나2
    {"\xB0\xA1\xB4\xD9\xB0\xA1\xB3\xAA"
     "1",
     0xABA1, 0xABCE}, // 가다가나1
    {"\xB0\xA1\xB4\xD9\xB0\xA1\xB3\xAA"
     "2",
     0xABCF, 0xABF6},                                                       // 가다가나2
    {"\xB7\xAF\xBD\xC3\xBE\xC6\xB9\xAE\xC0\xDA(\xB4\xEB)", 0xACA1, 0xACC1}, // 러시아문자(대)
    {"\xB7\xAF\xBD\xC3\xBE\xC6\xB9\xAE\xC0\xDA(\xBC\xD2)", 0xACD1, 0xACF1}, // 러시아문자(소)
}};

// Splits the cell into row and column, changes one of them and joins them again. For a cell of 0
// to 47 the result stays in that range, so the grid can select it directly.
int MoveGridCell(int cell, GridMove move) {
    const int row = cell / kSpecialCharColumns;
    const int column = cell % kSpecialCharColumns;
    const int rowStart = row * kSpecialCharColumns;
    switch (move) {
    case GridMove::Home:
        return rowStart;
    case GridMove::End:
        // From cell 18, in row 1, the row starts at 16 and ends at 31.
        return rowStart + kSpecialCharColumns - 1;
    case GridMove::Left:
        // Adding 15 instead of subtracting 1 keeps the operand from going negative, where % would
        // give -1: cell 16 has column 0, which becomes 15, so the result is 31.
        return rowStart + (column + kSpecialCharColumns - 1) % kSpecialCharColumns;
    case GridMove::Right:
        return rowStart + (column + 1) % kSpecialCharColumns;
    case GridMove::Up:
        // The operators run left to right, so the row wraps before it is multiplied: cell 5 goes
        // from row 0 to row 2, giving 37.
        return (row + kSpecialCharRows - 1) % kSpecialCharRows * kSpecialCharColumns + column;
    case GridMove::Down:
        return (row + 1) % kSpecialCharRows * kSpecialCharColumns + column;
    }
    // Reached only by a value that is none of the enumerators; the selection then stays put.
    return cell;
}
