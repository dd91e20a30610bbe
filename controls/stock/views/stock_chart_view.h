// stock_chart_view.h: CStockChartView, view E of the stock control, for the four-week screens 24,
// 30 and 34: a dark header across the top, the list of days (newest first) on the left and the chart
// window on the right, kept in step: a clicked row highlights its day's point, a clicked point
// selects its row. It prints as text pages and one chart page, and saves as text. User-interface
// thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "platform/core/messages.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class CStockChartWnd;
class CStockHeaderEdit;
class CStockListCtrl;

constexpr UINT kChartHeaderId = 519;
constexpr UINT kChartWndId = 520;
constexpr UINT kChartListId = 526;

class CStockChartView : public QWidget, public MessageWindow, public CStockView {
public:
    CStockChartView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockChartView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockListCtrl* List() const { return m_pList.get(); }
    CStockChartWnd* Chart() const { return m_pChart.get(); }
    // The day text of each chart slot, slot 0 the oldest.
    const std::vector<std::string>& Dates() const { return m_dates; }
    // Line i of the printed and saved text.
    std::string FormatLine(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout(int cx, int cy);
    void SetHeader(const std::vector<std::string>& texts);
    int LineCount() const;

    CStockCtrl* m_pCtrl;
    std::unique_ptr<CStockListCtrl> m_pList;
    std::unique_ptr<CStockHeaderEdit> m_pHeader;
    std::unique_ptr<CStockChartWnd> m_pChart;
    std::vector<std::string> m_dates;
};
