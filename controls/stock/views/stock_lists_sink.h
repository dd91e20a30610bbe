// stock_lists_sink.h: the screen sink of the views B, C and D over their real windows: a header (or
// none) and one to four report lists, with the control's paging state. Each view supplies its own
// header writer and reset; the rest (rows, flags, reading back) is the same for all three.
#pragma once

#include "controls/stock/stock_state.h"
#include "controls/stock/views/stock_screen_sink.h"

#include <array>
#include <memory>

class CStockHeaderEdit;
class CStockListCtrl;

class CStockListsSink : public CStockScreenSink {
public:
    ~CStockListsSink() override;
    void SetMorePages(bool more) override;
    void ReplaceHeaderLine(int line, const std::string& text) override;
    void ResetList(int list) override;
    void AddRow(int list, const StockRow& cells) override;
    void EnsureRowsVisible(int list) override;
    void SelectCurrentRow(int list) override;
    void SetCurrentRow(int list, int row) override;
    void HideHorizontalScrollBar(int list) override;
    void SetSortable(bool on) override;
    void SetHighlight(int list) override;
    std::string HeaderLine(int line) const override;
    int RowCount(int list) const override;
    std::string ItemText(int list, int row, int column) const override;

protected:
    explicit CStockListsSink(CStockPaging& paging);
    // List i, or null when the view has no such list.
    CStockListCtrl* List(int list) const;

    CStockPaging* m_paging;
    std::unique_ptr<CStockHeaderEdit> m_pHeader;
    std::array<std::unique_ptr<CStockListCtrl>, kStockMaxLists> m_lists;
};
