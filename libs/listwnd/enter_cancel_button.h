// enter_cancel_button.h: CEnterCancelButton, a push button on which Enter closes its dialog as
// Cancel: Enter posts WM_COMMAND IDCANCEL (2) to the parent window.
#pragma once

#include "platform/core/wintypes.h"

#include <QPushButton>

class CEnterCancelButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
