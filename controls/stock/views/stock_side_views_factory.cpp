// stock_side_views_factory.cpp: the factories of table view B, the industry-index view C, the
// multi-company view D, the chart view E and the disclosure view F, registered when the module loads.
#include "controls/stock/views/stock_chart_view.h"
#include "controls/stock/views/stock_disclosure_view.h"
#include "controls/stock/views/stock_industry_view.h"
#include "controls/stock/views/stock_multi_view.h"
#include "controls/stock/views/stock_table_view.h"

namespace {

template <typename View> StockViewFactory FactoryOf() {
    return [](CStockCtrl& owner, QWidget* parent) -> std::unique_ptr<CStockView> {
        return std::make_unique<View>(owner, parent);
    };
}

struct RegisterSideViews {
    RegisterSideViews() {
        SetStockViewFactory(StockView::B, FactoryOf<CStockTableView>());
        SetStockViewFactory(StockView::C, FactoryOf<CStockIndustryView>());
        SetStockViewFactory(StockView::D, FactoryOf<CStockMultiView>());
        SetStockViewFactory(StockView::E, FactoryOf<CStockChartView>());
        SetStockViewFactory(StockView::F, FactoryOf<CStockDisclosureView>());
    }
} gRegister;

} // namespace
