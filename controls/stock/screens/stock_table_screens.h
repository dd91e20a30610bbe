// stock_table_screens.h: the record rules of table view B's twenty-five screens, without windows.
// One table row per screen says how its record is read: the bounds of fields, sub-fields and cells;
// a count-first or lead-value table; the first-row skip of continuation pages; each column's record
// cell and treatment and the cell whose emptiness ends the rows; when the header is written and with
// which values. Screens 32, 63, 65, 66 and 69 add their own steps (tables turned on their side, rows
// one level deeper, two lead values). What a record changes goes into a screen sink.
#pragma once

#include "controls/stock/views/stock_screen_sink.h"

#include <string>
#include <string_view>

// What a table screen's parse reads besides the record.
struct StockTableInput {
    int screen = 0;          // as the control stores it (82 and 81 for 46 and 47) or as shown
    int page = 1;            // the control's page number before the record
    std::string companyLine; // input kind 1
    std::string groupLine;   // input kind 2
    std::string sectorLine;  // input kind 3
    std::string priceLine;   // input kind 4
};

// One record of the input's screen into sink; other screens are ignored.
void ParseTableScreen(const StockTableInput& input, std::string_view record, CStockScreenSink& sink);

// A decimal count as the run-time library's conversion reads it (leading blanks, a sign, digits up to
// the first other character; 0 for no number), held within [-limit, limit].
int DecimalCount(std::string_view text, int limit);

// Header line 2 of screens 54 and 55 with the count of the list's rows.
std::string TableCountLine(int screen, int count);
