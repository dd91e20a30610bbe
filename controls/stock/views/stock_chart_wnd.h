// stock_chart_wnd.h: CStockChartWnd, the right-hand pane of the chart view: four weeks of daily
// values as a line of dots over a volume bar a day, between a value axis on the left and a volume
// axis on the right, with five day labels under the time axis. One drawing routine paints the window
// and the chart page on paper (wider pens, large dots, no highlight). The hand cursor shows over a
// day's point and a click selects that day's row in the view's list; the view asks it to highlight
// a point. User-interface thread only.
#pragma once

#include "controls/stock/views/stock_chart_screen.h"

#include <QCursor>
#include <QWidget>
#include <array>

class CStockChartView;
class CStockCtrl;
class QPainter;

// A rectangle by its edges, as the drawing routine places everything.
struct StockChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CStockChartWnd : public QWidget {
public:
    CStockChartWnd(CStockCtrl& ctrl, CStockChartView* view, QWidget* parent);

    // Placeholder labels and zero data for the current screen; every date label "0".
    void InitLabels();
    // Placeholder labels and zero data, positions and highlights; the date labels are left alone.
    void ClearData();
    // 1: the frame only; 0: the data too. Repaints.
    void SetEmpty(bool empty);
    // Highlights that slot alone, or none for -1. Repaints.
    void SetHighlight(int slot);
    void Draw(QPainter& painter, const StockChartRect& rect, bool printing);
    // The chart page: into (140, 60, page width - 270, page height / 3) of the page.
    void PrintChart(QPainter& painter, const QSize& page);

    // Written by the view; highlight flags and point positions by the window itself.
    StockChartData m_data;
    std::array<int, kChartMaxSlots> m_highlight{};
    std::array<int, kChartMaxSlots> m_position{};
    bool m_bEmpty = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The last slot index of the current screen (-1 for none).
    int LastSlot() const;

    CStockCtrl* m_pCtrl;
    CStockChartView* m_pView;
    QCursor m_hand;
};
