// child_control.cpp: placing, naming and showing a child control.
#include "client/shell/widgets/child_control.h"

#include <QWidget>

BOOL CreateChildControl(QWidget& control, const QRect& rect, QWidget* parent, UINT id) {
    if (!parent) {
        return FALSE;
    }
    control.setParent(parent);
    control.setObjectName(QString::number(id));
    control.setGeometry(rect);
    control.show();
    return TRUE;
}
