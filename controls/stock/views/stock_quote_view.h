// stock_quote_view.h: CStockQuoteView, list view A of the stock control: a header text across the
// top and two report lists side by side, with each screen's columns, proportions and header. The
// control passes it the records, print and save orders of the current screen, which it hands to that
// screen's operations. User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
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

class CStockQuoteView : public QWidget, public MessageWindow, public CStockView {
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

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockListCtrl* LeftList() const { return m_pLeftList.get(); }
    CStockListCtrl* RightList() const { return m_pRightList.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetColumns();
    void Layout(int cx, int cy);
    // The record's more-pages flag into the control's page count and no-more-data flag.
    void UpdatePaging(std::string_view record);
    // Screen 75: each record replaces the screen.
    void ParseBrokerRecord(std::string_view record);
    // Screens 42 to 45.
    void ParseLimitRecord(int screen, std::string_view record);
    // All rows of both lists and then rows, re-shared: the first half (rounded up) to the left.
    void BalanceRows(const std::vector<std::vector<std::string>>& rows);
    // Only rows are shared out, appended to both lists.
    void SplitRows(const std::vector<std::vector<std::string>>& rows);

    CStockCtrl* m_pCtrl;
    std::unique_ptr<CStockHeaderEdit> m_pHeader;
    std::unique_ptr<CStockListCtrl> m_pLeftList;
    std::unique_ptr<CStockListCtrl> m_pRightList;
    // The one-minute screens' line layout state.
    int m_nNextRule = 0;
    bool m_bRuled = false;
};
