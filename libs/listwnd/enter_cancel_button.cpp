// enter_cancel_button.cpp: Enter on the button becomes the parent's Cancel command.
#include "listwnd/enter_cancel_button.h"

#include "listwnd/owner_link.h"
#include "platform/core/messages.h"
#include "platform/prompt/prompt.h"

#include <QKeyEvent>

void CEnterCancelButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        listwnd::PostToOwner(this, WM_COMMAND, platform::IDCANCEL, 0);
        return;
    }
    QPushButton::keyPressEvent(event);
}
