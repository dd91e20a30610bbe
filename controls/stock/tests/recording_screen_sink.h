// recording_screen_sink.h: a screen sink without windows, for the screens' table tests and fuzz
// targets: it keeps the paging state, the header text (formatted by the view's header rule, view
// A's by default; lines joined by line feeds), the lists' rows and flags (up to four lists), and a
// log of calls.
#pragma once

#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_screen_sink.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Turns the calls of a screen parser into plain data that a test can compare. The reading methods
// answer from the same public fields that the writing ones fill, so code that reads back a header
// line or cell sees what it wrote. The header is held twice, as the texts given and as the
// formatted string, and ReplaceHeaderLine changes only the string. The log takes paging, resets
// and row selection, but not rows or header changes.
class RecordingScreenSink : public CStockScreenSink {
public:
    // A view's header text of a screen from its texts, and its texts after a reset.
    using HeaderFormat = std::function<std::string(int screen, const std::vector<std::string>& texts)>;
    using ResetTexts = std::function<std::vector<std::string>(int screen)>;

    explicit RecordingScreenSink(int screen, HeaderFormat format = FormatQuoteHeader,
                                 ResetTexts reset = QuoteResetTexts)
        : screen(screen), format_(std::move(format)), reset_(std::move(reset)) {}

    void SetMorePages(bool more) override {
        // Each "more" counts up and a last page returns to 1: more, more, last gives 2, 3, 1.
        page = more ? page + 1 : 1;
        endOfData = !more;
        log.push_back(more ? "more" : "last");
    }
    void ResetScreen() override {
        // Empties the rows of all lists, but leaves paging, sorting and highlights as they were.
        rows = {};
        SetHeader(reset_(screen));
        log.push_back("reset");
    }
    void SetHeader(const std::vector<std::string>& texts) override {
        headerTexts = texts;
        header = format_(screen, texts);
    }
    void ReplaceHeaderLine(int line, const std::string& text) override {
        std::size_t start = 0;
        for (int i = 0; i < line && start != std::string::npos; ++i) {
            start = header.find('\n', start);
            start = start == std::string::npos ? start : start + 1;
        }
        if (start == std::string::npos) {
            return;
        }
        const std::size_t brk = header.find('\n', start);
        header.replace(start, brk == std::string::npos ? std::string::npos : brk + 1 - start, text);
    }
    void ResetList(int list) override { rows[Side(list)].clear(); }
    void AddRow(int list, const StockRow& cells) override { rows[Side(list)].push_back(cells); }
    void EnsureRowsVisible(int) override {}
    void SelectCurrentRow(int list) override { log.push_back("select " + std::to_string(list)); }
    void SetCurrentRow(int list, int row) override {
        log.push_back("current " + std::to_string(list) + " " + std::to_string(row));
    }
    void HideHorizontalScrollBar(int) override {}
    void SetSortable(bool on) override { sortable = on; }
    void SetHighlight(int list) override { highlight[Side(list)] = true; }

    std::string HeaderLine(int line) const override {
        std::size_t start = 0;
        for (int i = 0; i < line; ++i) {
            start = header.find('\n', start);
            if (start == std::string::npos) {
                return {};
            }
            ++start;
        }
        const std::string text = header.substr(start, header.find('\n', start) - start);
        // The first character of the line is left out, so " ABC" reads as "ABC".
        return text.empty() ? text : text.substr(1);
    }
    int RowCount(int list) const override { return static_cast<int>(rows[Side(list)].size()); }
    std::string ItemText(int list, int row, int column) const override {
        const auto& side = rows[Side(list)];
        if (row < 0 || row >= static_cast<int>(side.size()) || column < 0 ||
            column >= static_cast<int>(side[static_cast<std::size_t>(row)].size())) {
            return {};
        }
        const std::string& cell = side[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        // An empty cell reads as one blank, which tells it apart from a cell that does not exist
        // and gives an empty text.
        return cell.empty() ? std::string(" ") : cell;
    }

    // Column 0 of a list.
    std::vector<std::string> Names(int list) const {
        std::vector<std::string> names;
        for (const auto& row : rows[Side(list)]) {
            // A row without cells still adds an empty name, which keeps the index of a name equal
            // to that of its row.
            names.push_back(row.empty() ? std::string() : row[0]);
        }
        return names;
    }

    int screen;
    int page = 1;
    bool endOfData = true;
    bool sortable = false;
    std::array<bool, kStockMaxLists> highlight{};
    std::vector<std::string> headerTexts;
    std::string header;
    std::array<std::vector<StockRow>, kStockMaxLists> rows;
    std::vector<std::string> log;

private:
    HeaderFormat format_;
    ResetTexts reset_;
    static std::size_t Side(int list) {
        // A list number outside the array falls back to list 0, so indexing with the result stays
        // within bounds.
        return list > 0 && list < kStockMaxLists ? static_cast<std::size_t>(list) : 0;
    }
};
