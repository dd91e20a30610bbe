// dialog_keys.cpp: finding the dialog's OK button by its control id and pressing it with Enter.
#include "client/shell/widgets/dialog_keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

void PressDialogOk(QWidget& from) {
    auto* ok = from.window()->findChild<QAbstractButton*>(QStringLiteral("1"));
    if (!ok) {
        return;
    }
    ok->setFocus(Qt::OtherFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(ok, &enter);
}
