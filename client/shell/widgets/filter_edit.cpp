// filter_edit.cpp: the member-ID edit's Enter key.
#include "client/shell/widgets/filter_edit.h"

#include "client/shell/widgets/dialog_keys.h"

#include <QKeyEvent>

void CFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        PressDialogOk(*this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
