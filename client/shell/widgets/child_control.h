// child_control.h: creating one of the main program's small window classes as a child control of a
// dialog, in the manner of the class library's Create: placed, named by its control id, shown.
#pragma once

#include "platform/core/wintypes.h"

class QRect;
class QWidget;

// Makes control a child of parent at rect, named by id, and shows it; FALSE, with nothing done,
// without a parent.
BOOL CreateChildControl(QWidget& control, const QRect& rect, QWidget* parent, UINT id);
