// stock_quote_layout.h: the tables of list view A that need no window: each screen's column titles
// for the two lists, its pane layout (header height, column bases, split threshold and weights), its
// header format and the header texts it shows after a reset, and the header's formatting with the
// fixed-width conversions counted in CP949 bytes. Texts are CP949.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StockQuoteColumns {
    std::vector<std::string> left;  // filler included
    std::vector<std::string> right; // filler included
    bool autoScroll = false;
    bool oneMinute = false; // the one-minute screens' line layout state is set
};
// Nothing (no columns) for a screen that view A does not show.
StockQuoteColumns QuoteColumnsOf(int screen);

struct StockPaneLayout {
    int headerHeight = 0;
    int split = 0; // width of the left list
    int leftBase = 0;
    int rightBase = 0;
    std::vector<int> leftWeights;
    std::vector<int> rightWeights;
};
// The layout of a screen in a view cx pixels wide whose header lines take lineHeight pixels each;
// false for a screen without one.
bool GetPaneLayout(int screen, int cx, int lineHeight, StockPaneLayout& layout);

// The screen's header format ("" when it has none) and the texts it shows after a reset.
const char* QuoteHeaderFormat(int screen);
std::vector<std::string> QuoteResetTexts(int screen);
// The header text: the format filled with up to 21 texts (missing ones empty) by "%s", "%-Ns" and
// "%Ns", widths in bytes as the run-time library's formatted print counts them.
std::string FormatQuoteHeader(int screen, const std::vector<std::string>& texts);
// format filled with texts (missing ones empty): "%s", "%-Ns" and "%Ns" only, N counted in bytes;
// "%%" is one percent sign.
std::string FormatTexts(std::string_view format, const std::vector<std::string>& texts);
// text count times over (the printed lines' rules).
std::string RepeatText(std::string_view text, int count);
