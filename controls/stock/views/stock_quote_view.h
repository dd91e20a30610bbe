// stock_quote_view.h: CStockQuoteView, list view A of the stock control: a header text across the
// top and two report lists side by side, with each screen's columns, proportions and header. The
// control passes it the records, print and save orders of the current screen, which it hands to that
// screen's operations. It is the screens' sink: their parsers write into its header and lists, and
// their text lines read them back. User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "controls/stock/views/stock_quote_lines.h"
#include "controls/stock/views/stock_screen_sink.h"
#include "platform/core/messages.h"

#include <QWidget>
#include <memory>
#include <string_view>
#include <vector>

class CStockHeaderEdit;
class CStockListCtrl;

constexpr UINT kQuoteHeaderId = 512;
constexpr UINT kQuoteLeftListId = 526;
constexpr UINT kQuoteRightListId = 527;

class CStockQuoteView : public QWidget, public MessageWindow, public CStockView, public CStockScreenSink {
public:
    CStockQuoteView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockQuoteView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    void MarkEndOfData() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Line i of the current screen's text, asked in ascending order from 0.
    std::string FormatScreenLine(int i);

    // The screens' sink.
    void SetMorePages(bool more) override;
    void ResetScreen() override { ResetView(); }
    void SetHeader(const std::vector<std::string>& texts) override;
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

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockListCtrl* LeftList() const { return m_pLeftList.get(); }
    CStockListCtrl* RightList() const { return m_pRightList.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetColumns();
    void Layout(int cx, int cy);
    CStockListCtrl* List(int list) const;
    // The current screen's print and save operations.
    void PrintScreenPages(const std::string& device, const std::string& driver, const std::string& port,
                          int copies);
    void SaveScreenText(const std::string& path);

    CStockCtrl* m_pCtrl;
    std::unique_ptr<CStockHeaderEdit> m_pHeader;
    std::unique_ptr<CStockListCtrl> m_pLeftList;
    std::unique_ptr<CStockListCtrl> m_pRightList;
    // The one-minute screens' line layout state.
    StockMinuteLayout m_layout;
    // The rows of screens 36, 42 and 43 so far, in reading order.
    std::vector<StockRow> m_balanced;
};
