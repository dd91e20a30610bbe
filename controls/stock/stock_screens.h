// stock_screens.h: the stock control's screen table (each screen's number as sent, caption string,
// view and input kind) and the record-code table that tells which view receives a record.
#pragma once

#include <string_view>

// The six views of the stock control, in the order the control looks for the current one.
enum class StockView { None, A, B, C, D, E, F };

struct StockScreen {
    int number;    // as the member picks it
    int sentAs;    // stored and sent in requests (the alias of 23, 46, 47, 61)
    int captionId; // string id of the caption
    StockView view;
    int inputKind; // 0 to 11
    bool sortable; // the list may be sorted by a click on a column title
};

// The screen of that number (an alias included), or null when the number is no screen.
const StockScreen* FindStockScreen(int number);

// Index of the record's code (its first five characters, compared exactly): 1 "S-SCD", 2 to 56
// "S-T21" to "S-T75" (screen number - 19), 0 for anything else.
int LookupStockRecordCode(std::string_view record);

// The view that receives records of that code index (None for S-SCD and unknown codes).
StockView ViewOfRecordCode(int index);

// The control id of a view's window.
int ViewControlId(StockView view);
