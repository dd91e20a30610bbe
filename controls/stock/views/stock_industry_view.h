// stock_industry_view.h: CStockIndustryView, view C of the stock control (screen 31, the industry
// indexes): a dark three-line header over three report lists side by side, the sectors spread 14, 14
// and the rest, named from the sector code file. User-interface thread only.
#pragma once

#include "controls/stock/stock_view.h"
#include "controls/stock/views/stock_lists_sink.h"
#include "platform/core/messages.h"

#include <QWidget>

constexpr UINT kIndustryHeaderId = 516;

class CStockIndustryView : public QWidget, public MessageWindow, public CStockView, public CStockListsSink {
public:
    CStockIndustryView(CStockCtrl& ctrl, QWidget* parent);
    ~CStockIndustryView() override;

    QWidget* Window() override { return this; }
    void OnRecord(const char* record, long bodyLength) override;
    void ResetView() override;
    void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                     int copies) override;
    void SaveText(const std::string& path) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetHeader(const std::vector<std::string>& texts) override;
    void ResetScreen() override { ResetView(); }

    CStockHeaderEdit* Header() const { return m_pHeader.get(); }
    CStockListCtrl* IndexList(int list) const { return List(list); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout(int cx, int cy);
    bool Shown() const;

    CStockCtrl* m_pCtrl;
};
