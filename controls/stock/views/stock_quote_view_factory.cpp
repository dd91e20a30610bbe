// stock_quote_view_factory.cpp: list view A's factory, registered when the module loads.
#include "controls/stock/views/stock_quote_view.h"

namespace {

struct RegisterQuoteView {
    RegisterQuoteView() {
        SetStockViewFactory(StockView::A,
                            [](CStockCtrl& owner, QWidget* parent) -> std::unique_ptr<CStockView> {
                                return std::make_unique<CStockQuoteView>(owner, parent);
                            });
    }
} gRegister;

} // namespace
