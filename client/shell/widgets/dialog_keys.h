// dialog_keys.h: the Enter key of the connect dialog's own controls. Their dialog's keyboard handling
// does not see the key, so each control passes it on itself to the dialog's OK button (control id 1).
#pragma once

class QKeyEvent;
class QWidget;

// TRUE for Enter on the keypad or Return.
bool IsEnterKey(const QKeyEvent& event);

// Gives the focus to the OK button of from's dialog and hands it an Enter key, which that button
// turns into its command. Nothing when the dialog has no OK button.
void PressDialogOk(QWidget& from);
