// stock_input_check.h: what Enter in the stock input edit means for the typed text, decided without
// a window: the next page, a message, the wrong-code or same-code question, the time step of the
// sector-and-time screen, or a complete input with what the control stores. Texts are CP949 bytes.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

struct StockInputResult {
    enum Kind {
        Nothing,   // nothing happens
        NextPage,  // an empty edit while more data follows
        Message,   // show message with type; the text stays
        WrongCode, // ask the wrong-code question
        SameCode,  // ask the same-code question
        AskTime,   // kind 9: the sector alone was given; line is the sector
        Complete,  // store and request
    };
    Kind kind = Nothing;
    std::string message;
    UINT type = 0;
    std::string line;                   // kinds 1-4, 8, 10: the matched line; 9: the sector line
    std::vector<std::string> companies; // kind 5
    std::string text;                   // kinds 6, 7: the typed text; 9: the time
};

// lines: the non-empty trimmed lines of the kind's code file (none for kinds 6 and 7). For kind 9,
// sectorLine is the sector chosen at time step 9.
StockInputResult CheckStockInput(int kind, int timeStep, std::string_view text,
                                 const std::vector<std::string>& lines, bool endOfData);
