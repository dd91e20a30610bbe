// viewer_layout.h: the viewer dialogs' font (9-point "굴림", for which the Nanum faces stand in) and
// the placing of a control by its id in dialog units.
#pragma once

#include "veskutil/dialogunits.h"

#include <QFont>
#include <QRect>
#include <QWidget>

QFont ViewerDialogFont();

// Names the control by its id (none for 0), places it at the dialog-unit rectangle, returns it.
template <typename Control>
Control* PlaceControl(Control* control, const DialogUnits& units, int id, QRect du) {
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    control->setGeometry(units.Rect(du.x(), du.y(), du.width(), du.height()));
    return control;
}
