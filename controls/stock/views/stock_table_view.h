// stock_table_view.h: CStockTableView, table view B of the stock control: a dark header of a few
// lines over one report list, set up once for the control's screen (columns, weights, header height,
// auto-scroll, draw mode). The control hands it the screen's records, resets, print and save orders;
// the table-screen family reads records into it and makes its lines. User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "controls/stock/views/stock_lists_sink.h"
#include "platform/core/messages.h"

#include <QWidget>

constexpr UINT kTableHeaderId = 514;
constexpr UINT kTableListId = 526;

class CStockTableView : public QWidget, public MessageWindow, public CStockView, public CStockListsSink {
public:
    CStockTableView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockTableView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The sink's header writer (SetHeaderValues) and reset.
    void SetHeader(const std::vector<std::string>& texts) override;
    void ResetScreen() override { ResetView(); }

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockListCtrl* List() const { return m_lists[0].get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupColumns();
    void Layout(int cx, int cy);
    int Screen() const;

    CStockCtrl* m_pCtrl;
};
