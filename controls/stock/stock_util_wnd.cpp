// stock_util_wnd.cpp: the utility window.
#include "controls/stock/stock_util_wnd.h"

void CStockUtilWnd::Create(QWidget* parent, UINT id) {
    setParent(parent);
    setObjectName(QString::number(id));
    hide();
}
