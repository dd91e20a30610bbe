// stock_module.cpp: the STOCK module and its one class, the stock control. Loading the module
// registers the control's window messages.
#include "controls/stock/stock_app.h"
#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule gModule({platform::DeclareClass<CStockCtrl>(CLSID_StockCtrl, kStockProgId, kStockName)});

// The registered messages exist from the moment the module is loaded.
[[maybe_unused]] const CStockApp& gApp = TheStockApp();

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
