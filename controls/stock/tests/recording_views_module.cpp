// recording_views_module.cpp: the stock module for tests: the control with recording views for A,
// C, D, E and F; view B has no factory, so that its records show how a missing view consumes them.
#include "controls/stock/tests/recording_stock_view.h"

namespace {

struct RegisterRecordingViews {
    RegisterRecordingViews() {
        for (const StockView view : {StockView::A, StockView::C, StockView::D, StockView::E, StockView::F}) {
            SetStockViewFactory(
                view, [view](CStockCtrl& owner, QWidget* parent) -> std::unique_ptr<CStockView> {
                    auto recording = std::make_unique<RecordingStockView>(owner, parent, view);
                    return recording;
                });
        }
    }
} gRegister;

} // namespace
