// stock_util_wnd.h: CStockUtilWnd, the stock control's utility window: a hidden child (id 501) that
// holds the control's CStockUtil, the receive buffer and the utilities, for the control's whole
// life. User-interface thread only.
#pragma once

#include "controls/stock/stock_util.h"

#include <QWidget>

class CStockUtilWnd : public QWidget, public CStockUtil {
public:
    CStockUtilWnd() = default;
    // Makes it a hidden child of parent with the control id.
    void Create(QWidget* parent, UINT id);
};
