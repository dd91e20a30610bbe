// stock_multi_view.h: CStockMultiView, view D of the stock control (screens 25 and 53): one report
// list per chosen company side by side, with one labelled item a row. The number of lists is fixed
// when the view is made; the select dialog destroys the view before the companies change.
// User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "controls/stock/views/stock_lists_sink.h"
#include "platform/core/messages.h"

#include <QWidget>

class CStockMultiView : public QWidget, public MessageWindow, public CStockView, public CStockListsSink {
public:
    CStockMultiView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockMultiView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The view has no header.
    void SetHeader(const std::vector<std::string>&) override {}
    void ResetScreen() override { ResetView(); }

    int Companies() const { return m_nCompanies; }
    CStockListCtrl* CompanyList(int company) const { return List(company); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout(int cx, int cy);

    CStockCtrl* m_pCtrl;
    int m_nCompanies = 0;
};
