// stock_view.h: the one interface through which the stock control reaches its views (A to F). Every
// view offers OnRecord, ResetView, PrintScreen and SaveText; the disclosure view also ClearText and
// the quote view MarkEndOfData. A view's module registers a factory for its letter; the control
// creates the view from it when a screen needs it, and a view without a factory is absent, so that
// its records are consumed without effect.
#pragma once

#include "controls/stock/stock_screens.h"

#include <functional>
#include <memory>
#include <string>

class CStockCtrl;
class QWidget;

class CStockView {
public:
    virtual ~CStockView() = default;
    // The view's window, a child of the control.
    virtual QWidget* Window() = 0;
    // A complete record (code through CR, NUL-terminated) and the body length of its header.
    virtual void OnRecord(const char* record, long bodyLength) = 0;
    virtual void ResetView() = 0;
    virtual void PrintScreen(const std::string& device, const std::string& driver, const std::string& port,
                             int copies) = 0;
    virtual void SaveText(const std::string& path) = 0;
    // The disclosure view's text is emptied (F).
    virtual void ClearText() {}
    // The quote view's end of data (A).
    virtual void MarkEndOfData() {}
};

// Makes a view for the control as a child of parent.
using StockViewFactory = std::function<std::unique_ptr<CStockView>(CStockCtrl& owner, QWidget* parent)>;

// Installs factory for view (an empty one removes it) and returns the one it replaces.
StockViewFactory SetStockViewFactory(StockView view, StockViewFactory factory);
const StockViewFactory& GetStockViewFactory(StockView view);
