// stock_table_layout.h: the tables of table view B that need no window: each table screen's column
// titles, weights and weighted width, header height in lines with its pixel correction, auto-scroll
// and draw mode; its header format and the header texts it shows after a reset. The control stores
// screens 46 and 47 as 82 and 81: every lookup takes either number. Texts are CP949.
#pragma once

#include <string>
#include <vector>

struct StockTableColumns {
    std::vector<std::string> titles; // the untitled filler included
    std::vector<int> weights;        // one per titled column
    int weightedWidth = 0;
    int headerLines = 0;
    int headerCorrection = 0; // pixels added to the lines' height
    bool autoScroll = false;
    int drawMode = 1;
};

// The screen number the tables use for a stored one (82 is 46, 81 is 47).
int TableScreenOf(int stored);
// True for the twenty-five screens of view B.
bool IsTableScreen(int screen);
// Nothing (no titles) for a screen that view B does not show.
StockTableColumns TableColumnsOf(int screen);

// The screen's header format ("" when it has none) and the texts it shows after a reset.
const char* TableHeaderFormat(int screen);
std::vector<std::string> TableResetTexts(int screen);
// The header text: the format filled with at most 20 texts (missing ones empty).
std::string FormatTableHeader(int screen, const std::vector<std::string>& texts);
