// stock_view.cpp: the views' factories, by view letter.
#include "controls/stock/stock_view.h"

#include <array>
#include <utility>

namespace {

// Keeps one factory for each view in a table built on first use, so registration works even during
// static initialisation; the view's value is the index and must lie within 0 to 6.
std::array<StockViewFactory, 7>& Factories() {
    static std::array<StockViewFactory, 7> factories;
    return factories;
}

} // namespace

StockViewFactory SetStockViewFactory(StockView view, StockViewFactory factory) {
    return std::exchange(Factories()[static_cast<std::size_t>(view)], std::move(factory));
}

const StockViewFactory& GetStockViewFactory(StockView view) {
    return Factories()[static_cast<std::size_t>(view)];
}
