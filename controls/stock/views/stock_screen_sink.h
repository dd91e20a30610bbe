// stock_screen_sink.h: the one meeting point of a stock screen's record rules and the view that
// shows them. A parser writes what a record changes into a sink (paging, the header, rows, the
// lists' flags); a screen's text lines read back what the view shows through the same sink. The
// views implement it over their real header and lists; tests and fuzz targets use a recording one.
// Texts are CP949. Nothing here touches a window.
#pragma once

#include <string>
#include <vector>

using StockRow = std::vector<std::string>;

// The lists of a view: a view with one list uses the left; the views with three or four lists
// number them from the left, 0 to 3.
constexpr int kStockLeftList = 0;
constexpr int kStockRightList = 1;
constexpr int kStockMaxLists = 4;

class CStockScreenSink {
public:
    virtual ~CStockScreenSink() = default;

    // The record's more-pages flag: the page count goes up by one and the no-more-data flag is
    // cleared, or the count goes back to 1 and the flag is set.
    virtual void SetMorePages(bool more) = 0;
    // The view's own reset: both lists emptied, the screen's empty header.
    virtual void ResetScreen() = 0;
    // The current screen's header filled with the texts.
    virtual void SetHeader(const std::vector<std::string>& texts) = 0;
    // Header line n with its line break becomes text (a text without a break joins the next line).
    virtual void ReplaceHeaderLine(int line, const std::string& text) = 0;
    virtual void ResetList(int list) = 0;
    virtual void AddRow(int list, const StockRow& cells) = 0;
    virtual void EnsureRowsVisible(int list) = 0;
    virtual void SelectCurrentRow(int list) = 0;
    // The list's current-row index becomes row, then that row is selected.
    virtual void SetCurrentRow(int list, int row) = 0;
    virtual void HideHorizontalScrollBar(int list) = 0;
    // Both lists' title clicks sort, or not.
    virtual void SetSortable(bool on) = 0;
    // The list's per-screen cell tinting is on.
    virtual void SetHighlight(int list) = 0;

    // Header line n without its leading blank and its line break.
    virtual std::string HeaderLine(int line) const = 0;
    virtual int RowCount(int list) const = 0;
    // A cell as the list holds it (an empty cell is one blank; trailing blanks kept); "" past the rows.
    virtual std::string ItemText(int list, int row, int column) const = 0;
};
